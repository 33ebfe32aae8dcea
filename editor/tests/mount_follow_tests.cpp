// The shown record follows the file wherever it lives: on the disk of the build, on tmpfs and on a
// FUSE mount (bindfs), where another host's writes reach the file behind the mount and tell no one.
// Each event happens in the backing folder; the window's text and the save's question are checked.
#include "editor_harness.h"
#include "fuse_mount.h"
#include "other_program_change.h"

#include "app_identity.h"
#include "control_names.h"
#include "record_table.h"

#include <QDir>
#include <QStorageInfo>
#include <QTest>

#include <memory>

using namespace mordwick;

namespace {

constexpr int kRecord = 5;
// Long enough for a FUSE mount's cached look-ups (a second by default) and the timed looks.
constexpr int kShownWithin = 15000;

enum class Mount { BuildDisk, Tmpfs, Fuse };

// The image as the editor loads it, on the mount of a row.
class MountedImage {
public:
    explicit MountedImage(Mount mount)
        : rom(0, mount == Mount::BuildDisk ? QDir::currentPath() : mount == Mount::Tmpfs ? QStringLiteral("/dev/shm")
                                                                                         : QDir::tempPath())
    {
        rom.setTellingRecord(kRecord, TypeCode::Person, 0);
        rom.save();
        if (mount == Mount::Tmpfs && QStorageInfo(rom.folder()).fileSystemType() != "tmpfs")
            missing = QStringLiteral("/dev/shm is no tmpfs here");
        if (mount == Mount::Fuse) {
            fuse = std::make_unique<FuseMount>(rom.folder());
            missing = fuse->missing();
        }
    }

    QString path() const { return fuse ? fuse->path(QStringLiteral("game.smc")) : rom.path(); }

    RomFixture rom;
    std::unique_ptr<FuseMount> fuse;
    QString missing; // why this mount cannot be had here
};

}

class MountFollowTests : public QObject {
    Q_OBJECT

private slots:
    void changeBehindTheMountIsShownAndAsked_data();
    void changeBehindTheMountIsShownAndAsked();
};

void MountFollowTests::changeBehindTheMountIsShownAndAsked_data()
{
    QTest::addColumn<Mount>("mount");
    QTest::addColumn<OtherProgramChange>("change");

    const std::pair<const char*, Mount> mounts[] = {
        {"build disk", Mount::BuildDisk}, {"tmpfs", Mount::Tmpfs}, {"FUSE", Mount::Fuse}};
    const std::pair<const char*, OtherProgramChange> changes[] = {{"written in place", OtherProgramChange::InPlace},
                                                      {"renamed over", OtherProgramChange::RenamedOver},
                                                      {"removed and written anew", OtherProgramChange::RemovedAndWrittenAnew},
                                                      {"cut short", OtherProgramChange::CutShort}};
    for (const auto& [mountName, mount] : mounts)
        for (const auto& [changeName, change] : changes)
            QTest::addRow("%s, %s", mountName, changeName) << mount << change;
}

void MountFollowTests::changeBehindTheMountIsShownAndAsked()
{
    QFETCH(Mount, mount);
    QFETCH(OtherProgramChange, change);
    MountedImage image(mount);
    if (!image.missing.isEmpty())
        QSKIP(qPrintable(image.missing));
    // Two windows on the image: one the user leaves, which follows the file; one whose Move # the
    // user has typed into, which keeps the user's texts and whose save asks.
    EditorHarness left{WatchTiming{}};
    EditorHarness typedInto{WatchTiming{}};
    for (EditorHarness* editor : {&left, &typedInto}) {
        editor->load(image.path());
        editor->pickRecord(kRecord);
        QCOMPARE(editor->text(control_name::textPointerLowBox)->text(), QStringLiteral("29"));
    }
    const QByteArray shown = image.rom.recordOnDisk(kRecord);
    QLineEdit* typedMoveNumber = typedInto.text(control_name::moveNumberBox);
    typedMoveNumber->selectAll();
    QTest::keyClicks(typedMoveNumber, QStringLiteral("77"));

    makeOtherProgramChange(image.rom, kRecord, change);

    const QString shownPath = QDir::toNativeSeparators(image.path());
    if (change == OtherProgramChange::CutShort) {
        QTRY_COMPARE_WITH_TIMEOUT(left.dialogs.messages.size(), 1, kShownWithin);
        QCOMPARE(left.dialogs.messages[0].text,
                 QStringLiteral("Record F8BEB cannot be shown: offset F8BF4 (byte 9 of record F8BEB) lies past "
                                "the end of the file."));
        typedInto.click(control_name::saveButton);
        QVERIFY(typedInto.dialogs.confirmations.isEmpty());
        QCOMPARE(typedInto.dialogs.messages.last().text,
                 QStringLiteral("Record F8BEB could not be saved to %1: offset F8BF4 (byte 9 of record F8BEB) lies "
                                "past the end of the file.\n\nNothing was saved.")
                     .arg(shownPath));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(left.text(control_name::textPointerLowBox)->text(), QStringLiteral("06"), kShownWithin);
    QCOMPARE(left.text(control_name::moveNumberBox)->text(), QStringLiteral("70"));
    QCOMPARE(typedMoveNumber->text(), QStringLiteral("77"));
    const QByteArray changed = image.rom.recordOnDisk(kRecord);

    typedInto.click(control_name::saveButton);

    QCOMPARE(typedInto.dialogs.confirmations.size(), 1);
    QCOMPARE(typedInto.dialogs.confirmations[0].text,
             QStringLiteral("Record F8BEB in %1 was changed on disk by another program since it was shown here "
                            "(\"Text Pointer, byte 9\", \"Move #\").\n\nOverwrite it with the values in this "
                            "window? The other program's change to those fields will be lost.")
                 .arg(shownPath));
    QCOMPARE(image.rom.recordOnDisk(kRecord), changed);

    typedInto.dialogs.goAhead = true;
    typedInto.click(control_name::saveButton);

    QByteArray saved = shown;
    saved[RecordByte::MoveNumber] = 77;
    QCOMPARE(image.rom.recordOnDisk(kRecord), saved);
    QVERIFY(typedInto.dialogs.messages.isEmpty());
    // The window left follows the save too.
    QTRY_COMPARE_WITH_TIMEOUT(left.text(control_name::moveNumberBox)->text(), QStringLiteral("77"), kShownWithin);
}

QTEST_MAIN(MountFollowTests)
#include "mount_follow_tests.moc"
