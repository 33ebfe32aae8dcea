// A save into an image on a FUSE mount that tells of no change, while another host writes into the
// file behind it: the save compares with the disk through a handle opened for it, so it sees the
// other host's change, even where the handle held since the load does not.
#include "editing_session.h"

#include "fuse_mount.h"
#include "image_opening.h"
#include "image_table.h"
#include "record_fields.h"
#include "rom_fixture.h"

#include <QTest>

#include <string>
#include <vector>

using namespace mordwick;

namespace {

constexpr int kRecord = 2;

// What a window showing bytes hands a save: each field's text, a selector's entry name.
EditingSession::FieldTexts textsOf(const RecordBytes& bytes)
{
    EditingSession::FieldTexts texts;
    for (const RecordField& field : recordFields()) {
        const FieldValue value = fieldValue(field, bytes);
        const auto entry = field.form == TextForm::Entry ? entryOfCode(field, static_cast<std::uint8_t>(value)) : std::nullopt;
        texts[fieldIndex(field)] = entry ? fieldEntries(field)[static_cast<std::size_t>(*entry)] : fieldText(field, value);
    }
    return texts;
}

}

class MountTests : public QObject {
    Q_OBJECT

private slots:
    void saveSeesAChangeBehindTheMount_data();
    void saveSeesAChangeBehindTheMount();
};

void MountTests::saveSeesAChangeBehindTheMount_data()
{
    QTest::addColumn<int>("changedByte"); // the record byte that the other host writes
    QTest::addColumn<bool>("asked");

    QTest::newRow("a byte that the save writes") << int{RecordByte::MoveNumber} << true;
    QTest::newRow("a byte that no field holds") << 5 << false;
}

void MountTests::saveSeesAChangeBehindTheMount()
{
    QFETCH(int, changedByte);
    QFETCH(bool, asked);
    RomFixture rom;
    rom.setTellingRecord(kRecord, TypeCode::Person, 0);
    rom.save();
    const FuseMount mount(rom.folder());
    if (!mount.missing().isEmpty())
        QSKIP(qPrintable(mount.missing()));
    OpenImage image;
    image.path = mount.path(QStringLiteral("game.smc")).toStdString();
    image.reader = openImage(image.path);
    image.offsetKeys = allOffsetKeys();
    ImageTable table = readImageTable(image);
    EditingSession session;
    session.open(std::move(image), std::move(table), "game.smc");
    const RecordBytes shown = session.show(kRecord).view->bytes;
    const auto other = static_cast<std::uint8_t>(shown[static_cast<std::size_t>(changedByte)] ^ 0x40);
    rom.overwriteOnDisk(recordStart(kRecord) + changedByte, other);
    EditingSession::FieldTexts texts = textsOf(shown);
    const RecordField& spriteNumber = recordFields()[0];
    const FieldValue sprite = fieldValue(spriteNumber, shown) ^ 1;
    texts[fieldIndex(spriteNumber)] = fieldText(spriteNumber, sprite);

    std::vector<std::string> questions;
    const SessionAnswer answer = session.save(texts, [&](const std::string& question) {
        questions.push_back(question);
        return false;
    });

    QCOMPARE(questions.size(), asked ? std::size_t{1} : std::size_t{0});
    QCOMPARE(answer.saved, !asked);
    QByteArray expected = QByteArray(reinterpret_cast<const char*>(shown.data()), kRecordSize);
    expected[changedByte] = static_cast<char>(other);
    if (!asked) {
        RecordBytes saved = shown;
        putFieldValue(spriteNumber, sprite, saved);
        expected[RecordByte::SpriteLow] = static_cast<char>(saved[RecordByte::SpriteLow]);
        expected[RecordByte::SpriteHigh] = static_cast<char>(saved[RecordByte::SpriteHigh]);
    }
    QCOMPARE(rom.recordOnDisk(kRecord), expected);
}

QTEST_GUILESS_MAIN(MountTests)
#include "mount_tests.moc"
