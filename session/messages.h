#pragma once

#include "record_write.h"

#include <string>
#include <vector>

namespace mordwick {

// Every sentence the program tells or asks the user, worded here and nowhere else. Keys are the
// records' offset keys (F8B96), paths as the user's system writes them, reasons as the store gives
// them (rom_error.h).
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
// Before overwriting fields that another program changed since the window showed them; fields are
// their accessible names in the window's order. again: asked once more, for a change made while
// the first question was open.
std::string overwriteQuestion(const std::string& key, const std::string& path, const std::vector<std::string>& fields,
                              bool again);
inline constexpr char kOverwrite[] = "Overwrite";
// A save that failed (outcome.failure is set): what failed, and then whether the record is as it
// was before the save or which of its bytes now hold the new values.
std::string saveFailed(const std::string& key, const std::string& path, const RecordWriteOutcome& outcome);

// A load that failed.
std::string loadFailed(const std::string& path, const std::string& reason);
std::string nameListUnusable(const std::string& path, const std::string& namesPath, const std::string& reason);
std::string loadOutOfMemory(const std::string& path);

// What a screen reader hears.
std::string recordShown(const std::string& key, const std::string& name);
std::string safetyLock(bool on);

inline constexpr char kQuitCaption[] = "Quit?";
inline constexpr char kQuitQuestion[] = "Are you sure?";
inline constexpr char kOffsetNotFound[] = "Can't find that Offset";

}

}
