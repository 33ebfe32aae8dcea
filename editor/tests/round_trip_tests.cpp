// Every record of a random image, shown and saved with no edit, goes back to the file as it was
// shown: the save writes exactly the bytes its rule gives, each with the value shown, and the
// record shown again looks as before.
#include "editor_harness.h"

#include "control_names.h"
#include "record_table.h"

#include <QTest>

#include <random>
#include <set>
#include <vector>

using namespace mordwick;

namespace {

using ByteSet = std::set<int>;

// The type and direction bytes the records get. Most have an entry in their selector; the others
// (no type, a type above 3, a direction that is not 0, 4, 2 or 6) leave their byte alone.
constexpr std::uint8_t kTypeBytes[] = {1, 2, 3, 0, 0x80};
constexpr std::uint8_t kDirectionBytes[] = {0, 4, 2, 6, 1, 0xFF};

bool isKnownDirection(std::uint8_t code)
{
    return code == 0 || code == 4 || code == 2 || code == 6;
}

// The raw output of mt19937 is the same with every standard library, so a seed names one image.
std::vector<RecordBytes> randomRecords(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<RecordBytes> records(kRecordCount);
    for (RecordBytes& bytes : records) {
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        bytes[RecordByte::Type] = kTypeBytes[random() % std::size(kTypeBytes)];
        bytes[RecordByte::Direction] = kDirectionBytes[random() % std::size(kDirectionBytes)];
    }
    return records;
}

// The save's rule as the user's guide gives it: Sprite #, Text Pointer and Move # always; Type and
// Dir? when their selector has an entry; Item # and Event Flag for an Item or with the lock off;
// Other Item Data with the lock off, but never for an Item.
ByteSet expectedWrites(const RecordBytes& bytes, bool lockOn)
{
    using namespace RecordByte;
    ByteSet written{SpriteLow, SpriteHigh, TextPointerHigh, TextPointerMiddle, TextPointerLow, MoveNumber};
    const std::uint8_t type = bytes[Type];
    if (type >= 1 && type <= 3)
        written.insert(Type);
    if (isKnownDirection(bytes[Direction]))
        written.insert(Direction);
    if (type == 2 || !lockOn)
        written.insert({ItemNumber, EventFlagFirst, EventFlagSecond});
    if (type != 2 && !lockOn)
        written.insert({OtherItemDataThird, OtherItemDataSecond, OtherItemDataFirst});
    return written;
}

QString listed(const ByteSet& bytes)
{
    QStringList numbers;
    for (int byte : bytes)
        numbers << QString::number(byte);
    return numbers.join(QLatin1Char(' '));
}

class RoundTripTests : public QObject {
    Q_OBJECT

private slots:
    void everyRecordSavedAsShown_data();
    void everyRecordSavedAsShown();
};

void RoundTripTests::everyRecordSavedAsShown_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<bool>("lockOn");
    for (const std::uint32_t seed : {1u, 20261223u, 0x5EEDu})
        for (const bool lockOn : {true, false})
            QTest::addRow("seed %u, lock %s", seed, lockOn ? "on" : "off") << seed << lockOn;
}

void RoundTripTests::everyRecordSavedAsShown()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(bool, lockOn);
    const std::vector<RecordBytes> records = randomRecords(seed);
    RomFixture rom;
    for (int record = 0; record < kRecordCount; ++record)
        rom.setRecordBytes(record, records[static_cast<std::size_t>(record)]);
    rom.save();
    const QByteArray image = rom.fileBytes();
    EditorHarness editor;
    editor.load(rom.path());
    if (!lockOn)
        editor.trigger(control_name::safetyLockAction);
    editor.dialogs.messages.clear();

    int unknownDirections = 0;
    for (int record = 0; record < kRecordCount; ++record) {
        const RecordBytes& shown = records[static_cast<std::size_t>(record)];
        editor.pickRecord(record);
        const QStringList texts = editor.shownTexts();
        // A save told to overwrite writes what is shown, whatever is on disk now: the bytes it
        // brings back to the shown value are the ones it wrote.
        const QByteArray changed = rom.invertRecordOnDisk(record);
        editor.dialogs.goAhead = true;

        editor.click(control_name::saveButton);

        const QByteArray after = rom.recordOnDisk(record);
        QCOMPARE(after.size(), kRecordSize);
        ByteSet written;
        for (int byte = 0; byte < kRecordSize; ++byte) {
            if (after[byte] == static_cast<char>(shown[static_cast<std::size_t>(byte)]))
                written.insert(byte);
            else if (after[byte] != changed[byte])
                QFAIL(qPrintable(QStringLiteral("record %1, byte %2: neither shown nor left").arg(record).arg(byte)));
        }
        const ByteSet expected = expectedWrites(shown, lockOn);
        if (written != expected)
            QFAIL(qPrintable(QStringLiteral("record %1 (%2): the save wrote bytes %3, not %4")
                                 .arg(record)
                                 .arg(QString::fromStdString(recordKey(record)), listed(written), listed(expected))));
        // The test's own change undone, the file must end as it began.
        rom.overwriteOnDisk(recordStart(record), RomFixture::recordOf(image, record));
        editor.pickRecord(record);
        QCOMPARE(editor.shownTexts(), texts);
        // Each of the two shows tells of a direction it has no entry for; so does the save, which
        // leaves such a direction and then shows the test's change to it, when that is none either.
        const std::uint8_t direction = shown[RecordByte::Direction];
        if (!isKnownDirection(direction))
            unknownDirections += isKnownDirection(static_cast<std::uint8_t>(~direction)) ? 2 : 3;
    }
    QCOMPARE(rom.fileBytes(), image);
    QCOMPARE(editor.dialogs.messages.size(), unknownDirections);
    for (const FakeUserDialogs::Message& message : editor.dialogs.messages)
        QCOMPARE(message.text, QStringLiteral("Direction is screwed!"));
}

}

QTEST_MAIN(RoundTripTests)
#include "round_trip_tests.moc"
