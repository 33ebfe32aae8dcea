/*
 * Checks that a file's modification time is read in full, alike by path and through an open
 * handle, and moves on when the file is written.
 */
#include "platform_file.h"

#include "rom_fixture.h"

#include <QTest>
#include <QTimeZone>

using namespace mordwick;

class PlatformFileTests : public QObject {
    Q_OBJECT

private slots:
    void modificationTimeFollowsWrites();
};

void PlatformFileTests::modificationTimeFollowsWrites()
{
    RomFixture rom(16);
    rom.save();
    const std::string path = rom.path().toStdString();
    // The 789 milliseconds have to come back as 789,000,000 nanoseconds. A time this far back also
    // lets the write below show at once, without waiting for the clock.
    rom.setModifiedOnDisk(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc()));

    const std::optional<FileFacts> before = factsAt(path);
    QVERIFY(before);
    QCOMPARE(before->modified.seconds, 981173106);
    QCOMPARE(before->modified.nanoseconds, 789'000'000);
    QCOMPARE(factsOf(openWithoutBlocking(path, Access::Read)).modified, before->modified);

    rom.overwriteOnDisk(3, 0x42);

    const std::optional<FileFacts> after = factsAt(path);
    QVERIFY(after);
    QVERIFY(after->modified.seconds > before->modified.seconds);
    QCOMPARE(after->size, before->size);
}

QTEST_APPLESS_MAIN(PlatformFileTests)
#include "platform_file_tests.moc"
