// The follow without the file system's notifications: no watch to be had under the system's limit,
// or no notifications at all. The limits are set in a user namespace of the test's own, so the
// machine's stay as they are.
#include "editor_harness.h"
#include "file_system_notices.h"

#include "control_names.h"
#include "record_table.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

using namespace mordwick;

namespace {

constexpr int kRecord = 5;
constexpr std::int64_t kMoveNumber = recordStart(kRecord) + RecordByte::MoveNumber;
// How long the test waits at most for a write to be shown.
constexpr int kShownWithinMs = 10'000;

// Why this program has no user namespace of its own; empty when it has one.
std::string noNamespaceReason;

bool writeWhole(const char* path, const std::string& text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(file) == 0 && written;
}

// Becomes root of a user namespace of its own, in which the limits of /proc/sys/user are its own
// to set. Only a process with a single thread may enter one, so this comes before the application.
std::string enterUserNamespace()
{
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER) != 0)
        return std::string("no user namespace can be made here: ") + std::strerror(errno);
    if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", "0 " + std::to_string(user) + " 1")
        || !writeWhole("/proc/self/gid_map", "0 " + std::to_string(group) + " 1"))
        return std::string("the user namespace's ids cannot be mapped: ") + std::strerror(errno);
    return {};
}

// One of inotify's limits in /proc/sys/user, put back as it was when this ends.
class InotifyLimit {
public:
    explicit InotifyLimit(const QString& name) : file_(QStringLiteral("/proc/sys/user/") + name)
    {
        if (file_.open(QIODevice::ReadOnly))
            before_ = file_.readAll().trimmed();
        file_.close();
    }
    ~InotifyLimit()
    {
        if (!before_.isEmpty())
            set(before_);
    }
    InotifyLimit(const InotifyLimit&) = delete;
    InotifyLimit& operator=(const InotifyLimit&) = delete;

    bool set(const QByteArray& value)
    {
        const bool written = file_.open(QIODevice::WriteOnly) && file_.write(value) == value.size();
        file_.close();
        return written;
    }
    bool putBack() { return set(before_); }

private:
    QFile file_;
    QByteArray before_;
};

// Every message that Qt would print, while this lives.
class QtMessages {
public:
    QtMessages() : before_(qInstallMessageHandler(keep)) { seen().clear(); }
    ~QtMessages() { qInstallMessageHandler(before_); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    static QStringList& seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { seen() << message; }

    QtMessageHandler before_;
};

RecordWatcher* watcherOf(const EditorHarness& editor)
{
    return editor.window->findChild<RecordWatcher*>();
}

QString shownMoveNumber(const EditorHarness& editor)
{
    return editor.text(control_name::moveNumberBox)->text();
}

}

class WatchLimitTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void timedLooksWhereNoNotificationCanBeHad_data();
    void timedLooksWhereNoNotificationCanBeHad();
    void watchLimitReachedWhileFollowing();

private:
    std::unique_ptr<RomFixture> rom_;
};

void WatchLimitTests::init()
{
    if (!noNamespaceReason.empty())
        QSKIP(noNamespaceReason.c_str());
    rom_ = std::make_unique<RomFixture>();
    rom_->setTellingRecord(kRecord, TypeCode::Person, 0);
    rom_->save();
}

void WatchLimitTests::timedLooksWhereNoNotificationCanBeHad_data()
{
    QTest::addColumn<QString>("limit");
    QTest::newRow("no watch to be had") << QStringLiteral("max_inotify_watches");
    // Qt then looks at the watched paths once a second in their place, and says nothing of it.
    QTest::newRow("no inotify instance at all") << QStringLiteral("max_inotify_instances");
}

void WatchLimitTests::timedLooksWhereNoNotificationCanBeHad()
{
    QFETCH(QString, limit);
    const QtMessages messages;
    InotifyLimit limited(limit);
    QVERIFY(limited.set("0"));
    EditorHarness editor{WatchTiming{}};
    editor.load(rom_->path());
    editor.pickRecord(kRecord);

    QVERIFY(watcherOf(editor)->checksOnATimer());
    rom_->overwriteOnDisk(kMoveNumber, 70);
    QTRY_COMPARE_WITH_TIMEOUT(shownMoveNumber(editor), QStringLiteral("70"), kShownWithinMs);
    QVERIFY2(QtMessages::seen().isEmpty(), qPrintable(QtMessages::seen().join(u'\n')));
    QVERIFY(editor.dialogs.messages.isEmpty());
}

void WatchLimitTests::watchLimitReachedWhileFollowing()
{
    if (!toldOfEveryChange(rom_->folder().toStdString()))
        QSKIP("the temporary folder is on a file system that does not tell of every change");
    const QtMessages messages;
    InotifyLimit watches(QStringLiteral("max_inotify_watches"));
    EditorHarness editor{WatchTiming{}};
    editor.load(rom_->path());
    editor.pickRecord(kRecord);
    RecordWatcher* watcher = watcherOf(editor);
    QVERIFY(!watcher->checksOnATimer());

    // The watches held stay, but none can be had back after a notification.
    QVERIFY(watches.set("0"));
    rom_->overwriteOnDisk(kMoveNumber, 70);
    QTRY_COMPARE_WITH_TIMEOUT(shownMoveNumber(editor), QStringLiteral("70"), kShownWithinMs);
    QTRY_VERIFY_WITH_TIMEOUT(watcher->checksOnATimer(), kShownWithinMs);
    rom_->overwriteOnDisk(kMoveNumber, 71);
    QTRY_COMPARE_WITH_TIMEOUT(shownMoveNumber(editor), QStringLiteral("71"), kShownWithinMs);

    // Once they can be had again, the notifications alone tell.
    QVERIFY(watches.putBack());
    QTRY_VERIFY_WITH_TIMEOUT(!watcher->checksOnATimer(), kShownWithinMs);
    rom_->overwriteOnDisk(kMoveNumber, 72);
    QTRY_COMPARE_WITH_TIMEOUT(shownMoveNumber(editor), QStringLiteral("72"), kShownWithinMs);
    QVERIFY2(QtMessages::seen().isEmpty(), qPrintable(QtMessages::seen().join(u'\n')));
    QVERIFY(editor.dialogs.messages.isEmpty());
}

int main(int argc, char* argv[])
{
    noNamespaceReason = enterUserNamespace();
    QApplication app(argc, argv);
    WatchLimitTests tests;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tests, argc, argv);
}

#include "watch_limit_tests.moc"
