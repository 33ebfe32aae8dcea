/*
 * Checks what a fresh look at one record on disk reports after the file has been left alone,
 * changed, replaced, removed or shortened. A store opens the image, one change is made behind its
 * back, and lookAtRecord must tell which file is now at the path and give the record's bytes only
 * if it is the held file and the record is whole.
 */
#include "record_on_disk.h"

#include "record_table.h"
#include "rom_fixture.h"

#include <QTest>

using namespace mordwick;

namespace {

// A record away from the table's start, so a look that ignored the start offset would miss the
// move number.
constexpr int kRecord = 5;

enum class Change { None, InPlace, RenamedOver, Removed, CutShort };

}

class RecordOnDiskTests : public QObject {
    Q_OBJECT

private slots:
    void look_data();
    void look();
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
    QTest::newRow("cut short inside the record") << Change::CutShort << true << true << -1;
}

void RecordOnDiskTests::look()
{
    QFETCH(Change, change);
    QFETCH(bool, sameFile);
    QFETCH(bool, fileFound);
    QFETCH(int, moveNumber);
    RomFixture rom;
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, 11}});
    rom.save();
    OpenImage image;
    image.path = rom.path().toStdString();
    image.reader = ImageReader::open(image.path);
    // Taken before the change, as the measure for whether the path still leads to the same file.
    const FileIdentity held = image.reader.identity();
    const std::int64_t start = recordStart(kRecord);

    switch (change) {
    case Change::None:
        break;
    case Change::InPlace:
        rom.overwriteOnDisk(start + RecordByte::MoveNumber, 22);
        break;
    case Change::RenamedOver:
        // The replacement holds the same record, so only its identity can tell it from the old
        // file.
        rom.replaceOnDisk(RomFixture::Replacement::RenamedOver);
        break;
    case Change::Removed:
        rom.replaceOnDisk(RomFixture::Replacement::Removed);
        break;
    case Change::CutShort:
        // Only the last byte of the record is gone, and still no bytes may be given, rather than a
        // part.
        rom.cutShortOnDisk(start + kRecordSize - 1);
        break;
    }
    const RecordOnDisk look = lookAtRecord(image, start);

    QCOMPARE(look.file.has_value(), fileFound);
    // An empty optional never equals a value, so a removed file counts as not the same without a
    // separate test.
    QCOMPARE(look.file == held, sameFile);
    QCOMPARE(look.bytes.has_value(), moveNumber >= 0);
    if (look.bytes)
        QCOMPARE(int((*look.bytes)[RecordByte::MoveNumber]), moveNumber);
    // Nothing left open: the load's handle is the only one, on the file at the path or on none.
    QCOMPARE(openDescriptorsTo(rom.path()), sameFile ? 1 : 0);
}

QTEST_APPLESS_MAIN(RecordOnDiskTests)
#include "record_on_disk_tests.moc"
