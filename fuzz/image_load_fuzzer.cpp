// File > Load on an image of any length and contents: a load either refuses the image with a
// sentence that names it, or gives every record the key of its offset and the name of the sprite
// number in its bytes, and keeps a handle that reads those bytes.
//
// Input: three bytes of file length (modulo a little more than the table needs), then the bytes
// that fill the record table, repeated to its end; the rest of the image is zero.
#include "fuzz_support.h"

#include "record_table.h"
#include "image_load.h"

#include <QString>
#include <QStringList>

#include <charconv>

using namespace mordwick;

namespace {

constexpr std::int64_t kLengths = kTableEnd + std::int64_t{2} * kRecordSize;
constexpr std::uint32_t kNamedSprites = 927; // a heading and sprites 0 to 926: all 928 lines

// The name list names sprite s "Sprite s".
struct Files {
    Files()
    {
        std::string content = "Sprite names\r\n";
        for (std::uint32_t sprite = 0; sprite < kNamedSprites; ++sprite) {
            content += "Sprite " + std::to_string(sprite) + "\r\n";
            spriteNames << QStringLiteral("Sprite %1").arg(sprite);
        }
        names.writeAt(0, content);
    }
    QString expectedName(std::uint32_t spriteNumber) const
    {
        return spriteNumber < kNamedSprites ? spriteNames[spriteNumber] : QString();
    }

    ScratchFile names{"outside.txt"};
    ScratchFile image{"game.smc"};
    QStringList spriteNames;
};

// An upper-case hex key read back with from_chars, which takes no sign or prefix.
bool isKeyOf(const std::string& key, std::int64_t offset)
{
    std::int64_t value = -1;
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, value, 16);
    return error == std::errc{} && stop == end && value == offset && key.find_first_of("abcdef") == std::string::npos;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Files files;
    if (size < 3)
        return -1; // no length: not worth keeping
    const std::int64_t length = (data[0] + (std::int64_t{data[1]} << 8) + (std::int64_t{data[2]} << 16)) % kLengths;
    const std::string_view fill(reinterpret_cast<const char*>(data) + 3, size - 3);

    // Offset o of the table holds fill[o % fill size]; all zero without a fill.
    std::string table(static_cast<std::size_t>(kTableEnd - kTableStart), '\0');
    for (std::size_t at = 0; !fill.empty() && at < table.size(); ++at)
        table[at] = fill[at % fill.size()];
    files.image.clear(length);
    if (length > kTableStart)
        files.image.writeAt(kTableStart,
                            std::string_view(table).substr(0, static_cast<std::size_t>(length - kTableStart)));

    const QString path = QString::fromStdString(files.image.path());
    const LoadResult result = loadImage(path, QString::fromStdString(files.names.path()));
    if (length < kTableEnd) {
        require(!result.loaded, "an image too short for the table is refused");
        require(result.error.startsWith(QStringLiteral("Cannot load ") + path + QStringLiteral(": "))
                    && result.error.endsWith(QLatin1Char('.')) && !result.error.contains(QLatin1Char('\n')),
                "a refusal is one sentence that names the image");
        return 0;
    }
    require(result.loaded.has_value(), "an image that holds the table is loaded");
    const OpenImage& store = result.loaded->image;
    require(store.offsetKeys.size() == std::size_t{kRecordCount} && result.loaded->entries.size() == kRecordCount,
            "every record has a key and an entry");
    for (int record = 0; record < kRecordCount; ++record) {
        const std::int64_t start = kTableStart + std::int64_t{kRecordSize} * record;
        const std::string& key = store.offsetKeys[static_cast<std::size_t>(record)];
        require(isKeyOf(key, start), "a record's key is its offset in upper-case hex");
        const auto low = static_cast<std::uint8_t>(table[static_cast<std::size_t>(start - kTableStart + 1)]);
        const auto high = static_cast<std::uint8_t>(table[static_cast<std::size_t>(start - kTableStart + 2)]);
        require(result.loaded->entries[record] == files.expectedName(low + 256u * high),
                "a record's entry names the sprite number in its bytes 1 and 2");
        require(store.reader.readByteAt(byteOffset(start, RecordByte::SpriteLow)) == low,
                "the loaded image reads the record's bytes");
    }
    return 0;
}
