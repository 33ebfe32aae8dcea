/*
 * Checks what a look at one record on disk reports after another program has changed, replaced or
 * cut the image file. Each test opens the image first, changes the file behind that handle, then
 * calls lookAtRecord and examines the identity and bytes it returns. Two looks are also compared
 * with each other, since their inequality is what shows a change.
 */
#include "record_on_disk.h"

#include "record_table.h"
#include "rom_fixture.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace mordwick;

namespace {

constexpr int kRecord = 5;

enum class Change { None, InPlace, RenamedOver, Removed, CutShort, CopiedOverWithAHeader };
enum class Write { Grown, ByteElsewhere };

}

class RecordOnDiskTests : public QObject {
    Q_OBJECT

private slots:
    void look_data();
    void look();
    void lookAtAnUnreadableRecordFollowsTheFile_data();
    void lookAtAnUnreadableRecordFollowsTheFile();
};

void RecordOnDiskTests::look_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<bool>("fileFound");
    QTest::addColumn<int>("moveNumber"); // -1: no bytes

    QTest::newRow("unchanged") << Change::None << true << true << 11;
    QTest::newRow("written in place") << Change::InPlace << true << true << 22;
    QTest::newRow("renamed over: another file, not read") << Change::RenamedOver << false << true << -1;
    QTest::newRow("removed: nothing there") << Change::Removed << false << false << -1;
    // The file keeps its identity, so it is still found as the same one, but a record that is not
    // complete gives no bytes at all.
    QTest::newRow("cut short inside the record") << Change::CutShort << true << true << -1;
    // The record now lies 512 bytes later, where this reader does not read.
    QTest::newRow("a copy with a copier header written into it: not read")
        << Change::CopiedOverWithAHeader << true << true << -1;
}

void RecordOnDiskTests::look()
{
    QFETCH(Change, change);
    QFETCH(bool, sameFile);
    QFETCH(bool, fileFound);
    QFETCH(int, moveNumber);
    if (change == Change::Removed && deletedNamesStayWhileOpen())
        QSKIP(kDeletedNamesStay);
    RomFixture rom;
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, 11}});
    rom.save();
    OpenImage image;
    image.path = rom.path().toStdString();
    image.reader = ImageReader::open(image.path);
    // Taken before the change, as the identity that the look's result is measured against.
    const FileIdentity held = image.reader.identity();
    const std::int64_t start = recordStart(kRecord);

    switch (change) {
    case Change::None:
        break;
    case Change::InPlace:
        rom.overwriteOnDisk(start + RecordByte::MoveNumber, 22);
        break;
    case Change::RenamedOver:
        rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
        break;
    case Change::Removed:
        rom.replaceOnDisk(RomFixture::Replacement::Removed);
        break;
    case Change::CutShort:
        // Leaves 16 of the record's 17 bytes. The move number is still in the file, yet it must
        // not be reported.
        rom.cutShortOnDisk(start + kRecordSize - 1);
        break;
    case Change::CopiedOverWithAHeader: {
        RomFixture copy(RomFixture::CopierHeader::Before);
        copy.setRecord(kRecord, {{RecordByte::MoveNumber, 11}});
        copy.save();
        // The copy's bytes go into the existing file, so the identity stays the same and only the
        // content can show that the record has moved.
        rom.copyOverOnDisk(copy);
        break;
    }
    }
    const RecordOnDisk look = lookAtRecord(image, start);

    QCOMPARE(look.file.has_value(), fileFound);
    // When no file was found, look.file is empty and compares unequal to any identity, which gives
    // the false that the removed row expects.
    QCOMPARE(look.file == held, sameFile);
    QCOMPARE(look.bytes.has_value(), moveNumber >= 0);
    if (look.bytes)
        QCOMPARE(int((*look.bytes)[RecordByte::MoveNumber]), moveNumber);
    // Nothing left open: the load's handle is the only one, on the file at the path or on none.
    QCOMPARE(openDescriptorsTo(rom.path()), sameFile ? 1 : 0);
}

void RecordOnDiskTests::lookAtAnUnreadableRecordFollowsTheFile_data()
{
    QTest::addColumn<bool>("cutShort"); // before the record
    QTest::addColumn<Write>("write");
    QTest::addColumn<bool>("changed");

    QTest::newRow("record read, the file grown") << false << Write::Grown << false;
    QTest::newRow("record read, a byte written outside it") << false << Write::ByteElsewhere << false;
    // The cut leaves the file ending where the record starts. One byte more still leaves 16
    // missing, so both looks are without bytes and have to differ in something else.
    QTest::newRow("cut short, grown but still short") << true << Write::Grown << true;
    QTest::newRow("cut short, a byte written, the size kept") << true << Write::ByteElsewhere << true;
}

// While the record cannot be read, another program still writing the file makes each look differ;
// while it can, only the record's bytes count.
void RecordOnDiskTests::lookAtAnUnreadableRecordFollowsTheFile()
{
    QFETCH(bool, cutShort);
    QFETCH(Write, write);
    QFETCH(bool, changed);
    RomFixture rom;
    rom.save();
    OpenImage image;
    image.path = rom.path().toStdString();
    image.reader = ImageReader::open(image.path);
    const std::int64_t start = recordStart(kRecord);
    if (cutShort)
        rom.cutShortOnDisk(start);
    // Set after the cut, which is itself a write. With the time this far back, the write below is
    // sure to give another one, even within the same clock tick.
    rom.setModifiedOnDisk(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc()));
    const RecordOnDisk before = lookAtRecord(image, start);
    QCOMPARE(before.bytes.has_value(), !cutShort);

    // Growing changes the size; the overwrite keeps it and touches offset 0, far outside the
    // record, so there the modification time has to tell.
    if (write == Write::Grown)
        QVERIFY(QFile::resize(rom.path(), QFile(rom.path()).size() + 1));
    else
        rom.overwriteOnDisk(0, 0x42);

    QCOMPARE(lookAtRecord(image, start) != before, changed);
}

QTEST_APPLESS_MAIN(RecordOnDiskTests)
#include "record_on_disk_tests.moc"
