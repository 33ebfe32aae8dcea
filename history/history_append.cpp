/*
 * Takes hold of an image's history for one apply and adds entries to it. The constructor makes the
 * file if there is none, then loops until it holds the lock on the very file that the path names,
 * has read what others appended and finds no unreadable tail. append then writes the line, flushes
 * it, and only after that updates the History in memory, so that memory follows the disk.
 */
#include "history_append.h"

#include "file_checks.h"
#include "history_places.h"
#include "open_image.h"
#include "rom_error.h"

namespace mordwick {

namespace {

// Another program that compacts or mends the history between this program's open and lock.
constexpr int kMostReplacementsMet = 3;

// Size, hash and table come from one read of the whole file, so they describe the same bytes. A
// copier header counts in the size and the hash.
HistoryHeader headerOf(const OpenImage& image)
{
    const std::int64_t size = image.reader.size();
    const std::vector<std::uint8_t> bytes = image.reader.readBytesAt(0, static_cast<std::size_t>(size));
    const std::int64_t tableStart = image.fileOffsetOf(kTableStart);
    const auto table = bytes.begin() + tableStart;
    return {utcNow(), size, sha256Of(bytes), {table, table + static_cast<std::ptrdiff_t>(kTableBytes)}, tableStart};
}

// Beside the image, or in the data folder where that cannot be made; where it is.
std::string made(const std::string& beside, const std::string& imagePath, const OpenImage& image)
{
    const std::string header = headerLine(headerOf(image));
    try {
        createWhole(beside, header);
        return beside;
    } catch (const RomError& besideFailure) {
        std::string inDataFolder = historyPlaces(imagePath).inDataFolder;
        try {
            makeDataFolder();
            createWhole(inDataFolder, header);
            return inDataFolder;
        } catch (const RomError& failure) {
            throw RomError(std::string(besideFailure.what()) + "; nor in the data folder: " + failure.what());
        }
    }
}

// The lines read whole, to be written anew without what follows them.
std::string readableLines(const Descriptor& file, std::int64_t end)
{
    std::string text(static_cast<std::size_t>(end), '\0');
    readExactly(file, 0, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()), 0);
    return text;
}

}

HistoryAppend::HistoryAppend(History& history, const OpenImage& image) : history_(history)
{
    for (int replaced = 0;; ++replaced) {
        if (!history_.exists() && !factsAt(history_.path_))
            history_.path_ = made(history_.path_, history_.imagePath_, image);
        AppendingFile file(history_.path_);
        file.lock();
        // The file may have been renamed over between open and lock, and a lock on the replaced
        // file keeps nobody out of the new one, so identities are compared after locking.
        const auto there = fileAt(history_.path_);
        if (there != file.identity()) {
            if (replaced == kMostReplacementsMet)
                throw RomError("another program keeps replacing it");
            continue;
        }
        history_.readOn();
        if (history_.end_ != file.size()) {
            // The rename puts a new file at the path, which the lock just taken does not cover, so
            // the loop goes round to open and lock that one.
            replaceFile(history_.path_, readableLines(history_.reading_, history_.end_));
            continue;
        }
        file_.emplace(std::move(file));
        return;
    }
}

int HistoryAppend::append(Entry entry)
{
    entry.number = history_.entryCount() + 1;
    const std::string line = entryLine(entry);
    file_->append(line);
    file_->flushToDisk();
    // take wants the line without its LF, but end_ counts it: a 200-byte line passes on 199 bytes
    // and moves end_ by 200.
    const std::string_view text(line.data(), line.size() - 1);
    if (!history_.take(text, history_.end_))
        throw RomError("entry " + std::to_string(entry.number) + " does not follow the ones before it");
    history_.end_ += static_cast<std::int64_t>(line.size());
    history_.fileSize_ = history_.end_;
    return entry.number;
}

}
