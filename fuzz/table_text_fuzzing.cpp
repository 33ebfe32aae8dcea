/*
 * Turns fuzz input into a table file and checks how that file is read. Input that starts with 0xFF
 * becomes edits to a made-up table in the caller's chosen format; other input is the file as it
 * stands. The check asks for a lossless round trip through both writers once a file reads without
 * problems. Unedited lines are kept between calls, one set for each writer, and edits go to a
 * copy.
 */
#include "table_text_fuzzing.h"

#include "fuzz_support.h"
#include "table_records.h"
#include "table_writers.h"

#include <algorithm>
#include <map>

namespace mordwick {

namespace {

std::vector<RecordBytes> madeUpRecords()
{
    std::vector<RecordBytes> records(kRecordCount);
    // The sum wraps to a byte. Without record / 9, records 256 apart would be alike, since 256 *
    // 31 wraps to 0.
    for (std::size_t record = 0; record < records.size(); ++record)
        for (std::size_t byte = 0; byte < kRecordSize; ++byte)
            records[record][byte] = static_cast<std::uint8_t>(record * 31 + byte * 7 + record / 9);
    return records;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // The piece after the last line feed is kept even when empty, so there is at least one line
    // and joining restores the text.
    lines.push_back(text.substr(begin));
    return lines;
}

const std::vector<std::string>& noNames()
{
    static const std::vector<std::string> names(kRecordCount);
    return names;
}

}

std::string tableFileOf(std::string_view input, TableWriter write)
{
    if (input.empty() || input.front() != '\xFF')
        return std::string(input);
    // Made once for each writer: the edits are what each input changes.
    static std::map<TableWriter, std::vector<std::string>> written;
    auto& made = written[write];
    if (made.empty())
        made = splitLines(write(madeUpRecords(), noNames()));
    std::vector<std::string> lines = made;
    const auto byte = [&](std::size_t at) { return std::size_t{static_cast<unsigned char>(input[at])}; };
    std::size_t at = 1;
    while (at + 6 <= input.size()) {
        std::string& line = lines[(byte(at) | byte(at + 1) << 8) % lines.size()];
        // The + 1 allows an edit at the line's end and keeps the modulo defined for an empty line.
        const std::size_t where = (byte(at + 2) | byte(at + 3) << 8) % (line.size() + 1);
        const std::size_t takenOut = std::min(byte(at + 4), line.size() - where);
        const std::size_t putIn = std::min(byte(at + 5), input.size() - at - 6);
        line.replace(where, takenOut, input.substr(at + 6, putIn));
        at += 6 + putIn;
    }
    std::string file;
    for (std::size_t line = 0; line < lines.size(); ++line)
        file += (line == 0 ? "" : "\n") + lines[line];
    return file;
}

void checkTableRead(const std::string& file)
{
    const RecordsRead read = readRecords(file);
    require(read.problems.told().size() <= TableProblems::kMostTold, "at most the first few problems are told");
    for (const std::string& problem : read.problems.told())
        require(!problem.empty() && problem.find('\n') == std::string::npos, "a problem is one line");
    if (!read.problems.empty())
        return;
    require(read.records.size() == kRecordCount, "a table read without problems has every record");
    for (const TableWriter write : {&tsvTable, &jsonTable}) {
        const RecordsRead again = readRecords(write(read.records, noNames()));
        require(again.problems.empty() && again.records == read.records, "what is read writes and reads back the same");
    }
}

}
