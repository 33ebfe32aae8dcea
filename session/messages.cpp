/*
 * Words what the user is told about loads, shows, saves and the lock, as functions that turn
 * values into a string, keep no state and need no order of calls. Two of them read the same
 * WriteOutcome for different readers: saveFailed numbers the bytes from the record's start and
 * forms whole sentences, while writeFailure names places from the ROM's start and returns a clause
 * that ends another message. Reasons are spliced in before a full stop or a bracket that is added
 * here, so they must come without their own.
 */
#include "messages.h"

#include "record_table.h"
#include "text_forms.h"

#include <algorithm>

namespace mordwick::message {

namespace {

// "offset F8B97 (byte 1 of record F8B96)" and so on, joined by commas.
std::string placeList(const std::vector<std::int64_t>& offsets, std::int64_t romStart)
{
    std::string places;
    for (const std::int64_t offset : offsets)
        places += (places.empty() ? "" : ", ") + placeOf(offset, romStart);
    return places;
}

// "1", "1 and 2", "1, 2 and 11".
std::string byteList(const std::vector<int>& bytes)
{
    // The last number takes " and ", the ones between a comma: of three bytes, i = 1 gets ", " and
    // i = 2, where i + 1 equals the size, gets " and ". A single byte gets no separator.
    std::string list;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            list += i + 1 == bytes.size() ? " and " : ", ";
        list += std::to_string(bytes[i]);
    }
    return list;
}

}

std::string showLookupFailed(const std::string& key, const std::string& path, const std::string& reason)
{
    return "Record " + key + " cannot be shown from " + path + ": " + reason + ".";
}

// The reason follows "and now", so it must read as a clause with its own subject and verb, not as
// a bare noun.
std::string showReplacedUnusable(const std::string& key, const std::string& path, const std::string& reason)
{
    return "Record " + key + " cannot be shown: " + path + " was replaced or removed, and now " + reason + ".";
}

std::string showReadFailed(const std::string& key, const std::string& reason)
{
    return "Record " + key + " cannot be shown: " + reason + ".";
}

std::string unknownDirection()
{
    return "Direction is screwed!";
}

std::string nothingShown()
{
    return "No record is shown, so there is nothing to save.";
}

std::string notADecimal(const std::string& field, unsigned maximum)
{
    return "\"" + field + "\" must be a whole number from 0 to " + std::to_string(maximum) + ". Nothing was saved.";
}

std::string notAHexByte(const std::string& field)
{
    return "\"" + field + "\" must be one or two hexadecimal digits, 00 to FF (empty for 0). Nothing was saved.";
}

std::string valueRule(const RecordField* field)
{
    // Null must be tested first, since the tests after it read the field. Both hexadecimal forms
    // share one rule because parseFieldText reads both with the same parser.
    if (!field || field->form == TextForm::TwoDigitHex || field->form == TextForm::PlainHex)
        return "one or two hexadecimal digits, 00 to FF";
    if (field->form == TextForm::Decimal)
        return "a whole number from 0 to " + std::to_string(field->maximum());
    // Just the Entry form is left here. The type field gives "one of Person, Item, Object, or a
    // code in hexadecimal digits, 00 to FF"; the code is offered because parseFieldText also takes
    // a hexadecimal byte for a selector.
    std::string entries;
    for (const char* entry : fieldEntries(*field))
        entries += (entries.empty() ? "" : ", ") + std::string(entry);
    return "one of " + entries + ", or a code in hexadecimal digits, 00 to FF";
}

std::string overwriteQuestion(const std::string& key, const std::string& path, const std::vector<std::string>& fields,
                              bool again)
{
    // The opening quote belongs to the separator and the closing one follows each name, so two
    // fields come out as "Move #", "Type".
    std::string names;
    for (const std::string& field : fields)
        names += (names.empty() ? "\"" : ", \"") + field + "\"";
    const std::string when = again ? "while the last question was open" : "since it was shown here";
    return "Record " + key + " in " + path + " was changed on disk by another program " + when + " (" + names
           + ").\n\nOverwrite it with the values in this window? The other program's change to those fields will "
             "be lost.";
}

std::string saveFailed(const std::string& key, const std::string& path, std::int64_t start, const WriteOutcome& outcome)
{
    // The outcome's offsets count from the start of the file, and so does start, so a copier
    // header cancels out: start + 11 becomes byte 11. The result fits an int as long as start is
    // that of the record which was written.
    const auto bytesOfRecord = [start](const std::vector<std::int64_t>& offsets) {
        std::vector<int> bytes;
        bytes.reserve(offsets.size());
        for (const std::int64_t offset : offsets)
            bytes.push_back(static_cast<int>(offset - start));
        return byteList(bytes);
    };
    const std::string failure =
        outcome.kind == FailureKind::Replaced ? "Record " + key + " could not be saved: " + path
                               + " was replaced or removed since the record was shown (" + outcome.failure
                               + "). Pick the record again to show the file as it is now."
                         : "Record " + key + " could not be saved to " + path + ": " + outcome.failure + ".";
    // After a rename over, the bytes written and put back are in the file that was moved away.
    const std::string written = outcome.kind == FailureKind::Replaced ? " in the file that another program moved away from " + path : "";
    std::string result;
    // The order of these tests matters. When stillNew has entries, unconfirmed decides whether
    // they are merely in doubt or known to hold the new values. putBack counts only once stillNew
    // is empty, because "Nothing was saved" would be untrue while a byte keeps its new value.
    if (!outcome.stillNew.empty() && outcome.unconfirmed)
        result = "Closing the file failed, so whether these bytes of the record" + written
                 + " hold the new values cannot be told: " + bytesOfRecord(outcome.stillNew)
                 + ". The others hold what they held before the save.";
    else if (!outcome.stillNew.empty())
        result = "Putting back the bytes already written failed too (" + outcome.putBackFailure
                 + "). These bytes of the record" + written + " now hold the new values: "
                 + bytesOfRecord(outcome.stillNew) + ". The others hold what they held before the save.";
    else if (outcome.putBack > 0)
        result = "Nothing was saved: the bytes already written" + written + " were put back.";
    else
        result = "Nothing was saved.";
    // Stands apart from the branches above, so it is added to whichever result they chose: bytes
    // that were cut away can be neither new nor put back.
    if (!outcome.cutAway.empty())
        result += " Bytes " + bytesOfRecord(outcome.cutAway)
                  + " of the record are no longer in the file: another program cut it short before them.";
    return failure + "\n\n" + result;
}

std::string writeFailure(const WriteOutcome& outcome, std::int64_t romStart)
{
    // Tests the outcome in the same order of precedence as saveFailed: bytes in doubt, then bytes
    // known to be new, then nothing written. Each text starts in lower case and has no full stop,
    // as it continues the companion's sentence.
    std::string result;
    if (outcome.unconfirmed && !outcome.stillNew.empty())
        result = "closing the file failed, so whether " + placeList(outcome.stillNew, romStart)
                 + (outcome.stillNew.size() == 1 ? " holds its new value" : " hold their new values")
                 + " cannot be told; the others hold their old values";
    else if (!outcome.stillNew.empty())
        result = "the old values could not all be put back (" + outcome.putBackFailure + "): " + placeList(outcome.stillNew, romStart)
                 + (outcome.stillNew.size() == 1 ? " holds its new value" : " hold their new values") + " now";
    else if (outcome.putBack == 0)
        result = "nothing was written";
    else
        result = "nothing was written (" + std::to_string(outcome.putBack) + (outcome.putBack == 1 ? " byte" : " bytes")
                 + " already written got the old value back)";
    if (!outcome.cutAway.empty())
        result += "; " + placeList(outcome.cutAway, romStart)
                  + (outcome.cutAway.size() == 1 ? " is" : " are") + " no longer in the file: another program cut it short";
    return result;
}

// The values go in as given, so the caller puts them in their text form first. "offset 7FDC",
// "12", "10" and "the table" give "offset 7FDC is 12 on disk, 10 when the table was read".
std::string changedOnDisk(const std::string& where, const std::string& onDisk, const std::string& whenRead,
                          const std::string& whatWasRead)
{
    return where + " is " + onDisk + " on disk, " + whenRead + " when " + whatWasRead + " was read";
}

std::string refusedForChanges(const std::vector<std::string>& changes, std::size_t count)
{
    // Bounded by changes.size() because a caller may pass just the first few changes along with
    // the full count. With 5 changes and a count of 8, five are named and the text goes on with
    // "and 3 more". As named never exceeds count, the subtraction below cannot wrap around. The
    // sentence opens with the first change, so there must be at least one.
    const std::size_t named = std::min({changes.size(), count, kMostNamedChanges});
    std::string text;
    for (std::size_t at = 0; at < named; ++at)
        text += (at == 0 ? "" : "; ") + changes[at];
    if (count > named)
        text += "; and " + std::to_string(count - named) + " more";
    return text + "; nothing was written";
}

std::string loadFailed(const std::string& path, const std::string& reason)
{
    return "Cannot load " + path + ": " + reason + ".";
}

std::string nameListUnusable(const std::string& path, const std::string& namesPath, const std::string& reason)
{
    return "Cannot load " + path + ": the sprite name list " + namesPath + " cannot be used: " + reason + ".";
}

std::string loadOutOfMemory(const std::string& path)
{
    return "Cannot load " + path + ": there is not enough memory to load it.";
}

std::string copierHeaderAtLoad(const std::string& path, std::int64_t romStart)
{
    // The header's size is told in decimal but the table's place in hexadecimal. With romStart
    // 512, that place is kTableStart + 512, while the record keys are made without romStart and
    // stay the same with or without a header.
    return path + " starts with a " + std::to_string(romStart) + "-byte copier header: its sprite record table is read and saved from file offset "
           + plainHex(static_cast<std::uint64_t>(romStart + kTableStart)) + ". Records keep their ROM offsets (" + recordKey(0) + " to "
           + recordKey(kLastRecord) + ").";
}

std::string recordShown(const std::string& key, const std::string& name)
{
    // A sprite number without a line in the name list has an empty name, and then the comma is
    // dropped too.
    return name.empty() ? "Record " + key : "Record " + key + ", " + name;
}

std::string safetyLock(bool on)
{
    return on ? "Safety lock on" : "Safety lock off";
}

}
