#include "json_table_reader.h"

#include "table_columns.h"
#include "text_encodings.h"
#include "text_forms.h"

#include <vector>

namespace mordwick {

namespace {

// Where the JSON cannot be read on from, and why.
struct JsonSyntaxError {
    std::size_t at;
    std::string what;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The line and column of offsets into a text, each counted on from the one asked before.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    // Lines end at LF, CR LF or a lone CR, as in TSV; a column counts bytes, from 1.
    std::size_t lineOf(std::size_t offset)
    {
        countTo(offset);
        return line_;
    }
    std::string placeOf(std::size_t offset)
    {
        countTo(offset);
        return "line " + std::to_string(line_) + ", column " + std::to_string(offset - lineStart_ + 1);
    }

private:
    void countTo(std::size_t offset)
    {
        if (offset < counted_)
            *this = LineCounter(text_);
        for (; counted_ < offset; ++counted_) {
            const char c = text_[counted_];
            if (c == '\n' || (c == '\r' && (counted_ + 1 == text_.size() || text_[counted_ + 1] != '\n'))) {
                ++line_;
                lineStart_ = counted_ + 1;
            }
        }
    }

    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

// A JSON text read as a table in one pass, each record passed on as it ends. Values nested in a
// record's values are only followed to their end, so that any nesting takes a bit of memory for
// each level and no more.
class JsonTableReader {
public:
    JsonTableReader(std::string_view text, TableProblems& problems, const RowTaker& takeRow)
        : text_(text), lines_(text), problems_(problems), takeRow_(takeRow)
    {
    }

    TableReading read();

private:
    TableReading readRoot();
    bool readRecords();
    void readRecord(const std::string& place);
    TableCell cellValue();

    // The text has no NUL, so that one stands for its end.
    char next() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c);
    void expect(char c, const char* wanted);
    [[noreturn]] void unexpected(const char* wanted) const;
    void skipBlanks();
    std::string key();
    std::string string();
    void appendEscape(std::string& text);
    std::string_view number();
    void skipDigits();
    bool skipWord(std::string_view word);
    void skipValue();
    void skipScalar();

    std::string_view text_;
    std::size_t at_ = 0;
    LineCounter lines_;
    TableProblems& problems_;
    const RowTaker& takeRow_;
};

TableReading JsonTableReader::read()
{
    try {
        return readRoot();
    } catch (const JsonSyntaxError& error) {
        problems_.add(lines_.placeOf(error.at) + ": " + error.what);
        return {};
    }
}

TableReading JsonTableReader::readRoot()
{
    skipBlanks();
    expect('{', "\"{\"");
    bool recordsGiven = false;
    bool recordsRead = false;
    skipBlanks();
    if (!take('}')) {
        do {
            skipBlanks();
            const std::string place = lines_.placeOf(at_);
            const std::string name = key();
            skipBlanks();
            if (name != "records") {
                problems_.add(place + ": " + quoted(name) + " is no key of a table: its root object holds \"records\" alone");
                skipValue();
            } else if (recordsGiven) {
                problems_.add(place + ": the key \"records\" stands there twice");
                skipValue();
            } else if (next() != '[') {
                recordsGiven = true;
                problems_.add(lines_.placeOf(at_) + ": \"records\" holds no array");
                skipValue();
            } else {
                recordsGiven = true;
                if (!readRecords())
                    return {};
                recordsRead = true;
            }
            if (problems_.tooMany()) {
                problems_.stopReadingAt(place);
                return {};
            }
            skipBlanks();
        } while (take(','));
        expect('}', "\",\" or \"}\"");
    }
    skipBlanks();
    if (at_ < text_.size())
        unexpected("the end of the file, after the root object's");
    if (!recordsGiven)
        problems_.add("line 1: the root object has no key \"records\", the array of the records");
    return {recordsRead, {}};
}

// The array of the records, at its "["; false when too many problems stopped it.
bool JsonTableReader::readRecords()
{
    ++at_;
    skipBlanks();
    if (take(']'))
        return true;
    for (std::size_t index = 1;; ++index) {
        skipBlanks();
        const std::string place =
            "line " + std::to_string(lines_.lineOf(at_)) + " (record " + std::to_string(index) + " of the array)";
        if (next() == '{') {
            readRecord(place);
        } else {
            problems_.add(place + ": not an object");
            skipValue();
        }
        if (problems_.tooMany()) {
            problems_.stopReadingAt(place);
            return false;
        }
        skipBlanks();
        if (!take(',')) {
            expect(']', "\",\" or \"]\"");
            return true;
        }
    }
}

// A record's object, at its "{"; passed on unless too many problems stop it.
void JsonTableReader::readRecord(const std::string& place)
{
    TableRow row{place, std::vector<std::optional<TableCell>>(tableColumns().size())};
    ++at_;
    skipBlanks();
    if (!take('}')) {
        do {
            skipBlanks();
            const std::string name = key();
            TableCell cell = cellValue();
            const auto column = columnNamed(name);
            if (!column)
                problems_.add(place + ": " + quoted(name) + " is not a column of the table");
            else if (row.cells[*column])
                problems_.add(place + ": the key " + name + " stands there twice");
            else
                row.cells[*column] = std::move(cell);
            if (problems_.tooMany())
                return;
            skipBlanks();
        } while (take(','));
        expect('}', "\",\" or \"}\"");
    }
    takeRow_(row);
}

TableCell JsonTableReader::cellValue()
{
    skipBlanks();
    const char first = next();
    if (first == '"')
        return {string(), 0, CellValue::Text};
    if (first == '-' || isDigit(first))
        return {std::string(number()), 0, CellValue::Number};
    const std::size_t start = at_;
    skipValue();
    if (first == '{')
        return {"an object", 0, CellValue::Other};
    if (first == '[')
        return {"an array", 0, CellValue::Other};
    return {std::string(text_.substr(start, at_ - start)), 0, CellValue::Other};
}

bool JsonTableReader::take(char c)
{
    if (next() != c)
        return false;
    ++at_;
    return true;
}

void JsonTableReader::expect(char c, const char* wanted)
{
    if (!take(c))
        unexpected(wanted);
}

void JsonTableReader::unexpected(const char* wanted) const
{
    if (at_ == text_.size())
        throw JsonSyntaxError{at_, std::string("the file ends where ") + wanted + " should stand"};
    // The whole of a character of more than one byte, so that the message stays UTF-8.
    std::size_t end = at_ + 1;
    if (static_cast<unsigned char>(text_[at_]) >= 0xC0)
        while (end < text_.size() && end < at_ + 4 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
    throw JsonSyntaxError{at_, quoted(text_.substr(at_, end - at_)) + " stands where " + wanted + " should"};
}

void JsonTableReader::skipBlanks()
{
    while (next() == ' ' || next() == '\t' || next() == '\n' || next() == '\r')
        ++at_;
}

// A key and the colon after it.
std::string JsonTableReader::key()
{
    if (next() != '"')
        unexpected("a key in quotes");
    std::string name = string();
    skipBlanks();
    expect(':', "\":\"");
    return name;
}

// At a quote: the string's text with its escapes decoded. A control character in it is taken as
// it stands, as Qt's reader takes one.
std::string JsonTableReader::string()
{
    const std::size_t start = at_++;
    std::string text;
    while (true) {
        const std::size_t stop = text_.find_first_of("\"\\", at_);
        if (stop == std::string_view::npos)
            throw JsonSyntaxError{start, "no quote closes the string that starts here"};
        text.append(text_.substr(at_, stop - at_));
        at_ = stop;
        if (take('"'))
            return text;
        appendEscape(text);
    }
}

// At a backslash. A run of \u escapes is read as UTF-16, so that a surrogate pair gives one
// character and a lone surrogate U+FFFD.
void JsonTableReader::appendEscape(std::string& text)
{
    static constexpr std::string_view kEscapes = "\"\\/bfnrt";
    static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
    const std::size_t escape = at_++;
    if (const std::size_t found = kEscapes.find(next()); found != std::string_view::npos) {
        text += kMeant[found];
        ++at_;
        return;
    }
    at_ = escape;
    std::string units;
    while (text_.substr(at_, 2) == "\\u") {
        int unit = 0;
        for (std::size_t digit = 0; digit < 4; ++digit) {
            const int value = at_ + 2 + digit < text_.size() ? hexDigitValue(text_[at_ + 2 + digit]) : -1;
            if (value < 0)
                throw JsonSyntaxError{at_, quoted(text_.substr(at_, 6)) + " is no escape of JSON"};
            unit = unit << 4 | value;
        }
        units += static_cast<char>(unit >> 8);
        units += static_cast<char>(unit & 0xFF);
        at_ += 6;
    }
    if (units.empty())
        throw JsonSyntaxError{at_, quoted(text_.substr(at_, 2)) + " is no escape of JSON"};
    text += utf16ToUtf8(units, ByteOrder::BigEndian);
}

// A number as JSON writes one: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::string_view JsonTableReader::number()
{
    const std::size_t start = at_;
    take('-');
    if (!take('0'))
        skipDigits();
    if (take('.'))
        skipDigits();
    if (take('e') || take('E')) {
        if (!take('+'))
            take('-');
        skipDigits();
    }
    return text_.substr(start, at_ - start);
}

// One digit or more.
void JsonTableReader::skipDigits()
{
    if (!isDigit(next()))
        unexpected("a digit");
    while (isDigit(next()))
        ++at_;
}

bool JsonTableReader::skipWord(std::string_view word)
{
    if (!text_.substr(at_).starts_with(word))
        return false;
    at_ += word.size();
    return true;
}

void JsonTableReader::skipValue()
{
    // For each object and array open around the place read, innermost last, whether it is an object.
    std::vector<bool> inObject;
    while (true) {
        skipBlanks();
        const char first = next();
        if (first == '{' || first == '[') {
            ++at_;
            skipBlanks();
            if (!take(first == '{' ? '}' : ']')) {
                inObject.push_back(first == '{');
                if (inObject.back())
                    key();
                continue;
            }
        } else {
            skipScalar();
        }
        // Past a value: the objects and arrays that end after it.
        while (true) {
            if (inObject.empty())
                return;
            skipBlanks();
            if (take(',')) {
                skipBlanks();
                if (inObject.back())
                    key();
                break;
            }
            if (inObject.back())
                expect('}', "\",\" or \"}\"");
            else
                expect(']', "\",\" or \"]\"");
            inObject.pop_back();
        }
    }
}

void JsonTableReader::skipScalar()
{
    const char first = next();
    if (first == '"')
        string();
    else if (first == '-' || isDigit(first))
        number();
    else if (!skipWord("true") && !skipWord("false") && !skipWord("null"))
        unexpected("a value");
}

}

TableReading readJsonRows(std::string_view text, TableProblems& problems, const RowTaker& takeRow)
{
    return JsonTableReader(text, problems, takeRow).read();
}

}
