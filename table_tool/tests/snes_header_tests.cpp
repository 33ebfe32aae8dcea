// The internal header found at its three places, the copier header told by size, and the checksum
// computed as SNES tools compute it.
#include "snes_header.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace mordwick;

using Bytes = std::vector<std::uint8_t>;
// Data tables pass their values through Qt's meta-type system, so the column types that Qt does
// not supply itself are declared to it.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::optional<RomLayout>)

namespace {

// A qint64 so that products such as 2 * kMebibyte have the type of the table columns they are
// streamed into.
constexpr qint64 kMebibyte = 0x100000;

// The header fields that the tests vary; writeHeader puts them at their places within the header.
struct HeaderBytes {
    const char* title;
    std::uint8_t mapMode;
    std::uint16_t checksum;
    // When false, the checksum is written in the complement's place as well, so the pair does not
    // add up to 0xFFFF.
    bool validComplement;
    std::uint16_t resetVector;
};

// Writes only the listed fields and leaves the other bytes as they are, so it can add a second
// header or rewrite one. The image must reach at least 0x3E bytes past offset, and a title has
// room for 21 characters.
void writeHeader(Bytes& rom, std::int64_t offset, const HeaderBytes& header)
{
    const auto at = static_cast<std::size_t>(offset);
    // The title field is first filled with spaces, so that a short title is padded and nothing of
    // an earlier one remains.
    std::fill_n(rom.begin() + static_cast<std::ptrdiff_t>(at), 21, ' ');
    std::copy(header.title, header.title + std::strlen(header.title), rom.begin() + static_cast<std::ptrdiff_t>(at));
    rom[at + 0x15] = header.mapMode;
    // The ~ works on an int, so the cast brings the result back to 16 bits: 0x1234 gives 0xEDCB.
    const auto complement = static_cast<std::uint16_t>(header.validComplement ? ~header.checksum : header.checksum);
    // The complement stands before the checksum, and both are stored low byte first.
    rom[at + 0x1C] = static_cast<std::uint8_t>(complement);
    rom[at + 0x1D] = static_cast<std::uint8_t>(complement >> 8);
    rom[at + 0x1E] = static_cast<std::uint8_t>(header.checksum);
    rom[at + 0x1F] = static_cast<std::uint8_t>(header.checksum >> 8);
    rom[at + 0x3C] = static_cast<std::uint8_t>(header.resetVector);
    rom[at + 0x3D] = static_cast<std::uint8_t>(header.resetVector >> 8);
}

// All bytes outside the header are zero, so the other places hold nothing that looks like a
// header.
Bytes romWithHeader(std::int64_t size, std::int64_t offset, const HeaderBytes& header)
{
    Bytes rom(static_cast<std::size_t>(size), 0);
    writeHeader(rom, offset, header);
    return rom;
}

}

class SnesHeaderTests : public QObject {
    Q_OBJECT

private slots:
    void internalHeaderFound_data();
    void internalHeaderFound();
    void headerFields();
    void mapModeNames_data();
    void mapModeNames();
    void checksumMirrorsTheTail_data();
    void checksumMirrorsTheTail();
    void writtenChecksumHolds_data();
    void writtenChecksumHolds();
};

// The rows pair an image with the layout expected from it; an empty optional means that no header
// may be found.
void SnesHeaderTests::internalHeaderFound_data()
{
    QTest::addColumn<Bytes>("rom");
    QTest::addColumn<std::optional<RomLayout>>("layout");
    const HeaderBytes lo{"LO GAME", 0x20, 0x1234, true, 0x8000};
    const HeaderBytes hi{"HI GAME", 0x31, 0x4321, true, 0xC000};
    QTest::newRow("LoROM") << romWithHeader(kMebibyte, 0x7FC0, lo) << std::optional(RomLayout::LoRom);
    QTest::newRow("fast HiROM") << romWithHeader(kMebibyte, 0xFFC0, hi) << std::optional(RomLayout::HiRom);
    // This place lies beyond 4 MiB, so the image has to be larger than that.
    QTest::newRow("ExHiROM")
        << romWithHeader(6 * kMebibyte, 0x40FFC0, {"EX GAME", 0x35, 1, true, 0x8000}) << std::optional(RomLayout::ExHiRom);
    // Both places hold a title, a map mode and a reset vector. Only the broken pair at the first
    // place sets them apart, so taking the first plausible header would fail this row.
    Bytes both = romWithHeader(kMebibyte, 0x7FC0, {"LO GAME", 0x20, 0x1234, false, 0x8000});
    writeHeader(both, 0xFFC0, hi);
    QTest::newRow("HiROM beside a LoROM header whose checksum pair is broken") << both << std::optional(RomLayout::HiRom);
    // Map mode, checksum, complement and reset vector are all zero here, which leaves the title as
    // the only sign of a header.
    QTest::newRow("a title alone, as the sample image has")
        << romWithHeader(kMebibyte, 0xFFC0, {"MORDWICK SAMPLE", 0, 0, false, 0}) << std::optional(RomLayout::HiRom);
    QTest::newRow("all zero") << Bytes(kMebibyte, 0) << std::optional<RomLayout>();
    // One byte short of 0x8000, where the 64 bytes of a header at 0x7FC0 would end. The image is
    // all spaces, so its content does not decide the row.
    QTest::newRow("shorter than the first place") << Bytes(0x7FFF, 0x20) << std::optional<RomLayout>();
}

void SnesHeaderTests::internalHeaderFound()
{
    QFETCH(Bytes, rom);
    QFETCH(std::optional<RomLayout>, layout);
    const auto header = findInternalHeader(rom);
    // Comparing presence first makes it sure that layout holds a value when it is dereferenced
    // below.
    QCOMPARE(header.has_value(), layout.has_value());
    if (header)
        QCOMPARE(header->layout, *layout);
}

void SnesHeaderTests::headerFields()
{
    Bytes rom = romWithHeader(kMebibyte, 0x7FC0, {"A GAME", 0x30, 0xBEEF, true, 0x8000});
    // Replaces the A of GAME with a control character, which the title has to show as a question
    // mark. The padding spaces must be gone from the title as well.
    rom[0x7FC0 + 3] = 0x01;
    const auto header = findInternalHeader(rom);
    QVERIFY(header);
    QCOMPARE(header->offset, std::int64_t{0x7FC0});
    QCOMPARE(header->title, std::string("A G?ME"));
    QCOMPARE(header->mapMode, std::uint8_t{0x30});
    QCOMPARE(header->checksum, std::uint16_t{0xBEEF});
    // The complement of 0xBEEF: the two add up to 0xFFFF.
    QCOMPARE(header->complement, std::uint16_t{0x4110});
    // The header's offset 0x7FC0 plus 0x1C.
    QCOMPARE(header->complementOffset(), std::int64_t{0x7FDC});
}

// The map modes are ints in the table and are cast to a byte in the test. Modes without a name
// must give an empty string, also where they are close to known ones, such as 24.
void SnesHeaderTests::mapModeNames_data()
{
    QTest::addColumn<int>("mapMode");
    QTest::addColumn<QString>("name");
    QTest::newRow("20") << 0x20 << "LoROM";
    QTest::newRow("21") << 0x21 << "HiROM";
    QTest::newRow("23") << 0x23 << "LoROM (SA-1)";
    QTest::newRow("30") << 0x30 << "fast LoROM";
    QTest::newRow("31") << 0x31 << "fast HiROM";
    QTest::newRow("35") << 0x35 << "fast ExHiROM";
    QTest::newRow("00, none") << 0x00 << "";
    QTest::newRow("24, none") << 0x24 << "";
    QTest::newRow("41, none") << 0x41 << "";
}

void SnesHeaderTests::mapModeNames()
{
    QFETCH(int, mapMode);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(mapModeName(static_cast<std::uint8_t>(mapMode))), name);
}

// An image is split into its largest power of two and a rest, and the rest is repeated until it is
// as large as the first part.
void SnesHeaderTests::checksumMirrorsTheTail_data()
{
    // One byte of 1 in an image of zeros counts as often as mirroring repeats its part.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("checksum");
    QTest::newRow("2 MiB: once") << 2 * kMebibyte << kMebibyte << 1;
    QTest::newRow("3 MiB, in the first 2: once") << 3 * kMebibyte << kMebibyte << 1;
    QTest::newRow("3 MiB, in the last 1: twice") << 3 * kMebibyte << 2 * kMebibyte << 2;
    // The last half MiB is repeated four times to fill 2 MiB.
    QTest::newRow("2.5 MiB, in the last half: four times") << 5 * kMebibyte / 2 << 2 * kMebibyte + 5 << 4;
    // The rest of 0.75 MiB is itself split: its last quarter is doubled to match the half, which
    // makes 1 MiB, and that is doubled to 2. The half thus counts twice and the quarter 2 * 2 = 4
    // times.
    QTest::newRow("2.75 MiB, in its next half: twice") << 11 * kMebibyte / 4 << 2 * kMebibyte << 2;
    QTest::newRow("2.75 MiB, in its last quarter: four times") << 11 * kMebibyte / 4 << 11 * kMebibyte / 4 - 1 << 4;
    QTest::newRow("6 MiB, in the last 2: twice") << 6 * kMebibyte << 5 * kMebibyte << 2;
}

// Only one byte is not zero, so the sum is the number of times that byte is counted.
void SnesHeaderTests::checksumMirrorsTheTail()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(int, checksum);
    Bytes rom(static_cast<std::size_t>(size), 0);
    rom[static_cast<std::size_t>(offset)] = 1;
    QCOMPARE(int{computedChecksum(rom, std::nullopt)}, checksum);
}

void SnesHeaderTests::writtenChecksumHolds_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("mapMode");
    QTest::newRow("LoROM, 1 MiB") << kMebibyte << qint64{0x7FC0} << 0x20;
    QTest::newRow("HiROM, 3 MiB") << 3 * kMebibyte << qint64{0xFFC0} << 0x21;
    // The header lies in the last 2 MiB, which count twice, so its checksum bytes enter the sum
    // twice as well.
    QTest::newRow("ExHiROM, 6 MiB, the header in the mirrored part") << 6 * kMebibyte << qint64{0x40FFC0} << 0x25;
}

void SnesHeaderTests::writtenChecksumHolds()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(int, mapMode);
    Bytes rom(static_cast<std::size_t>(size));
    // Fills the whole image with varied bytes, so the sum depends on far more than the header; i /
    // 977 keeps the pattern from simply repeating every 256 bytes.
    for (std::size_t i = 0; i < rom.size(); ++i)
        rom[i] = static_cast<std::uint8_t>(i * 31 + i / 977);
    // Starts with a broken pair, so the checksum has to be computed without relying on what those
    // four bytes hold.
    writeHeader(rom, offset, {"GAME", static_cast<std::uint8_t>(mapMode), 0x5555, false, 0x8000});
    const auto header = findInternalHeader(rom);
    QVERIFY(header);
    QCOMPARE(header->offset, offset);
    const std::uint16_t checksum = computedChecksum(rom, header);
    // Only the pair changes. A byte and its complement add up to 255, so a valid pair adds 2 * 255
    // = 510 whatever the checksum is, and writing it does not upset the sum it states.
    writeHeader(rom, offset, {"GAME", static_cast<std::uint8_t>(mapMode), checksum, true, 0x8000});
    // The bytes as they now stand sum to what they say, and the result is the same as before.
    QCOMPARE(computedChecksum(rom, std::nullopt), checksum);
    QCOMPARE(computedChecksum(rom, findInternalHeader(rom)), checksum);
}

// No GUI is needed here either, and the moc file below belongs to the test class declared above.
QTEST_GUILESS_MAIN(SnesHeaderTests)
#include "snes_header_tests.moc"
