#include "record_watcher.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <vector>

using namespace mordwick;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Never comes within a test.
constexpr std::chrono::hours kNever{24};

// The record as the file holds it, and what the watcher's looks cost.
struct Disk {
    RecordOnDisk record{FileIdentity{1, 2}, RecordBytes{}};
    int looks = 0;

    RecordWatcher::Look look()
    {
        return [this] {
            ++looks;
            return record;
        };
    }
};

void makeAndRemove(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.remove());
}

}

class RecordWatcherTests : public QObject {
    Q_OBJECT

private slots:
    void timedCheckOnlyWhereNotificationsDoNotTell_data();
    void timedCheckOnlyWhereNotificationsDoNotTell();
    void burstOfFolderEventsCostsOneLook();
    void folderReplacedDuringARestIsWatchedAnew();
    void streamIsShownWhileItGoesOn_data();
    void streamIsShownWhileItGoesOn();
    void changeBehindAModalDialogIsShownOnceItCloses();
};

void RecordWatcherTests::timedCheckOnlyWhereNotificationsDoNotTell_data()
{
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QString>("untold"); // the folder, of the image's and its link's, that lies where changes go untold
    QTest::addColumn<bool>("timed");

    QTest::newRow("image and folder on a disk that tells") << true << "" << false;
    QTest::newRow("the folder on a network mount") << true << "image's" << true;
    QTest::newRow("the image a link into a FUSE mount") << true << "link's" << true;
    QTest::newRow("notifications off, on a disk that tells") << false << "" << true;
}

void RecordWatcherTests::timedCheckOnlyWhereNotificationsDoNotTell()
{
    QFETCH(bool, notifications);
    QFETCH(QString, untold);
    QFETCH(bool, timed);
    const QTemporaryDir folder;
    const QTemporaryDir linkTarget;
    const QString image = folder.filePath(QStringLiteral("image.smc"));
    if (untold == QLatin1String("link's")) {
#ifdef _WIN32
        QSKIP("links are not followed on Windows");
#endif
        QFile file(linkTarget.filePath(QStringLiteral("image.smc")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.link(image));
    }
    const QString untoldPath = untold == QLatin1String("image's") ? folder.path()
                               : untold == QLatin1String("link's") ? linkTarget.path()
                                                                   : QString();
    WatchTiming timing;
    timing.notifications = notifications;
    timing.toldOfEveryChange = [&](const QString& path) { return path != untoldPath; };
    Disk disk;
    RecordWatcher watcher(disk.look(), timing, nullptr);

    watcher.follow(image, disk.record);
    QCOMPARE(watcher.checksOnATimer(), timed);
    watcher.stop();
    QVERIFY(!watcher.checksOnATimer());
}

void RecordWatcherTests::burstOfFolderEventsCostsOneLook()
{
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("image.smc"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The rest after a notification ends only when the test says, as its timer would end it.
    WatchTiming timing{kNever, kNever, true};
    timing.toldOfEveryChange = [](const QString&) { return true; };
    Disk disk;
    RecordWatcher watcher(disk.look(), timing, nullptr);
    watcher.follow(image, disk.record);

    // A build writing objects beside the image: files made and removed, the event loop running
    // between them as it does in the editor.
    makeAndRemove(folder.path(), QStringLiteral("first.o"));
    QTRY_COMPARE(disk.looks, 1);
    for (int object = 0; object < 200; ++object) {
        makeAndRemove(folder.path(), QStringLiteral("%1.o").arg(object));
        QCoreApplication::processEvents();
    }
    QCOMPARE(disk.looks, 1);

    // The rest's end: one look, and the notifications tell again.
    watcher.check();
    QCOMPARE(disk.looks, 2);
    makeAndRemove(folder.path(), QStringLiteral("last.o"));
    QTRY_COMPARE(disk.looks, 3);
}

void RecordWatcherTests::folderReplacedDuringARestIsWatchedAnew()
{
    const QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("roms"));
    QVERIFY(QDir().mkpath(folder));
    WatchTiming timing{kNever, kNever, true};
    timing.toldOfEveryChange = [](const QString&) { return true; };
    Disk disk;
    RecordWatcher watcher(disk.look(), timing, nullptr);
    watcher.follow(QDir(folder).filePath(QStringLiteral("image.smc")), disk.record);
    // The folder above tells, and rests until the test ends the rest as its timer would.
    makeAndRemove(base.path(), QStringLiteral("other.smc"));
    QTRY_COMPARE(disk.looks, 1);

    // Meanwhile the image's folder is renamed away, which its own watch does not tell, and a new
    // one is made in its place.
    QVERIFY(QDir().rename(folder, base.filePath(QStringLiteral("away"))));
    QVERIFY(QDir().mkpath(folder));
    watcher.check();
    QCOMPARE(disk.looks, 2);

    QSignalSpy told(watcher.findChild<QFileSystemWatcher*>(), &QFileSystemWatcher::directoryChanged);
    makeAndRemove(folder, QStringLiteral("next.smc"));
    QTRY_VERIFY(told.contains(QVariantList{folder}));
    QTRY_VERIFY(disk.looks > 2);
}

void RecordWatcherTests::streamIsShownWhileItGoesOn_data()
{
    QTest::addColumn<int>("everyMs");
    QTest::newRow("a write every 2 ms") << 2;
    QTest::newRow("a write every 40 ms, just under the settle time") << 40;
}

void RecordWatcherTests::streamIsShownWhileItGoesOn()
{
    QFETCH(int, everyMs);
    const std::chrono::milliseconds every(everyMs);
    Clock::time_point now;
    WatchTiming timing{kNever, WatchTiming{}.settle, false, [&] { return now; }};
    Disk disk;
    RecordWatcher watcher(disk.look(), timing, nullptr);
    std::vector<Clock::time_point> refreshes;
    connect(&watcher, &RecordWatcher::changed, &watcher, [&] { refreshes.push_back(now); });
    watcher.follow(QStringLiteral("image.smc"), disk.record);
    const Clock::time_point start = now;

    // Move # written for 3 s, each write looked at as a notification makes it.
    for (std::uint8_t value = 1; now - start < 3s; ++value) {
        disk.record.bytes->at(4) = value;
        now += every;
        watcher.check();
    }

    // Never longer than the longest wait and one write between refreshes, from the stream's start.
    QVERIFY(refreshes.size() >= 3);
    const auto longest = timing.longestWait + every;
    QVERIFY(refreshes.front() - start <= longest + every);
    for (std::size_t i = 1; i < refreshes.size(); ++i)
        QVERIFY(refreshes[i] - refreshes[i - 1] <= longest + every);
    // Once it stops, the last write is shown after the settle time.
    const std::size_t during = refreshes.size();
    now += timing.settle;
    watcher.check();
    QCOMPARE(refreshes.size(), during + 1);
    watcher.check();
    QCOMPARE(refreshes.size(), during + 1);
}

void RecordWatcherTests::changeBehindAModalDialogIsShownOnceItCloses()
{
    // A disk that tells of every change: no timed check would find the change later.
    WatchTiming timing{1ms, 1ms, true};
    timing.toldOfEveryChange = [](const QString&) { return true; };
    Disk disk;
    RecordWatcher watcher(disk.look(), timing, nullptr);
    QSignalSpy changes(&watcher, &RecordWatcher::changed);
    const QTemporaryDir folder;
    watcher.follow(folder.filePath(QStringLiteral("image.smc")), disk.record);
    QVERIFY(!watcher.checksOnATimer());
    // The look after the notifications are set, which finds nothing new; others may follow, woken
    // by files coming and going in the folders above.
    QTRY_VERIFY(disk.looks >= 1);
    QDialog question;
    question.setModal(true);
    question.show();
    QCOMPARE(QApplication::activeModalWidget(), &question);

    disk.record.bytes->at(4) = 9;
    const int looks = disk.looks;
    watcher.check();
    QCOMPARE(disk.looks, looks);

    question.close();
    QTRY_COMPARE(changes.count(), 1);
}

QTEST_MAIN(RecordWatcherTests)
#include "record_watcher_tests.moc"
