/*
 * Checks which record bytes a save writes, with which values and in which order. savePlan()
 * chooses the bytes from four conditions, and bytesToWrite() fills in the values of the fields;
 * the test compares the result with a list for each row. The values are the same in all rows, so
 * the rows differ only in the bytes that the conditions let through.
 */
#include "save_plan.h"

#include "field_named.h"

#include <QTest>

using namespace mordwick;

// Lets a list of planned bytes be the type of a data column.
Q_DECLARE_METATYPE(std::vector<ByteToWrite>)

// What a save writes, in order, from the values parsed from the fields.
class SavePlanTests : public QObject {
    Q_OBJECT

private slots:
    void bytesOfAPlan_data();
    void bytesOfAPlan();
};

namespace {

// Sprite # 300, Text Pointer 11 10 09 in bytes 11, 10, 9, Move # 34, Type Item, Item # 200, Other
// Item Data 16 15 14 in bytes 16, 15, 14, Dir? Left, Event Flag 6 and 7.
FieldValues someValues()
{
    FieldValues values;
    const std::pair<const char*, FieldValue> given[] = {
        {"sprite_number", 300},       {"text_pointer_11", 0x11},    {"text_pointer_10", 0x10},
        {"text_pointer_9", 0x09},     {"move_number", 34},          {"type", 2},
        {"item_number", 200},         {"other_item_data_16", 0x16}, {"other_item_data_15", 0x15},
        {"other_item_data_14", 0x14}, {"direction", 6},             {"event_flag_6", 0x66},
        {"event_flag_7", 0x77},
    };
    // The values are placed by field name, so the list above need not follow the order of the
    // field table.
    for (const auto& [name, value] : given)
        values[fieldIndex(*fieldNamed(name))] = value;
    return values;
}

}

void SavePlanTests::bytesOfAPlan_data()
{
    QTest::addColumn<bool>("itemBytes");
    QTest::addColumn<bool>("otherDataBytes");
    QTest::addColumn<bool>("hasType");
    QTest::addColumn<bool>("hasDirection");
    QTest::addColumn<std::vector<ByteToWrite>>("written");

    // The bytes written whatever the conditions are. Sprite # 300 is hex 012C, so byte 1 gets 2C
    // and byte 2 gets 01.
    const std::vector<ByteToWrite> always{{1, 0x2C}, {2, 0x01}, {11, 0x11}, {10, 0x10}, {9, 0x09}, {4, 34}};
    const auto with = [&](std::initializer_list<ByteToWrite> more) {
        std::vector<ByteToWrite> bytes = always;
        bytes.insert(bytes.end(), more);
        return bytes;
    };
    // Order matters in the comparison: Dir? (byte 3) goes before Type (byte 0), and the guarded
    // bytes come after both.
    QTest::newRow("every byte, in the save's order")
        << true << true << true << true
        << with({{3, 6}, {0, 2}, {13, 200}, {6, 0x66}, {7, 0x77}, {16, 0x16}, {15, 0x15}, {14, 0x14}});
    // The event flags, bytes 6 and 7, go with Item # under the first condition; only bytes 16, 15
    // and 14 hang on the second.
    QTest::newRow("the item bytes, not the other data") << true << false << true << true
                                                        << with({{3, 6}, {0, 2}, {13, 200}, {6, 0x66}, {7, 0x77}});
    QTest::newRow("no guarded bytes") << false << false << true << true << with({{3, 6}, {0, 2}});
    QTest::newRow("selectors without an entry leave their bytes")
        << false << false << false << false << with({});
}

void SavePlanTests::bytesOfAPlan()
{
    QFETCH(bool, itemBytes);
    QFETCH(bool, otherDataBytes);
    QFETCH(bool, hasType);
    QFETCH(bool, hasDirection);
    QFETCH(std::vector<ByteToWrite>, written);
    const std::vector<PlannedWrite> plan = savePlan({itemBytes, otherDataBytes}, hasType, hasDirection);
    QCOMPARE(bytesToWrite(plan, someValues()), written);
    // Each planned write must point at the very field that holds its byte, since that is where its
    // value is taken from.
    for (const PlannedWrite& write : plan)
        QCOMPARE(fieldOfByte(write.recordByte), write.field);
}

QTEST_GUILESS_MAIN(SavePlanTests)
#include "field_named.h"
#include "save_plan_tests.moc"
