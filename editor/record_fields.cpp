/*
 * Keeps the one table that ties record bytes to the window's boxes and selectors, and answers
 * questions about it: which field a byte belongs to, and whether a guard lets a field be edited or
 * written. The rows hold pointers to members of EditorWindow rather than widgets, so the table is
 * constant and a caller applies a pointer to a window to reach the widget. isEnabledBy and
 * isWrittenBy pass two different rule types through ruleFor, so editing and saving pick their
 * answer by guard in the same way.
 */
#include "record_fields.h"

#include "editor_window.h"
#include "record_table.h"

#include <algorithm>

namespace mordwick {

std::span<const RecordField> recordFields()
{
    using W = EditorWindow;
    using namespace RecordByte;
    // Static, because the returned span and the pointers from fieldOfByte refer into this array
    // after the call. Where a row has no staging box, its byte is written from the visible box
    // itself. Sprite # is the row whose staging box is not a source: its two bytes come from two
    // further boxes, low first.
    static constexpr RecordField fields[] = {
        {"Sprite #", {SpriteLow, SpriteHigh}, &W::spriteNumberBox, nullptr, &W::spriteHexStaging,
         {&W::spriteLowStaging, &W::spriteHighStaging}, 3, TextForm::Decimal, Guard::None},
        {"Text Pointer, byte 11", {TextPointerHigh, -1}, &W::textPointerHighBox, nullptr, nullptr,
         {&W::textPointerHighBox, nullptr}, 2, TextForm::TwoDigitHex, Guard::None},
        {"Text Pointer, byte 10", {TextPointerMiddle, -1}, &W::textPointerMiddleBox, nullptr, nullptr,
         {&W::textPointerMiddleBox, nullptr}, 2, TextForm::TwoDigitHex, Guard::None},
        {"Text Pointer, byte 9", {TextPointerLow, -1}, &W::textPointerLowBox, nullptr, nullptr,
         {&W::textPointerLowBox, nullptr}, 2, TextForm::TwoDigitHex, Guard::None},
        {"Move #", {MoveNumber, -1}, &W::moveNumberBox, nullptr, &W::moveNumberStaging,
         {&W::moveNumberStaging, nullptr}, 3, TextForm::Decimal, Guard::None},
        {"Type", {Type, -1}, nullptr, &W::typeSelector, &W::typeStaging, {&W::typeStaging, nullptr}, 0,
         TextForm::Entry, Guard::None},
        {"Item #", {ItemNumber, -1}, &W::itemNumberBox, nullptr, &W::itemNumberStaging,
         {&W::itemNumberStaging, nullptr}, 3, TextForm::Decimal, Guard::ItemFields},
        {"Other Item Data?, byte 16", {OtherItemDataThird, -1}, &W::otherItemDataThirdBox, nullptr, nullptr,
         {&W::otherItemDataThirdBox, nullptr}, 2, TextForm::PlainHex, Guard::OtherDataFields},
        {"Other Item Data?, byte 15", {OtherItemDataSecond, -1}, &W::otherItemDataSecondBox, nullptr, nullptr,
         {&W::otherItemDataSecondBox, nullptr}, 2, TextForm::PlainHex, Guard::OtherDataFields},
        {"Other Item Data?, byte 14", {OtherItemDataFirst, -1}, &W::otherItemDataFirstBox, nullptr, nullptr,
         {&W::otherItemDataFirstBox, nullptr}, 2, TextForm::PlainHex, Guard::OtherDataFields},
        {"Dir?", {Direction, -1}, nullptr, &W::directionSelector, &W::directionStaging,
         {&W::directionStaging, nullptr}, 0, TextForm::Entry, Guard::None},
        {"Event Flag, byte 6", {EventFlagFirst, -1}, &W::eventFlagFirstBox, nullptr, nullptr,
         {&W::eventFlagFirstBox, nullptr}, 2, TextForm::PlainHex, Guard::ItemFields},
        {"Event Flag, byte 7", {EventFlagSecond, -1}, &W::eventFlagSecondBox, nullptr, nullptr,
         {&W::eventFlagSecondBox, nullptr}, 2, TextForm::PlainHex, Guard::ItemFields},
    };
    return fields;
}

const RecordField* fieldOfByte(int recordByte)
{
    const auto fields = recordFields();
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const RecordField& field) {
        // Needs a real byte number: -1 would match the unused second slot of the first one-byte
        // field.
        return field.bytes[0] == recordByte || field.bytes[1] == recordByte;
    });
    return found == fields.end() ? nullptr : &*found;
}

namespace {

// What a rule of the lock says for a guard: item and otherData are its two answers.
bool ruleFor(Guard guard, bool item, bool otherData)
{
    // With item false and otherData true, ItemFields gives false and OtherDataFields gives true.
    // There is no default case, so a compiler that checks enum switches can point out a guard
    // added without one.
    switch (guard) {
    case Guard::ItemFields:
        return item;
    case Guard::OtherDataFields:
        return otherData;
    case Guard::None:
        break;
    }
    return true;
}

}

bool isEnabledBy(Guard guard, GuardedFieldsEnabled rule)
{
    return ruleFor(guard, rule.itemFields, rule.otherDataFields);
}

bool isWrittenBy(Guard guard, GuardedBytesWritten rule)
{
    return ruleFor(guard, rule.itemBytes, rule.otherDataBytes);
}

}
