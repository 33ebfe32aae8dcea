/*
 * Measures what keeping a history adds to a save, and what opening a long one costs in time and
 * memory. All work is done on copies of the image in temporary folders, which go with their
 * QTemporaryDir. historyFigures times saves with and without an entry, then the open of a
 * generated history; printHistoryPeak generates the same kind of history and prints one memory
 * figure for a process of its own. Any step that fails ends the run through qFatal or a nonzero
 * return, since a figure from failed work would mean nothing.
 */
#include "history_figures.h"

#include "change_apply.h"
#include "file_reads.h"
#include "history.h"
#include "history_lines.h"
#include "peak_memory.h"
#include "recorded_apply.h"
#include "timing.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace mordwick {

namespace {

constexpr int kRounds = 31;
constexpr int kLongHistory = 100'000;

// The name must be new in dir, as QFile::copy does not overwrite. The copy takes over the
// permissions of its source, so they are set to let a read-only image be saved to.
std::string copyOfImage(const QString& romPath, const QTemporaryDir& dir, const QString& name)
{
    const QString copy = dir.filePath(name);
    if (!QFile::copy(romPath, copy) || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy the image to %s", qPrintable(copy));
    return copy.toStdString();
}

// A change of record 0's Move # from the value the image holds now to the given one. The old value
// is read at this call, so make the set just before applying it, with no other save between.
ChangeSet moveNumberSave(const OpenImage& image, std::uint8_t value)
{
    ChangeSet set("Save it! F8B96");
    const std::int64_t offset = recordStart(0) + RecordByte::MoveNumber;
    set.add({offset, image.readRecord(recordStart(0))[RecordByte::MoveNumber], value});
    return set;
}

// One line of length bytes appended to a file of its own and flushed to the disk: what any
// history that survives a power cut does for each entry.
double appendFlushFloor(const std::string& path, std::size_t length)
{
    // One byte is left for the newline, so length must be at least 1: a length of 0 would wrap
    // round to a huge count.
    const std::string line(length - 1, 'x');
    return millisecondsOf([&] {
        // O_CREAT makes the file in the first round; later rounds append to it. Opening and
        // closing it are part of the time.
        const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, (line + '\n').data(), length) != static_cast<ssize_t>(length) || ::fsync(file) != 0)
            qFatal("cannot append to %s", path.c_str());
        ::close(file);
    });
}

double bareSave(const OpenImage& image, std::uint8_t value)
{
    // The set is made before the clock starts, so the read of the old value is not counted.
    const ChangeSet set = moveNumberSave(image, value);
    return millisecondsOf([&] {
        if (!applyChanges(image, image.reader.identity(), set).succeeded())
            qFatal("the save without a history failed");
    });
}

// A history of kLongHistory entries for the image at romPath: one-byte saves, each tenth an undo of
// the one before and each eleventh its redo.
void writeLongHistory(const std::string& romPath, const std::string& path)
{
    // The image is only read, for its size, hash and table; the changes in the entries are never
    // made to it.
    const OpenImage image = openTableImage(romPath);
    const std::vector<std::uint8_t> bytes = image.reader.readBytesAt(0, static_cast<std::size_t>(image.reader.size()));
    HistoryHeader header{utcNow(), image.reader.size(), sha256Of(bytes), {}};
    header.table.assign(bytes.begin() + kTableStart, bytes.begin() + kTableStart + static_cast<std::ptrdiff_t>(kTableBytes));
    std::ofstream out(path, std::ios::binary);
    out << headerLine(header);
    // Hashed once, before the loop: each entry carries this same text as both of its hashes.
    const std::string hash = sha256Of(header.table);
    int lastChange = 0;
    for (int number = 1; number <= kLongHistory; ++number) {
        // The saves go round the records: with 1582 of them, entry 1583 falls on record 1 again.
        const std::int64_t offset = recordStart(number % kRecordCount) + RecordByte::MoveNumber;
        Entry entry{number, EntryKind::Change, {}, utcNow(), "Save it! " + recordKey(number % kRecordCount), {{offset, {1}, {2}}}, hash, hash};
        // Entries 1 to 9 are changes, 10 undoes 9 and 11 redoes 9; then 12 to 20 are changes, 21
        // undoes 20 and 22 redoes 20. The redo names the change, not the undo, because lastChange
        // moves only at a change.
        if (number % 11 == 10) {
            entry.kind = EntryKind::Undo;
            entry.of = {lastChange};
        } else if (number % 11 == 0) {
            entry.kind = EntryKind::Redo;
            entry.of = {lastChange};
        } else {
            lastChange = number;
        }
        out << entryLine(entry);
    }
    // A stream that has failed stays failed, so this one check covers every line written above.
    if (!out.flush())
        qFatal("cannot write %s", path.c_str());
}

double bareRead(const std::string& path)
{
    return millisecondsOf([&] {
        // The buffer of 1 MiB is reused for each read and counts in both the time and the memory
        // of the bare read.
        std::vector<char> chunk(std::size_t{1} << 20);
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (::read(file, chunk.data(), chunk.size()) > 0) {
        }
        ::close(file);
    });
}

// A copy of the image with its long history beside it, in a folder that lives as long as this
// object.
struct LongHistory {
    explicit LongHistory(const QString& romPath)
        : image(copyOfImage(romPath, dir, QStringLiteral("long.smc"))), history(image + ".history")
    {
        writeLongHistory(image, history);
    }
    // Keep this order: members are made as declared, image needs dir and history needs image. The
    // folder is then also removed last.
    QTemporaryDir dir;
    std::string image;
    std::string history;
};

}

std::vector<Figure> historyFigures(const QString& romPath)
{
    QTemporaryDir dir;
    // Two copies, because the bare saves change the image without recording it and must not touch
    // the one that the history follows.
    const OpenImage recorded = openTableImage(copyOfImage(romPath, dir, QStringLiteral("recorded.smc")));
    const OpenImage bare = openTableImage(copyOfImage(romPath, dir, QStringLiteral("bare.smc")));
    const std::string flushed = dir.filePath(QStringLiteral("flushed.lines")).toStdString();
    History history = History::open(recorded.path);
    int rounds = 0;
    const auto value = [&] { return static_cast<std::uint8_t>(++rounds % 2); };
    // The history made, its header written, before the rounds.
    applyWithHistory(history, recorded, recorded.reader.identity(), moveNumberSave(recorded, 7));
    // The size of the history file; its growth over one save is the length of that save's entry.
    const auto lineLength = [&] { return static_cast<std::size_t>(QFile(QString::fromStdString(history.path())).size()); };
    std::size_t lastLine = 0;
    const Timed withEntry = timeInTurn(
        kRounds,
        [&] {
            const ChangeSet set = moveNumberSave(recorded, value());
            const std::size_t before = lineLength();
            WriteOutcome outcome;
            const double milliseconds = millisecondsOf([&] { outcome = applyWithHistory(history, recorded, recorded.reader.identity(), set); });
            if (!outcome.succeeded())
                qFatal("the save with its history failed: %s", outcome.failure.c_str());
            lastLine = lineLength() - before;
            // The two size lookups lie outside the timed call.
            return milliseconds;
        },
        [&] { return bareSave(bare, value()) + appendFlushFloor(flushed, std::max<std::size_t>(lastLine, 2)); });
    // Runs after the rounds above, since it takes the length of the last entry they wrote.
    const Timed flushAlone = timeInTurn(
        kRounds, [&] { return appendFlushFloor(flushed, lastLine); }, [&] { return bareSave(bare, value()); });

    const LongHistory longHistory(romPath);
    int entries = 0;
    const Timed opens = timeInTurn(
        kRounds,
        [&] {
            // The count is taken inside the timed call, and the opened history is destroyed there
            // too.
            return millisecondsOf([&] { entries = History::open(longHistory.image).entryCount(); });
        },
        [&] { return bareRead(longHistory.history); });
    // Shows that the open read every entry, so its time is that of the full work.
    if (entries != kLongHistory)
        qFatal("the long history opened with %d entries", entries);
    return {{"save with its history entry (one byte)", withEntry.program, withEntry.floor, "ms"},
            {"its entry's flush alone (append, fsync)", flushAlone.program, flushAlone.floor, "ms"},
            {"open a history of 100,000 entries", opens.program, opens.floor, "ms"}};
}

int printHistoryPeak(const QString& argument, const QString& romPath)
{
    const LongHistory longHistory(romPath);
    // What the open adds to the memory resident before it, at its peak; the peak reset first, so
    // that the writing's own peak does not hide it.
    std::ofstream("/proc/self/clear_refs") << "5";
    // The stream above is a temporary, closed at the end of its statement, so the reset has
    // reached the kernel before this reading.
    const long before = residentKiB();
    if (argument == QLatin1String(kHistoryPeakArgument)) {
        const History history = History::open(longHistory.image);
        // Returns before printing, so that a wrong open gives no figure.
        if (history.entryCount() != kLongHistory)
            return 1;
    } else {
        bareRead(longHistory.history);
    }
    std::printf("%.3f\n", static_cast<double>(peakResidentKiB() - before));
    return 0;
}

}
