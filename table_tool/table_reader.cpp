/*
 * Brings a table file's bytes to UTF-8 text, then picks the JSON or the TSV reader, which passes
 * the rows to takeRow. Decoding comes first, so that the NUL check and the choice of form look at
 * characters and not at UTF-16 bytes. The other functions word a cell and its place for messages.
 */
#include "table_reader.h"

#include "json_table_reader.h"
#include "text_encodings.h"
#include "tsv_table_reader.h"

namespace mordwick {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}

std::string shownText(std::string_view text)
{
    constexpr std::size_t kLongestShown = 40;
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Control characters as escapes, so that a message stays one line.
    std::string shown;
    for (const char c : text.substr(0, kLongestShown)) {
        // Where char is signed, a byte of 0x80 or more would be negative, pass for a control
        // character and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            // The byte 0x0A has the halves 0 and 10, which gives \x0A.
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return text.size() > kLongestShown ? shown + "..." : shown;
}

std::string quoted(std::string_view text)
{
    return "\"" + shownText(text) + "\"";
}

std::string placeOfCell(const TableRow& row, const TableCell& cell, const std::string& columnName)
{
    if (cell.cellInLine == 0)
        return row.place + ", " + columnName;
    return row.place + ", column " + std::to_string(cell.cellInLine) + " (" + columnName + ")";
}

TableReading readTableRows(std::string_view bytes, TableProblems& problems, const RowTaker& takeRow)
{
    std::string decoded;
    std::string_view text = bytes;
    if (const auto order = utf16ByteOrder(bytes)) {
        decoded = utf16ToUtf8(bytes.substr(2), *order);
        // text now points into decoded, which is declared outside this branch so that it lasts
        // until the reader is done.
        text = decoded;
    } else if (text.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    // As UTF-16 without its mark, or UTF-32, has them: what would be read then is no table.
    if (text.find('\0') != std::string_view::npos) {
        problems.add("the file holds NUL characters, which no table does: a table is UTF-8 text, or UTF-16 that starts "
                     "with a byte-order mark");
        // toTheEnd stays false, so readRecords does not go on to report the records as missing.
        return {};
    }
    if (text.empty()) {
        problems.add("the file is empty");
        return {};
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone has no first character and goes to the TSV reader.
    if (first != std::string_view::npos && text[first] == '{')
        return readJsonRows(text, problems, takeRow);
    return readTsvRows(text, problems, takeRow);
}

}
