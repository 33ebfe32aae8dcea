/*
 * Turns history headers and entries into checksummed JSON lines and back. Writing builds the text
 * by hand in a fixed member order and seals it with a CRC-32. Reading goes two ways: factsOfLine
 * picks number, kind and named entries off the front without a JSON parser, while parseHeader and
 * parseEntry go through a whole Qt object. Both ways test the checksum first and return nothing
 * for a line that they refuse. The order that entryLine writes and the prefixes that factsOfLine
 * expects must change together.
 */
#include "history_lines.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <zlib.h>

#include <array>
#include <charconv>

namespace mordwick {

namespace {

constexpr std::string_view kCheckKey = ",\"check\":\"";
// ,"check":"xxxxxxxx"}
constexpr std::size_t kCheckLength = kCheckKey.size() + 8 + 2;

// In the order of EntryKind, since kindName and kindNamed cast between index and enum: Undo is 2,
// and so is "undo". The names are also stored in the files, so renaming one makes existing lines
// unreadable.
constexpr std::array<std::string_view, 5> kKindNames{"change", "outside", "undo", "redo", "failed"};

std::string_view kindName(EntryKind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<EntryKind> kindNamed(std::string_view name)
{
    for (std::size_t at = 0; at < kKindNames.size(); ++at)
        if (kKindNames[at] == name)
            return static_cast<EntryKind>(at);
    return std::nullopt;
}

// Eight digits, zero-padded, so that the checksum's place can be counted from the line's end: a
// CRC of 0x1a2b gives 00001a2b. The ninth char of the array is for the terminating NUL.
std::string crcOf(std::string_view text)
{
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    std::array<char, 9> hex{};
    std::snprintf(hex.data(), hex.size(), "%08lx", static_cast<unsigned long>(crc));
    return {hex.data(), 8};
}

// body is an object still without its closing brace. The CRC is worked out before the append
// changes body, so it covers just the bytes ahead of the check key, as checksumHolds expects.
std::string sealed(std::string body)
{
    body += std::string(kCheckKey) + crcOf(body) + "\"}\n";
    return body;
}

std::string hexOf(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Empty text gives an empty vector, not a failure, so callers check the length themselves.
std::optional<std::vector<std::uint8_t>> bytesOfHex(const QString& hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    const QByteArray latin = hex.toLatin1();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(latin.size() / 2));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char* pair = latin.constData() + 2 * at;
        const auto [end, error] = std::from_chars(pair, pair + 2, bytes[at], 16);
        // from_chars stops without an error at the first character that is no digit, so "4g" reads
        // as 4 with end one character short; the test of end refuses it.
        if (error != std::errc() || end != pair + 2)
            return std::nullopt;
    }
    return bytes;
}

// A JSON string of text, which is taken as UTF-8 (what is not becomes U+FFFD).
std::string quoted(const std::string& text)
{
    const QByteArray utf8 = QString::fromUtf8(text).toUtf8();
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 7> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", byte);
            out += escape.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string numbersOf(const std::vector<int>& numbers)
{
    std::string out = "[";
    for (std::size_t at = 0; at < numbers.size(); ++at)
        out += (at == 0 ? "" : ",") + std::to_string(numbers[at]);
    return out + "]";
}

// The line as a JSON object, once its checksum holds.
std::optional<QJsonObject> objectOf(std::string_view line)
{
    if (!checksumHolds(line))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

bool isWholeNumber(const QJsonValue& value)
{
    // toInteger gives 0 for a fraction, so 1.5 is compared with 0 and refused; a missing member is
    // no double at all.
    return value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger());
}

// Reads a decimal number at the front of text, moving past it.
std::optional<int> takeNumber(std::string_view& text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Zero, negative numbers and those too large for an int are refused, and text then stays where
    // it was.
    if (error != std::errc() || number < 1)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

bool takePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

}

// An unchanged byte ends a run, as only changed ones are kept. A run at offset 100 with before 01
// 02 03 and after 09 02 07 gives two: 01 to 09 at 100, and 03 to 07 at 102.
std::vector<ChangeRun> writtenRuns(const ChangeSet& set)
{
    std::vector<ChangeRun> runs;
    for (const ChangeRun& run : set.runs()) {
        bool open = false;
        for (std::size_t byte = 0; byte < run.size(); ++byte) {
            if (run.before[byte] == run.after[byte]) {
                open = false;
                continue;
            }
            if (!open)
                runs.push_back({run.offset + static_cast<std::int64_t>(byte), {}, {}});
            open = true;
            runs.back().before.push_back(run.before[byte]);
            runs.back().after.push_back(run.after[byte]);
        }
    }
    return runs;
}

std::string headerLine(const HistoryHeader& header)
{
    return sealed("{\"format\":\"" + std::string(kHistoryFormat) + "\",\"version\":" + std::to_string(kHistoryVersion)
                  + ",\"began\":" + quoted(header.began) + ",\"imageSize\":" + std::to_string(header.imageSize)
                  + ",\"imageSha256\":\"" + header.imageSha256 + "\",\"tableStart\":" + std::to_string(header.tableStart)
                  + ",\"table\":\"" + hexOf(header.table) + "\"");
}

// Number, kind and "of" come first because factsOfLine reads them by position. "of" is left out
// when empty, and a Failed entry ends after its reason.
std::string entryLine(const Entry& entry)
{
    std::string line = "{\"entry\":" + std::to_string(entry.number) + ",\"kind\":\"" + std::string(kindName(entry.kind)) + "\"";
    if (!entry.of.empty())
        line += ",\"of\":" + numbersOf(entry.of);
    line += ",\"when\":" + quoted(entry.when);
    if (entry.kind == EntryKind::Failed)
        return sealed(line + ",\"reason\":" + quoted(entry.label));
    line += ",\"label\":" + quoted(entry.label) + ",\"runs\":[";
    for (std::size_t at = 0; at < entry.runs.size(); ++at) {
        const ChangeRun& run = entry.runs[at];
        line += (at == 0 ? "[" : ",[") + std::to_string(run.offset) + ",\"" + hexOf(run.before) + "\",\"" + hexOf(run.after) + "\"]";
    }
    return sealed(line + "],\"tableBefore\":\"" + entry.tableBefore + "\",\"tableAfter\":\"" + entry.tableAfter + "\"");
}

bool checksumHolds(std::string_view line)
{
    if (line.size() < kCheckLength + 1 || !line.ends_with("\"}"))
        return false;
    // The check part is 20 characters long, so a 50-byte line has its key at 30, its digits at 40
    // to 47 and the closing quote and brace at 48 and 49. The size test above asks for at least
    // one byte before it.
    const std::size_t check = line.size() - kCheckLength;
    return line.substr(check, kCheckKey.size()) == kCheckKey
        && line.substr(check + kCheckKey.size(), 8) == crcOf(line.substr(0, check));
}

// Eats the line from the front, one prefix at a time. With number 7, a line starting
// {"entry":7,"kind":"undo","of":[6,5] gives Undo and 6, 5; what follows the list is covered by the
// checksum but not parsed.
std::optional<EntryFacts> factsOfLine(std::string_view line, int number)
{
    if (!checksumHolds(line) || !takePrefix(line, "{\"entry\":") || takeNumber(line) != number
        || !takePrefix(line, ",\"kind\":\""))
        return std::nullopt;
    const auto quote = line.find('"');
    const auto kind = quote == std::string_view::npos ? std::nullopt : kindNamed(line.substr(0, quote));
    if (!kind)
        return std::nullopt;
    line.remove_prefix(quote + 1);
    EntryFacts facts{*kind, {}};
    const bool takesOthers = *kind == EntryKind::Undo || *kind == EntryKind::Redo || *kind == EntryKind::Failed;
    // Undo, Redo and Failed must have "of", Change and Outside must not; a mismatch either way
    // refuses the line. An empty list is refused too, as takeNumber finds no number in it.
    if (takesOthers != takePrefix(line, ",\"of\":["))
        return std::nullopt;
    while (takesOthers) {
        const auto other = takeNumber(line);
        // An entry can name only entries before it.
        if (!other || *other >= number)
            return std::nullopt;
        facts.of.push_back(*other);
        if (takePrefix(line, "]"))
            break;
        if (!takePrefix(line, ","))
            return std::nullopt;
    }
    return facts;
}

std::optional<HistoryHeader> parseHeader(std::string_view line)
{
    const auto object = objectOf(line);
    if (!object || object->value("format").toString() != QLatin1String(kHistoryFormat)
        || object->value("version").toInteger() != kHistoryVersion || !isWholeNumber(object->value("imageSize")))
        return std::nullopt;
    const std::int64_t tableStart = object->value("tableStart").toInteger();
    // Only the two offsets where a table can start are taken, and below only its exact size, so a
    // header that passes holds a full table at a known place.
    if (tableStart != kTableStart && tableStart != kCopierHeaderSize + kTableStart)
        return std::nullopt;
    auto table = bytesOfHex(object->value("table").toString());
    if (!table || table->size() != kTableBytes)
        return std::nullopt;
    return HistoryHeader{object->value("began").toString().toStdString(), object->value("imageSize").toInteger(),
                         object->value("imageSha256").toString().toStdString(), std::move(*table), tableStart};
}

std::optional<Entry> parseEntry(std::string_view line)
{
    const auto object = objectOf(line);
    const auto kind = object ? kindNamed(object->value("kind").toString().toStdString()) : std::nullopt;
    if (!kind || !isWholeNumber(object->value("entry")))
        return std::nullopt;
    Entry entry;
    entry.number = static_cast<int>(object->value("entry").toInteger());
    entry.kind = *kind;
    for (const auto& other : object->value("of").toArray())
        entry.of.push_back(static_cast<int>(other.toInteger()));
    entry.when = object->value("when").toString().toStdString();
    if (entry.kind == EntryKind::Failed) {
        entry.label = object->value("reason").toString().toStdString();
        return entry;
    }
    entry.label = object->value("label").toString().toStdString();
    for (const auto& value : object->value("runs").toArray()) {
        const QJsonArray run = value.toArray();
        const auto before = bytesOfHex(run.at(1).toString());
        const auto after = bytesOfHex(run.at(2).toString());
        // at() past the end of the array gives an undefined value, whose text is empty, so a run
        // with too few members gets as far as this test and is refused here.
        if (run.size() != 3 || !isWholeNumber(run.at(0)) || run.at(0).toInteger() < 0 || !before || !after
            || before->size() != after->size() || before->empty())
            return std::nullopt;
        entry.runs.push_back({run.at(0).toInteger(), *before, *after});
    }
    entry.tableBefore = object->value("tableBefore").toString().toStdString();
    entry.tableAfter = object->value("tableAfter").toString().toStdString();
    return entry;
}

std::string sha256Of(std::span<const std::uint8_t> bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(view, QCryptographicHash::Sha256).toHex().toStdString();
}

std::string utcNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

}
