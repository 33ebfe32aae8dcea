#pragma once

#include "change_write.h"
#include "record_fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mordwick {

// The sentences that the editor and the companion tell or ask about records, their values and
// their writes, each worded once. Keys are the records' offset keys (F8B96), paths as the user's
// system writes them, reasons as the store gives them (rom_error.h).
namespace message {

// A show or a refresh that failed.
std::string showLookupFailed(const std::string& key, const std::string& path, const std::string& reason);
std::string showReplacedUnusable(const std::string& key, const std::string& path, const std::string& reason);
std::string showReadFailed(const std::string& key, const std::string& reason);
std::string unknownDirection();

// A save refused before anything is written.
std::string nothingShown();
std::string notADecimal(const std::string& field, unsigned maximum);
std::string notAHexByte(const std::string& field);
// What a field's text must be, as a refusal goes on after "is not" or "must be": "a whole number
// from 0 to 255"; for null, a byte that no field holds.
std::string valueRule(const RecordField* field);
// Before overwriting fields that another program changed since the window showed them; fields are
// their accessible names in the window's order. again: asked once more, for a change made while
// the first question was open.
std::string overwriteQuestion(const std::string& key, const std::string& path, const std::vector<std::string>& fields,
                              bool again);
inline constexpr char kOverwrite[] = "Overwrite";
// A save that failed (outcome.failure is set): what failed, and then whether the record that
// starts at file offset start is as it was before the save or which of its bytes now hold the new
// values.
std::string saveFailed(const std::string& key, const std::string& path, std::int64_t start, const WriteOutcome& outcome);

// The companion's words for what a failed write did (outcome.failure is set), for the end of its
// message: "nothing was written", or which places, in a file whose ROM starts at romStart, hold
// new values now and why.
std::string writeFailure(const WriteOutcome& outcome, std::int64_t romStart);
// A value that the disk holds otherwise than when it was read, where: "record F8B96 Hero: Move #",
// "offset 7FDC"; values in their text forms.
std::string changedOnDisk(const std::string& where, const std::string& onDisk, const std::string& whenRead,
                          const std::string& whatWasRead);
// A set refused for count such changes: the first kMostNamedChanges of them, then how many more;
// nothing was written. changes holds at least those first ones.
inline constexpr std::size_t kMostNamedChanges = 5;
std::string refusedForChanges(const std::vector<std::string>& changes, std::size_t count);

// A load that failed.
std::string loadFailed(const std::string& path, const std::string& reason);
std::string nameListUnusable(const std::string& path, const std::string& namesPath, const std::string& reason);
std::string loadOutOfMemory(const std::string& path);
// A load of an image with a copier header, whose ROM starts at romStart: where its table is read.
std::string copierHeaderAtLoad(const std::string& path, std::int64_t romStart);

// What a screen reader hears.
std::string recordShown(const std::string& key, const std::string& name);
std::string safetyLock(bool on);

inline constexpr char kQuitCaption[] = "Quit?";
inline constexpr char kQuitQuestion[] = "Are you sure?";
inline constexpr char kOffsetNotFound[] = "Can't find that Offset";

}

}
