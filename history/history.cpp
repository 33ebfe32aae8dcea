/*
 * Reads a history, a header line followed by one entry per line, and works out which changes can
 * be undone or redone and what table they leave. readOn hands each whole line to take, which
 * checks it with fits before putOnStacks moves its numbers. For each entry, memory keeps its
 * place, kind and named numbers; entry reads the full text back from the open file. lines_, of_
 * and the stacks describe the same lines, so they grow together in take and are emptied together
 * in startOver.
 */
#include "history.h"

#include "file_checks.h"
#include "history_messages.h"
#include "history_places.h"
#include "rom_error.h"

#include <algorithm>

namespace mordwick {

namespace {

// Lines are read a mebibyte at a time, so that a long history never lies in memory whole.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

bool isThere(const std::string& path)
{
    return factsAt(path).has_value();
}

}

History History::open(const std::string& imagePath)
{
    const HistoryPlaces places = historyPlaces(imagePath);
    History history;
    history.imagePath_ = imagePath;
    // The data folder is chosen only when it alone has a history; with none in either place, the
    // path beside the image stands and nothing is read.
    history.path_ = !isThere(places.beside) && isThere(places.inDataFolder) ? places.inDataFolder : places.beside;
    if (isThere(history.path_))
        history.readOn();
    return history;
}

void History::startOver()
{
    header_.reset();
    reading_ = Descriptor();
    end_ = 0;
    fileSize_ = 0;
    lines_.clear();
    of_.clear();
    undoable_.clear();
    redoable_.clear();
    emptiedRedoable_.clear();
    notices_.clear();
    tableLeft_.reset();
}

void History::readOn()
{
    const auto there = factsAt(path_);
    // Lines taken before stay valid while the same file only grows. Another identity means that it
    // was replaced, a smaller size that its end was cut.
    if (!reading_.isOpen() || !there || there->identity != file_ || there->size < fileSize_) {
        startOver();
        OpenedFile opened = openRegularFile(path_, Access::Read);
        reading_ = std::move(opened.file);
        file_ = opened.facts.identity;
    }
    // Past a damaged line nothing is taken; only a reading from the start looks again.
    if (end_ != fileSize_)
        return;
    // pending holds the bytes not yet taken, and pendingAt is the file offset of the first. When
    // "ab", a newline and "cd" are read from offset 0 after the header, "ab" is taken, end_
    // becomes 3, and "cd" waits with pendingAt at 3.
    std::string pending;
    std::int64_t pendingAt = end_;
    std::int64_t at = end_;
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        const auto got = readAt(reading_, at, chunk.data(), chunk.size());
        if (!got)
            throw RomError("it cannot be read: " + systemReason());
        if (*got == 0)
            break;
        at += static_cast<std::int64_t>(*got);
        pending.append(chunk.data(), *got);
        std::size_t start = 0;
        for (std::size_t newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n', start)) {
            const std::string_view text(pending.data() + start, newline - start);
            const std::int64_t offset = pendingAt + static_cast<std::int64_t>(start);
            if (!take(text, offset)) {
                // end_ still lies at the start of this line, so fileSize_ comes out larger, and
                // that difference makes later calls stop early.
                fileSize_ = std::max(at, offset + 1);
                if (!header_)
                    throw RomError("its first line is not the header of a history of this program");
                notices_.push_back(message::historyLineDamaged(path_, entryCount() + 1));
                return;
            }
            end_ = offset + static_cast<std::int64_t>(text.size()) + 1;
            start = newline + 1;
        }
        pending.erase(0, start);
        pendingAt += static_cast<std::int64_t>(start);
    }
    fileSize_ = at;
    if (!header_)
        throw RomError("its first line is not the header of a history of this program");
    if (!pending.empty())
        notices_.push_back(message::historyCutShort(path_));
}

bool History::take(std::string_view text, std::int64_t offset)
{
    if (!header_) {
        header_ = parseHeader(text);
        return header_.has_value();
    }
    const int number = entryCount() + 1;
    auto facts = factsOfLine(text, number);
    if (!facts || !fits(facts->kind, facts->of))
        return false;
    tableLeft_.reset();
    // The start in of_ is its size before the numbers go in. putOnStacks needs the line in place,
    // as a Change pushes entryCount() as its own number.
    lines_.push_back({offset, static_cast<std::uint32_t>(text.size()), facts->kind, facts->kind != EntryKind::Failed,
                      static_cast<std::uint32_t>(of_.size()), static_cast<std::uint32_t>(facts->of.size())});
    of_.insert(of_.end(), facts->of.begin(), facts->of.end());
    putOnStacks(facts->kind, facts->of);
    return true;
}

bool History::fits(EntryKind kind, std::span<const int> of) const
{
    // The newest comes first: on a stack 1, 2, 3 an entry may name 3, 2 but not 2, 3.
    const auto onTop = [&](const std::vector<int>& stack) {
        return of.size() <= stack.size() && std::equal(of.begin(), of.end(), stack.rbegin());
    };
    switch (kind) {
    case EntryKind::Change:
    case EntryKind::Outside:
        return of.empty();
    case EntryKind::Undo:
        return !of.empty() && onTop(undoable_);
    case EntryKind::Redo:
        return !of.empty() && onTop(redoable_);
    case EntryKind::Failed:
        // Written at once after the entry that failed, under the same lock.
        return of.size() == 1 && of[0] == entryCount() && lines_.back().happened;
    }
    return false;
}

void History::putOnStacks(EntryKind kind, std::span<const int> of)
{
    const auto move = [](std::vector<int>& from, std::vector<int>& to, int number) {
        from.pop_back();
        to.push_back(number);
    };
    switch (kind) {
    case EntryKind::Change:
        // Kept so that a Failed entry, which can only come right after, can put it back.
        emptiedRedoable_ = std::exchange(redoable_, {});
        undoable_.push_back(entryCount());
        break;
    case EntryKind::Outside:
        break;
    case EntryKind::Undo:
        // With 1, 2, 3 undoable, an undo of 3, 2 leaves 1 there and 3, 2 redoable, so that 2 is
        // redone first.
        for (const int number : of)
            move(undoable_, redoable_, number);
        break;
    case EntryKind::Redo:
        for (const int number : of)
            move(redoable_, undoable_, number);
        break;
    case EntryKind::Failed: {
        Line& failed = lines_[static_cast<std::size_t>(of[0] - 1)];
        failed.happened = false;
        const std::span<const int> named = namedBy(failed);
        if (failed.kind == EntryKind::Change) {
            undoable_.pop_back();
            redoable_ = std::exchange(emptiedRedoable_, {});
        } else if (failed.kind == EntryKind::Undo) {
            // Backwards, because the last number moved lies on top: 2 goes back first and then 3,
            // giving 1, 2, 3 again.
            for (auto number = named.rbegin(); number != named.rend(); ++number)
                move(redoable_, undoable_, *number);
        } else if (failed.kind == EntryKind::Redo) {
            for (auto number = named.rbegin(); number != named.rend(); ++number)
                move(undoable_, redoable_, *number);
        }
        break;
    }
    }
}

std::span<const int> History::namedBy(const Line& line) const
{
    // The span points into of_, so it holds only until take adds numbers.
    return std::span(of_).subspan(line.firstOf, line.countOf);
}

Entry History::entry(int number) const
{
    const Line& wanted = line(number);
    std::string text(wanted.length, '\0');
    readExactly(reading_, wanted.offset, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()), 0);
    auto entry = parseEntry(text);
    if (!entry || entry->number != number)
        throw RomError("entry " + std::to_string(number) + " of it cannot be read back");
    return std::move(*entry);
}

std::string History::tableLeftHash() const
{
    // Failed entries are passed over, as they left no change; when none happened, the header's
    // table still stands.
    for (int number = entryCount(); number >= 1; --number)
        if (happened(number))
            return entry(number).tableAfter;
    return sha256Of(header_->table);
}

const History::Table& History::tableLeft(std::span<const std::uint8_t> disk) const
{
    // A replay is needed only when disk does not have the hash that the history expects. The
    // returned reference holds until take or startOver drops the cached table.
    if (!tableLeft_) {
        const std::string left = tableLeftHash();
        if (sha256Of(disk) == left) {
            tableLeft_ = Table{{disk.begin(), disk.end()}, left};
        } else {
            std::vector<std::uint8_t> table = header_->table;
            replayOnto(table, header_->tableStart);
            tableLeft_ = Table{std::move(table), left};
        }
    }
    return *tableLeft_;
}

void History::replayOnto(std::vector<std::uint8_t>& bytes, std::int64_t start) const
{
    // Entries go in file order, so that a later one overwrites an earlier. With start 100 and 4
    // bytes, a run of 3 at offset 102 sets indexes 2 and 3 and skips 104.
    const std::int64_t end = start + static_cast<std::int64_t>(bytes.size());
    for (int number = 1; number <= entryCount(); ++number) {
        if (!happened(number))
            continue;
        for (const ChangeRun& run : entry(number).runs)
            for (std::size_t byte = 0; byte < run.size(); ++byte) {
                const std::int64_t at = run.offset + static_cast<std::int64_t>(byte);
                if (at >= start && at < end)
                    bytes[static_cast<std::size_t>(at - start)] = run.after[byte];
            }
    }
}

}
