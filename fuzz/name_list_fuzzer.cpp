// The sprite-name list: any contents give the file's lines without their line ends, as UTF-8 and
// the same as Qt's decoders make of them, at most kMaxNameLines of them, or one error that says
// why; never a crash. A file larger than kMaxNameListBytes is refused whatever it holds.
//
// Input: the file's contents; or, when it starts with the byte 0xFF, three bytes of file length
// (up to a little past the byte bound) and then bytes repeated to that length, so that a small
// input can make a list past either bound.
#include "fuzz_support.h"

#include "name_list.h"
#include "rom_error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

using namespace mordwick;

namespace {

constexpr std::int64_t kLengths = kMaxNameListBytes + 1024;

std::string fileContents(std::string_view input)
{
    if (input.size() < 4 || input[0] != '\xFF')
        return std::string(input);
    const auto byte = [&](std::size_t at) { return std::int64_t{static_cast<unsigned char>(input[at])}; };
    const auto length = static_cast<std::size_t>((byte(1) + (byte(2) << 8) + (byte(3) << 16)) % kLengths);
    std::string contents(input.substr(4));
    while (!contents.empty() && contents.size() < length)
        contents += contents;
    contents.resize(std::min(contents.size(), length));
    return contents;
}

// The file as Qt reads it: UTF-16 after a byte-order mark (a lone surrogate, which Qt keeps, made
// U+FFFD, as is an odd last byte, which Qt drops when it is all there is; a second mark is a
// character of the text), else one character per byte, so that each line's bytes can be decoded
// on their own.
struct ReferenceText {
    QString text;
    bool utf16;
};

ReferenceText referenceText(const QByteArray& content)
{
    if (!content.startsWith("\xFF\xFE") && !content.startsWith("\xFE\xFF"))
        return {QString::fromLatin1(content), false};
    QStringDecoder decoder(content.startsWith("\xFF") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QByteArray units = content.sliced(2);
    QString text = decoder(units.first(units.size() / 2 * 2));
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        else if (text[at].isSurrogate())
            text[at] = QChar::ReplacementCharacter;
    }
    if (units.size() % 2 != 0)
        text += QChar::ReplacementCharacter;
    return {text, true};
}

// The pieces between line ends (CR LF, LF or a lone CR), without the empty piece after a final
// line end nor an empty last line before it; each 8-bit line UTF-8 if it is valid UTF-8, else
// Latin-1. Two lines past kMaxNameLines, with more to come, are enough to know that the list is
// too long whatever its end.
std::vector<std::string> referenceLines(const std::string& content)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const ReferenceText reference = referenceText(QByteArray::fromStdString(content));
    constexpr auto enough = static_cast<qsizetype>(kMaxNameLines) + 2;
    QStringList pieces;
    qsizetype begin = 0;
    auto ends = lineEnd.globalMatch(reference.text);
    while (ends.hasNext() && pieces.size() < enough) {
        const QRegularExpressionMatch end = ends.next();
        pieces << reference.text.sliced(begin, end.capturedStart() - begin);
        begin = end.capturedEnd();
    }
    if (!ends.hasNext()) {
        pieces << reference.text.sliced(begin);
        for (int dropped = 0; dropped < 2 && !pieces.isEmpty() && pieces.back().isEmpty(); ++dropped)
            pieces.removeLast();
    }
    std::vector<std::string> lines;
    for (const QString& piece : pieces) {
        const QByteArray bytes = reference.utf16 ? piece.toUtf8() : piece.toLatin1();
        lines.push_back((bytes.isValidUtf8() ? bytes : QString::fromLatin1(bytes).toUtf8()).toStdString());
    }
    return lines;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile file("outside.txt");
    const std::string content = fileContents(std::string_view(reinterpret_cast<const char*>(data), size));
    file.clear(0);
    file.writeAt(0, content);

    const std::vector<std::string> expected = referenceLines(content);
    const bool withinBounds = static_cast<std::int64_t>(content.size()) <= kMaxNameListBytes
                              && expected.size() <= kMaxNameLines;
    std::vector<std::string> lines;
    try {
        lines = readNameList(file.path());
    } catch (const RomError& error) {
        const std::string_view reason = error.what();
        require(!withinBounds, "a list within the bounds is read");
        require(!reason.empty() && reason.find('\n') == std::string_view::npos, "a refusal gives one line of reason");
        return 0;
    }
    require(withinBounds, "a list beyond the bounds is refused");
    require(std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return QByteArray::fromStdString(line).isValidUtf8(); }),
            "every line is UTF-8");
    require(lines == expected, "the list holds the file's lines without their line ends, decoded as Qt decodes them");
    return 0;
}
