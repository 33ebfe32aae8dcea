#pragma once

#include "change_set.h"
#include "record_table.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mordwick {

// The lines of a history file (JSON Lines, UTF-8, each line ending in LF). Line 1 is the header;
// line n + 1 is entry n, from 1. Every line is one JSON object whose last member is
// "check": the CRC-32 (the zlib polynomial) of the line's bytes before ',"check":', in 8 lower-case
// hex digits; its members come in the order written here, so that a reader finds an entry's kind
// without reading the rest.
inline constexpr char kHistoryFormat[] = "mordwick-history";
inline constexpr int kHistoryVersion = 1;
inline constexpr std::size_t kTableBytes = std::size_t{kRecordCount} * kRecordSize;

// {"format":"mordwick-history","version":1,"began":TIME,"imageSize":N,"imageSha256":HEX,
//  "tableStart":N,"table":HEX,"check":CRC}: the image when the history began, and its whole
// record table, from which every entry's table can be replayed.
struct HistoryHeader {
    std::string began; // UTC, ISO 8601
    std::int64_t imageSize = 0;
    std::string imageSha256; // of the whole image, lower-case hex
    std::vector<std::uint8_t> table;
    // The file offset of the table's first byte: kTableStart, or after a copier header.
    std::int64_t tableStart = kTableStart;
};

enum class EntryKind : std::uint8_t {
    Change,  // a change set of this program: a save, an import, a checksum fix
    Outside, // the table found otherwise than the last entry left it: another program's change
    Undo,    // takes back the entries of "of", newest first
    Redo,    // puts again the entries of "of", oldest first
    Failed,  // the entry of "of" did not happen: its apply wrote nothing, or put back what it wrote
};

// {"entry":N,"kind":KIND[,"of":[N,...]],"when":TIME,"label":TEXT,"runs":[[OFFSET,BEFORE,AFTER],...],
//  "tableBefore":HEX,"tableAfter":HEX,"check":CRC}; a Failed entry has "reason" for "label" and
// no runs or tables. A run is bytes side by side that the entry changes, BEFORE and AFTER in hex
// of one length; bytes that an apply only held are not kept.
struct Entry {
    int number = 0;
    EntryKind kind = EntryKind::Change;
    std::vector<int> of;
    std::string when;
    std::string label; // what made it, or why it failed
    std::vector<ChangeRun> runs;
    std::string tableBefore; // SHA-256 of the record table, lower-case hex
    std::string tableAfter;
};

// The runs of the bytes that a set changes.
std::vector<ChangeRun> writtenRuns(const ChangeSet& set);

std::string headerLine(const HistoryHeader& header);
std::string entryLine(const Entry& entry);

// What a reader takes from every line; none when the line is not a whole entry numbered number.
struct EntryFacts {
    EntryKind kind;
    std::vector<int> of;
};
std::optional<EntryFacts> factsOfLine(std::string_view line, int number);

// A line read whole; none when it is not a valid one. line is without its LF.
std::optional<HistoryHeader> parseHeader(std::string_view line);
std::optional<Entry> parseEntry(std::string_view line);

// Whether the line (without its LF) ends in the checksum of the rest.
bool checksumHolds(std::string_view line);

// The SHA-256 of bytes, lower-case hex.
std::string sha256Of(std::span<const std::uint8_t> bytes);
// Now, UTC, ISO 8601 to the millisecond.
std::string utcNow();

}
