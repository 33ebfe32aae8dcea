// An image with a 512-byte copier header: its table is read and saved 512 bytes later, its records
// keep the ROM's offsets as keys, and the load says so once.
#include "editor_harness.h"

#include "control_names.h"
#include "record_table.h"
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace mordwick;

Q_DECLARE_METATYPE(mordwick::RomFixture::CopierHeader)

namespace {

using CopierHeader = RomFixture::CopierHeader;

constexpr int kRecord = 5;

// One row for an image without a copier header and one for an image with one.
void addHeaderRows()
{
    QTest::addColumn<CopierHeader>("header");
    QTest::newRow("no copier header") << CopierHeader::None;
    QTest::newRow("a copier header") << CopierHeader::Before;
}

// The file offset of a record byte in an image whose ROM starts at romStart.
qsizetype fileOffset(qint64 romStart, int record, int byte)
{
    return static_cast<qsizetype>(romStart + recordStart(record) + byte);
}

}

class CopierHeaderTests : public QObject {
    Q_OBJECT

private slots:
    void loadTellsWhereTheTableIs_data();
    void loadTellsWhereTheTableIs();
    void loadCountsTheHeader_data();
    void loadCountsTheHeader();
    void saveWritesWhereTheRecordWasRead_data();
    void saveWritesWhereTheRecordWasRead();
    void placesNameTheFileAndTheRomOffset_data();
    void placesNameTheFileAndTheRomOffset();
    void replacedImageIsDecidedAnew_data();
    void replacedImageIsDecidedAnew();
};

void CopierHeaderTests::loadTellsWhereTheTableIs_data()
{
    addHeaderRows();
}

void CopierHeaderTests::loadTellsWhereTheTableIs()
{
    QFETCH(CopierHeader, header);
    RomFixture rom(header);
    rom.setRecord(0, {{RecordByte::MoveNumber, 36}});
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());

    if (header == CopierHeader::None) {
        QVERIFY(editor.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(editor.dialogs.messages.size(), 1);
        QCOMPARE(editor.dialogs.messages[0].text,
                 QDir::toNativeSeparators(rom.path())
                     + " starts with a 512-byte copier header: its sprite record table is read and saved from file "
                       "offset F8D96. Records keep their ROM offsets (F8B96 to FF493).");
        QCOMPARE(editor.dialogs.messages[0].icon, UserDialogs::Icon::None);
    }
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("F8B96"));
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("36"));
    QCOMPARE(editor.window->offsetKeys()[1581], std::string("FF493"));
    editor.pickRecord(1581);
    QCOMPARE(editor.text(control_name::offsetBox)->text(), QStringLiteral("FF493"));
    QCOMPARE(editor.dialogs.messages.size(), header == CopierHeader::None ? 0 : 1);
}

void CopierHeaderTests::loadCountsTheHeader_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal"); // empty: loaded
    QTest::newRow("no copier header, ending at the table's end") << qint64{kTableEnd} << "";
    QTest::newRow("a copier header, the smallest such image that holds the table")
        << qint64{RomFixture::kHeaderedSize} << "";
    // 1021 KiB and 512: the table would end at 512 + FF4A4, 164 bytes past it.
    QTest::newRow("a copier header, the largest such image too short")
        << qint64{RomFixture::kHeaderedSize - 1024}
        << "it is too short to hold the sprite record table (1046016 bytes; at least 1046180 are needed with its "
           "512-byte copier header)";
}

void CopierHeaderTests::loadCountsTheHeader()
{
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    RomFixture rom(size);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());

    if (refusal.isEmpty()) {
        QVERIFY(editor.action(control_name::gotoAction)->isEnabled());
        return;
    }
    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(editor.dialogs.messages[0].text, "Cannot load " + QDir::toNativeSeparators(rom.path()) + ": " + refusal + ".");
    QVERIFY(!editor.action(control_name::gotoAction)->isEnabled());
}

void CopierHeaderTests::saveWritesWhereTheRecordWasRead_data()
{
    addHeaderRows();
}

void CopierHeaderTests::saveWritesWhereTheRecordWasRead()
{
    QFETCH(CopierHeader, header);
    RomFixture rom(header);
    rom.setTellingRecord(kRecord, 1, 0);
    rom.save();
    const QByteArray before = rom.fileBytes();
    EditorHarness editor;
    editor.load(rom.path());
    editor.pickRecord(kRecord);
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QString::number(0x20 + RecordByte::MoveNumber));

    editor.text(control_name::moveNumberBox)->setText(QStringLiteral("200"));
    editor.click(control_name::saveButton);

    QByteArray expected = before;
    expected[fileOffset(rom.romStart(), kRecord, RecordByte::MoveNumber)] = static_cast<char>(200);
    QCOMPARE(rom.fileBytes(), expected);
    QCOMPARE(editor.dialogs.messages.size(), header == CopierHeader::None ? 0 : 1);
}

void CopierHeaderTests::placesNameTheFileAndTheRomOffset_data()
{
    QTest::addColumn<CopierHeader>("header");
    QTest::addColumn<QString>("message");
    QTest::newRow("no copier header") << CopierHeader::None
                                      << "Record FF493 cannot be shown: offset FF49D (byte 10 of record FF493) lies past "
                                         "the end of the file.";
    QTest::newRow("a copier header") << CopierHeader::Before
                                     << "Record FF493 cannot be shown: file offset FF69D (ROM offset FF49D, byte 10 of "
                                        "record FF493) lies past the end of the file.";
}

void CopierHeaderTests::placesNameTheFileAndTheRomOffset()
{
    QFETCH(CopierHeader, header);
    QFETCH(QString, message);
    RomFixture rom(header);
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    editor.dialogs.messages.clear();

    // Cut short inside the last record: the file no longer has a copier header's size, but the
    // image held open keeps the place it was opened with.
    rom.cutShortOnDisk(fileOffset(rom.romStart(), kLastRecord, 10));
    editor.pickRecord(kLastRecord);

    QCOMPARE(editor.dialogs.messages.size(), 1);
    QCOMPARE(editor.dialogs.messages[0].text, message);
}

void CopierHeaderTests::replacedImageIsDecidedAnew_data()
{
    QTest::addColumn<CopierHeader>("loaded");
    QTest::addColumn<CopierHeader>("replacing");
    QTest::addColumn<bool>("inPlace"); // copied into the file, as cp does; else renamed over it
    QTest::newRow("a copy without the header renamed over one with it")
        << CopierHeader::Before << CopierHeader::None << false;
    QTest::newRow("a copy with the header renamed over one without it")
        << CopierHeader::None << CopierHeader::Before << false;
    QTest::newRow("a copy without the header copied into one with it")
        << CopierHeader::Before << CopierHeader::None << true;
    QTest::newRow("a copy with the header copied into one without it")
        << CopierHeader::None << CopierHeader::Before << true;
}

// The shown record follows the new copy, read and saved where a load of it would read the table.
void CopierHeaderTests::replacedImageIsDecidedAnew()
{
    QFETCH(CopierHeader, loaded);
    QFETCH(CopierHeader, replacing);
    QFETCH(bool, inPlace);
    RomFixture rom(loaded);
    rom.setRecord(kRecord, {{RecordByte::MoveNumber, 11}});
    rom.save();
    EditorHarness editor;
    editor.load(rom.path());
    editor.pickRecord(kRecord);
    const qsizetype messages = editor.dialogs.messages.size();

    // Without the header, long enough to hold the table after one too, as a full image is: a file
    // cut short into the table keeps its place.
    const std::unique_ptr<RomFixture> copy = replacing == CopierHeader::Before
                                                 ? std::make_unique<RomFixture>(replacing)
                                                 : std::make_unique<RomFixture>(RomFixture::kHeaderedSize - kCopierHeaderSize);
    copy->setRecord(kRecord, {{RecordByte::MoveNumber, 22}});
    copy->save();
    const QByteArray copyBefore = copy->fileBytes();
    if (inPlace)
        rom.copyOverOnDisk(*copy);
    else
        QVERIFY(renameOver(copy->path(), rom.path()));

    editor.checkOnceSettled();
    QCOMPARE(editor.text(control_name::moveNumberBox)->text(), QStringLiteral("22"));
    editor.text(control_name::moveNumberBox)->setText(QStringLiteral("33"));
    editor.click(control_name::saveButton);

    QByteArray expected = copyBefore;
    expected[fileOffset(copy->romStart(), kRecord, RecordByte::MoveNumber)] = 33;
    QCOMPARE(rom.fileBytes(), expected);
    QVERIFY(editor.dialogs.confirmations.isEmpty());
    // Told at the load alone.
    QCOMPARE(editor.dialogs.messages.size(), messages);
}

QTEST_MAIN(CopierHeaderTests)
#include "copier_header_tests.moc"
