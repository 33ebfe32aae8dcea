#pragma once

#include "file_identity.h"
#include "history_lines.h"
#include "platform_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// The history of the changes to one image, as its file holds it (history_lines.h says how),
// read once and kept as little per entry as a position needs: where its line lies, its kind and
// the entries that it names. An entry's bytes are read from the file when asked for.
//
// Undo and redo follow the entries as editors do: every change that happened goes on top of the
// undoable entries and empties the redoable ones; an undo takes the top undoable entries back,
// newest first, and puts them on top of the redoable ones; a redo puts them back the other way.
// An entry of another program's change (Outside) is on neither: undo and redo go past it, and a
// plan says when they would write over what it changed (undo_steps.h). A Failed line takes back
// the entry before it, which did not happen. Reading ends, with a notice, at the first line that
// is not whole or whose checksum is wrong, or that takes back entries that are not on top.
class History {
public:
    // The history of the image at imagePath (history_places.h), read from its file; empty when
    // there is none yet, to be made at the first change. Throws RomError when one is there but
    // cannot be read, or its first line is not a header of this format.
    static History open(const std::string& imagePath);

    const std::string& imagePath() const { return imagePath_; }
    // Where it was read from, or where it would be made beside the image.
    const std::string& path() const { return path_; }
    bool exists() const { return header_.has_value(); }
    // What the reading found wrong, in words (history_messages.h), once each.
    const std::vector<std::string>& notices() const { return notices_; }

    int entryCount() const { return static_cast<int>(lines_.size()); }
    EntryKind kind(int number) const { return line(number).kind; }
    // False for a Failed line and the entry that it takes back.
    bool happened(int number) const { return line(number).happened; }
    // The entry's whole line, read again from the file. Throws RomError.
    Entry entry(int number) const;
    const HistoryHeader& header() const { return *header_; }

    const std::vector<int>& undoable() const { return undoable_; }
    const std::vector<int>& redoable() const { return redoable_; }

    // The record table as the entries that happened left it, and its SHA-256.
    struct Table {
        std::vector<std::uint8_t> bytes;
        std::string sha256;
    };
    // disk, the table as the image holds it now, when it hashes as the last entry that happened
    // left it; else the header's table with the entries replayed over it. Throws RomError.
    const Table& tableLeft(std::span<const std::uint8_t> disk) const;

    // Every entry that happened, in order, written over bytes, which hold the file from offset
    // start: what replaying the history does to the image it began with. Throws RomError.
    void replayOnto(std::vector<std::uint8_t>& bytes, std::int64_t start) const;

private:
    friend class HistoryAppend;
    struct Line {
        std::int64_t offset;
        std::uint32_t length;
        EntryKind kind;
        bool happened;
        std::uint32_t firstOf;  // in of_
        std::uint32_t countOf;
    };
    const Line& line(int number) const { return lines_.at(static_cast<std::size_t>(number - 1)); }
    std::span<const int> namedBy(const Line& line) const;

    // Reads the file from where the last reading ended, or from its start when it is another
    // file now or shorter than what was read.
    void readOn();
    // Takes a line of the file as entry lines_.size() + 1; false when it does not fit.
    bool take(std::string_view text, std::int64_t offset);
    bool fits(EntryKind kind, std::span<const int> of) const;
    void putOnStacks(EntryKind kind, std::span<const int> of);
    void startOver();

    std::string imagePath_;
    std::string path_;
    std::optional<HistoryHeader> header_;
    Descriptor reading_; // the file read, for the entries' lines
    FileIdentity file_;
    std::int64_t end_ = 0;      // just past the last line taken
    std::int64_t fileSize_ = 0; // as far as the last reading reached
    std::vector<Line> lines_;
    std::vector<int> of_;
    std::vector<int> undoable_;
    std::vector<int> redoable_;
    std::vector<int> emptiedRedoable_; // what the last change emptied, for a Failed line after it
    std::vector<std::string> notices_;
    std::string tableLeftHash() const;
    mutable std::optional<Table> tableLeft_; // once known
};

}
