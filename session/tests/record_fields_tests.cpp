/*
 * Checks the table of record fields and the way from a field's bytes to its text and back. The
 * first test walks recordFields() and holds it against the lookups by name, index and byte. The
 * others run data rows through fieldValue(), fieldText(), parseFieldText() and putFieldValue(),
 * with fields named as the tables name them. Texts that must be refused are kept apart from those
 * that are merely another spelling of a value.
 */
#include "record_fields.h"

#include "field_named.h"

#include <QTest>

#include <set>

using namespace mordwick;

// Makes std::string a type that Qt's meta type system knows, as the data columns need. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::string)

// The field table and the text forms of its values, without a window.
class RecordFieldsTests : public QObject {
    Q_OBJECT

private slots:
    void everyShownByteHasOneField();
    void valueTexts_data();
    void valueTexts();
    void refusedTexts_data();
    void refusedTexts();
};

void RecordFieldsTests::everyShownByteHasOneField()
{
    // A multiset, since a plain set would hide a byte claimed by two fields.
    std::multiset<int> held;
    std::set<std::string> names;
    for (const RecordField& field : recordFields()) {
        // The second slot counts only if hasSecondByte() says so.
        held.insert(field.bytes[0]);
        if (field.hasSecondByte())
            held.insert(field.bytes[1]);
        names.insert(field.name);
        // fieldNamed() gives the first field of a name, so for a repeated name the later field
        // would fail here. Comparing addresses also needs recordFields() to give the same table at
        // every call.
        QCOMPARE(fieldNamed(field.name), &field);
        QCOMPARE(&recordFields()[fieldIndex(field)], &field);
    }
    // Distinct names as many as fields: a repeated name would make the set smaller.
    QCOMPARE(names.size(), kFieldCount);
    for (const int byte : shownBytes()) {
        QCOMPARE(held.count(byte), 1u);
        QVERIFY(fieldOfByte(byte)->bytes[0] == byte || fieldOfByte(byte)->bytes[1] == byte);
    }
    // These bytes belong to no field, and callers have to expect null for them.
    for (const int byte : {5, 8, 12})
        QCOMPARE(fieldOfByte(byte), nullptr);
    QCOMPARE(fieldNamed("no_such_field"), nullptr);
}

void RecordFieldsTests::valueTexts_data()
{
    QTest::addColumn<std::string>("field");
    QTest::addColumn<QByteArray>("bytes"); // the field's record bytes, low first
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("typed"); // another text that reads as the same value

    // The low byte comes first: 2C is 44, and 44 + 1 * 256 = 300.
    QTest::newRow("Sprite # of two bytes, low first") << std::string("sprite_number") << QByteArray("\x2C\x01", 2)
                                                       << std::string("300") << std::string("0300");
    QTest::newRow("Sprite # at its largest") << std::string("sprite_number") << QByteArray("\xFF\xFF", 2)
                                             << std::string("65535") << std::string("65535");
    // Built from a count and a character, because a literal holding only a zero byte would be read
    // as an empty string.
    QTest::newRow("Move # 0") << std::string("move_number") << QByteArray(1, '\0') << std::string("0")
                              << std::string("00");
    QTest::newRow("Text Pointer in two digits") << std::string("text_pointer_9") << QByteArray("\x0A")
                                                << std::string("0A") << std::string("a");
    // Leading zeros are accepted here even past two digits, and lower case too; the text shown has
    // neither.
    QTest::newRow("Event Flag without leading zeros") << std::string("event_flag_6") << QByteArray("\x0A")
                                                      << std::string("A") << std::string("000a");
    // Empty text reads as 0 for this field, while refusedTexts_data() has item_number and
    // direction refuse it.
    QTest::newRow("Other Item Data 0, empty typed") << std::string("other_item_data_14") << QByteArray(1, '\0')
                                                    << std::string("0") << std::string("");
    QTest::newRow("Type by its entry") << std::string("type") << QByteArray("\x02") << std::string("Item")
                                       << std::string("02");
    // A code without an entry is shown as two hex digits, so an unknown value in a record can
    // still be shown and read back unchanged.
    QTest::newRow("Type that is no entry") << std::string("type") << QByteArray("\x07") << std::string("07")
                                           << std::string("7");
    QTest::newRow("Dir? Right is code 2") << std::string("direction") << QByteArray("\x02")
                                          << std::string("Right") << std::string("2");
    QTest::newRow("Dir? that is no entry") << std::string("direction") << QByteArray("\x05") << std::string("05")
                                           << std::string("05");
}

void RecordFieldsTests::valueTexts()
{
    QFETCH(std::string, field);
    QFETCH(QByteArray, bytes);
    QFETCH(std::string, text);
    QFETCH(std::string, typed);
    const RecordField& shown = *fieldNamed(field);
    RecordBytes record{};
    // The other bytes are filled with 55 so that a value read from a wrong byte stands out.
    record.fill(0x55);
    // Slot 0 is the low byte and slot 1 the high one; bytes[slot] gives the place of each in the
    // record.
    for (qsizetype slot = 0; slot < bytes.size(); ++slot)
        record[static_cast<std::size_t>(shown.bytes[static_cast<std::size_t>(slot)])] = uchar(bytes[slot]);

    const FieldValue value = fieldValue(shown, record);
    QCOMPARE(fieldText(shown, value), text);
    QCOMPARE(parseFieldText(shown, text), std::optional<FieldValue>(value));
    QCOMPARE(parseFieldText(shown, typed), std::optional<FieldValue>(value));
    // Put into a record of other bytes, the value changes the field's bytes and nothing else.
    RecordBytes put{};
    putFieldValue(shown, value, put);
    for (int byte = 0; byte < kRecordSize; ++byte) {
        // bytes[1] is compared for one-byte fields too, so there it must not be the number of
        // another byte: that byte would then be expected to hold 55.
        const bool ofField = byte == shown.bytes[0] || byte == shown.bytes[1];
        QCOMPARE(put[static_cast<std::size_t>(byte)], ofField ? record[static_cast<std::size_t>(byte)] : uchar(0));
    }
}

// Each row is just past a limit or in a form that another kind of field would take: 65536 is one
// more than two bytes hold, 1A is good hex but not decimal, and Item is an entry of Type but not
// of Dir?.
void RecordFieldsTests::refusedTexts_data()
{
    QTest::addColumn<std::string>("field");
    QTest::addColumn<std::string>("text");

    QTest::newRow("Sprite # past 65535") << std::string("sprite_number") << std::string("65536");
    QTest::newRow("Move # past 255") << std::string("move_number") << std::string("256");
    QTest::newRow("decimal empty") << std::string("item_number") << std::string("");
    QTest::newRow("decimal with a sign") << std::string("move_number") << std::string("+1");
    QTest::newRow("decimal in hex") << std::string("move_number") << std::string("1A");
    QTest::newRow("hex of three digits") << std::string("text_pointer_11") << std::string("100");
    QTest::newRow("hex with a blank") << std::string("event_flag_7") << std::string(" 1");
    QTest::newRow("hex with a prefix") << std::string("other_item_data_16") << std::string("0x1");
    QTest::newRow("entry in another case") << std::string("type") << std::string("person");
    QTest::newRow("entry of the other selector") << std::string("direction") << std::string("Item");
    QTest::newRow("entry empty") << std::string("direction") << std::string("");
}

void RecordFieldsTests::refusedTexts()
{
    QFETCH(std::string, field);
    QFETCH(std::string, text);
    QCOMPARE(parseFieldText(*fieldNamed(field), text), std::nullopt);
}

QTEST_GUILESS_MAIN(RecordFieldsTests)
#include "record_fields_tests.moc"
