// IPS and BPS patches of a whole image, checked byte for byte against hand-made patches from the
// formats' descriptions and applied by the patchers in patch_appliers, written from them too.
#include "bps_patch.h"
#include "ips_patch.h"
#include "patch_appliers.h"
#include "rom_error.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace mordwick;

using Bytes = std::vector<std::uint8_t>;
// Makes Bytes known to Qt's meta-type system, through which addColumn and QFETCH pass the values
// of a data table.
Q_DECLARE_METATYPE(Bytes)

namespace {

// The bytes 45 4F 46 are "EOF" in ASCII. A record with this offset would be read as the end of the
// patch, so a writer has to start its record elsewhere.
constexpr std::int64_t kEofOffset = 0x454F46;

// Takes ints so that rows can list plain numbers without a cast for each; only the low eight bits
// of a value are kept.
Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Takes the left side by value and appends to it, so a chain such as start + record + end leaves
// its named operands unchanged.
Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The terminating zero is not copied, so the marks "PATCH" and "EOF" come out as five and three
// bytes.
Bytes textBytes(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// A clean image and an edited one: the clean bytes with changes at offsets, resized first.
struct Edit {
    Bytes clean;
    Bytes edited;
};

// The changes are applied after the resize, so their offsets must lie below editedSize. Bytes
// added by growing are zero unless a change sets them.
Edit editOf(std::size_t size, std::size_t editedSize, std::initializer_list<std::pair<std::int64_t, int>> changes)
{
    Edit edit;
    edit.clean.resize(size);
    // Gives values from 0 to 250 and no two equal neighbours: 0, 7, 14, and at i = 36, 252 % 251 =
    // 1. A change to 0xFF therefore always differs from the clean byte.
    for (std::size_t i = 0; i < size; ++i)
        edit.clean[i] = static_cast<std::uint8_t>(i * 7 % 251);
    edit.edited = edit.clean;
    edit.edited.resize(editedSize, 0);
    for (const auto& [offset, value] : changes)
        edit.edited[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
    return edit;
}

// Random images of random sizes, with random stretches changed; mt19937's output is the same with
// every standard library, so the seed names the edits.
std::vector<Edit> randomEdits(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Edit> edits;
    for (int round = 0; round < 40; ++round) {
        const auto size = std::uniform_int_distribution<std::size_t>(0, 200000)(random);
        // Every fourth round draws a size of its own for the edited image, so that growing and
        // cutting are covered; the others keep the clean size.
        const auto editedSize = round % 4 == 0 ? std::uniform_int_distribution<std::size_t>(0, 200000)(random) : size;
        Edit edit = editOf(size, editedSize, {});
        const int stretches = std::uniform_int_distribution<int>(0, 30)(random);
        // An edited image of no bytes gets no stretches: editedSize - 1 would wrap around to the
        // largest size_t.
        for (int s = 0; s < stretches && editedSize > 0; ++s) {
            const auto start = std::uniform_int_distribution<std::size_t>(0, editedSize - 1)(random);
            // Up to 70000 bytes, more than the 65535 that the two-byte length of one IPS record
            // can hold, so some stretches can need several records.
            const auto length = std::uniform_int_distribution<std::size_t>(1, 70000)(random);
            // A stretch that would pass the end of the image is cut off there.
            for (std::size_t i = start; i < std::min(editedSize, start + length); ++i)
                edit.edited[i] = static_cast<std::uint8_t>(random());
        }
        edits.push_back(std::move(edit));
    }
    return edits;
}

}

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table first,
// and its namesake then runs once for each row.
class PatchTests : public QObject {
    Q_OBJECT

private slots:
    void ipsPatches_data();
    void ipsPatches();
    void ipsRecordsAroundTheEofOffset_data();
    void ipsRecordsAroundTheEofOffset();
    void ipsRefusesImagesPastItsReach();
    void patchesAtIpsReach_data();
    void patchesAtIpsReach();
    void ipsAppliedGivesTheEditedImage();
    void bpsNumbers_data();
    void bpsNumbers();
    void bpsPatchByHand();
    void bpsAppliedGivesTheTargetImage();
    void bpsChecksumsAreZlibsCrc32();
};

// The expected patches are written out byte by byte: a three-byte offset, a two-byte length, then
// the data. They fix the writer's exact choices, not just a patch that happens to work.
void PatchTests::ipsPatches_data()
{
    QTest::addColumn<Bytes>("clean");
    QTest::addColumn<Bytes>("edited");
    QTest::addColumn<Bytes>("patch");
    const Bytes start = textBytes("PATCH");
    const Bytes end = textBytes("EOF");
    const Bytes ten = bytesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto changed = [&](std::initializer_list<std::pair<int, int>> changes) {
        Bytes bytes = ten;
        for (const auto& [at, value] : changes)
            bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
        return bytes;
    };
    QTest::newRow("the same image") << ten << ten << start + end;
    QTest::newRow("the first byte") << ten << changed({{0, 0xAA}}) << start + bytesOf({0, 0, 0, 0, 1, 0xAA}) + end;
    QTest::newRow("the last byte")
        << ten << changed({{9, 0xAA}}) << start + bytesOf({0, 0, 9, 0, 1, 0xAA}) + end;
    // Offsets 1 and 7 have five unchanged bytes between them. A second record would cost five
    // bytes as well, three for its offset and two for its length, and on this tie one record is
    // expected.
    QTest::newRow("two changes five bytes apart, one record")
        << ten << changed({{1, 0xAA}, {7, 0xBB}}) << start + bytesOf({0, 0, 1, 0, 7, 0xAA, 2, 3, 4, 5, 6, 0xBB}) + end;
    // With six unchanged bytes between them, a second record costs less than carrying those bytes
    // along.
    QTest::newRow("two changes six bytes apart, two records")
        << ten << changed({{1, 0xAA}, {8, 0xBB}})
        << start + bytesOf({0, 0, 1, 0, 1, 0xAA}) + bytesOf({0, 0, 8, 0, 1, 0xBB}) + end;
    // The new zeros must be written, since only a record makes the patched file longer. They are
    // expected as plain data: a run would take eight bytes where this record takes seven.
    QTest::newRow("the edited image longer, its new bytes zero too")
        << ten << ten + bytesOf({0, 0}) << start + bytesOf({0, 0, 10, 0, 2, 0, 0}) + end;
    QTest::newRow("the edited image shorter: the length to cut to after EOF")
        << ten << Bytes(ten.begin(), ten.begin() + 8) << start + end + bytesOf({0, 0, 8});
    // A length of 0 is still written. The patcher tells a cut by the presence of the three bytes,
    // not by their value.
    QTest::newRow("cut to nothing") << ten << Bytes{} << start + end + bytesOf({0, 0, 0});
}

// Compares the patch with the hand-made one and then applies it, so a mistake in the expected
// bytes of a row shows up too.
void PatchTests::ipsPatches()
{
    QFETCH(Bytes, clean);
    QFETCH(Bytes, edited);
    QFETCH(Bytes, patch);
    const Bytes made = makeIpsPatch(clean, edited);
    QCOMPARE(made, patch);
    const IpsApplied applied = applyIps(clean, made);
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QCOMPARE(applied.result, edited);
}

void PatchTests::ipsRecordsAroundTheEofOffset_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<std::int64_t>("firstRecordAt");
    QTest::addColumn<std::int64_t>("firstRecordLength");
    constexpr std::size_t large = 0x500000;
    // The byte before the change is unchanged but goes into the record, which moves its start off
    // the EOF offset and makes its length 2.
    QTest::newRow("a change at the EOF offset starts a byte earlier")
        << editOf(large, large, {{kEofOffset, 0xAA}}) << kEofOffset - 1 << std::int64_t{2};
    QTest::newRow("a change just before it is a record of its own")
        << editOf(large, large, {{kEofOffset - 1, 0xAA}}) << kEofOffset - 1 << std::int64_t{1};
    QTest::newRow("a change just after it")
        << editOf(large, large, {{kEofOffset + 1, 0xAA}}) << kEofOffset + 1 << std::int64_t{1};
    // The clean image ends right at the EOF offset. The record takes in the last old byte along
    // with the three new ones, which gives a length of 4.
    QTest::newRow("new bytes from the EOF offset on")
        << editOf(kEofOffset, kEofOffset + 3, {{kEofOffset, 1}}) << kEofOffset - 1 << std::int64_t{4};
    // Flipping every bit changes each byte of the stretch, 0xFFFF + 10 in all. A full first record
    // of 0xFFFF bytes ends just before the EOF offset, where the rest would naturally begin.
    Edit longRun = editOf(large, large, {});
    for (std::int64_t at = kEofOffset - 0xFFFF; at < kEofOffset + 10; ++at)
        longRun.edited[static_cast<std::size_t>(at)] ^= 0xFF;
    QTest::newRow("a long run whose second record would start there")
        << longRun << kEofOffset - 0xFFFF << std::int64_t{0xFFFF};
}

void PatchTests::ipsRecordsAroundTheEofOffset()
{
    QFETCH(Edit, edit);
    QFETCH(std::int64_t, firstRecordAt);
    QFETCH(std::int64_t, firstRecordLength);
    // If a record did start at the EOF offset, the patcher would take it for the end marker, and
    // the bytes after it would lead to an error or a wrong image.
    const IpsApplied applied = applyIps(edit.clean, makeIpsPatch(edit.clean, edit.edited));
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QVERIFY(applied.result == edit.edited);
    // Has to come before front(), which is undefined on an empty vector.
    QVERIFY(!applied.records.empty());
    QCOMPARE(applied.records.front().offset, firstRecordAt);
    QCOMPARE(applied.records.front().length, firstRecordLength);
    for (const IpsRecord& record : applied.records)
        QVERIFY(record.offset != kEofOffset);
}

// Tests both sides of the limit: an image of exactly kIpsMaxSize bytes is made and applies, and
// one byte more throws RomError.
void PatchTests::ipsRefusesImagesPastItsReach()
{
    const Bytes clean(16, 0);
    const IpsApplied applied = applyIps(clean, makeIpsPatch(clean, Bytes(kIpsMaxSize, 1)));
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QVERIFY(applied.result == Bytes(kIpsMaxSize, 1));
    QVERIFY_THROWS_EXCEPTION(RomError, makeIpsPatch(clean, Bytes(kIpsMaxSize + 1, 1)));
}

// Each row holds the exact text of the refusal, or an empty string where an IPS patch is possible.
// The limit concerns what the patch must express, an offset or a length to cut to, not the size of
// the images alone.
void PatchTests::patchesAtIpsReach_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("ipsRefusal"); // empty: an IPS patch is made and applies
    constexpr auto reach = static_cast<std::size_t>(kIpsMaxSize);
    const QString noCut = "it is 16777216 bytes, shorter than the clean image, and IPS's 3-byte length to cut to holds at "
                          "most 16777215; a BPS patch has no such limit";
    const auto pastReach = [](const char* offset) {
        return QString("it changes the byte at %1, past FFFFFF, where IPS's 3-byte offsets end; a BPS patch has no such "
                       "limit").arg(offset);
    };
    // The length to cut to would be 0x1000000, which needs a fourth byte; one less, as in the next
    // row, is FFFFFF and fits.
    QTest::newRow("16 MiB cut from more: no length to cut to holds it") << editOf(reach + 16, reach, {}) << noCut;
    QTest::newRow("a byte less cut from more: FFFFFF holds it") << editOf(reach + 16, reach - 1, {}) << QString();
    QTest::newRow("a change at FFFFFF, the last offset") << editOf(reach, reach, {{kIpsMaxSize - 1, 0xFF}}) << QString();
    QTest::newRow("a change at 1000000, past the last offset")
        << editOf(reach + 16, reach + 16, {{kIpsMaxSize, 0xFF}}) << pastReach("1000000");
    // The new byte is zero, yet it counts as a change because the clean image has no byte there.
    QTest::newRow("a new byte at 1000000") << editOf(reach, reach + 1, {}) << pastReach("1000000");
    QTest::newRow("changes on both sides of the reach: the first past it named")
        << editOf(reach + 16, reach + 16, {{kIpsMaxSize - 2, 0xFF}, {kIpsMaxSize + 1, 0xFF}}) << pastReach("1000001");
    // Both images are larger than the reach but equally long, so no cut is needed, and the only
    // changed offset fits in three bytes.
    QTest::newRow("a larger image changed within the reach") << editOf(reach + 16, reach + 16, {{0x10, 0xFF}}) << QString();
}

void PatchTests::patchesAtIpsReach()
{
    QFETCH(Edit, edit);
    QFETCH(QString, ipsRefusal);
    Bytes ips;
    QString refused;
    // The refusal is kept as text and compared after the try, so a refusal that is missing fails
    // the row just as an unexpected one does.
    try {
        ips = makeIpsPatch(edit.clean, edit.edited);
    } catch (const RomError& error) {
        refused = QString::fromUtf8(error.what());
    }
    QCOMPARE(refused, ipsRefusal);
    if (refused.isEmpty()) {
        const IpsApplied applied = applyIps(edit.clean, ips);
        QVERIFY2(applied.error.empty(), applied.error.c_str());
        QVERIFY(applied.result == edit.edited);
    }
    // BPS numbers have no bound: every one of these is a patch.
    const BpsApplied applied = applyBps(edit.clean, makeBpsPatch(edit.clean, edit.edited));
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QVERIFY(applied.result == edit.edited);
}

// Covers what the hand-made rows do not: many records, long stretches and changed sizes, each
// judged by the image that comes out.
void PatchTests::ipsAppliedGivesTheEditedImage()
{
    for (const Edit& edit : randomEdits(27)) {
        const IpsApplied applied = applyIps(edit.clean, makeIpsPatch(edit.clean, edit.edited));
        QVERIFY2(applied.error.empty(), applied.error.c_str());
        QVERIFY(applied.result == edit.edited);
        // A length of 0 in the patch means a run, so a record that writes nothing could only be a
        // run with a count of 0.
        for (const IpsRecord& record : applied.records)
            QVERIFY(record.length >= 1 && record.length <= 0xFFFF);
    }
}

// The rows sit on the borders where an encoding gets a byte longer. Two bytes start at 128 rather
// than repeat the values of one, and end at 127 + 128 + 127 * 128 = 16511.
void PatchTests::bpsNumbers_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<Bytes>("encoded");
    QTest::newRow("0") << quint64{0} << bytesOf({0x80});
    QTest::newRow("1") << quint64{1} << bytesOf({0x81});
    QTest::newRow("127, the most in one byte") << quint64{127} << bytesOf({0xFF});
    QTest::newRow("128, the least in two") << quint64{128} << bytesOf({0x00, 0x80});
    QTest::newRow("255") << quint64{255} << bytesOf({0x7F, 0x80});
    QTest::newRow("16511, the most in two") << quint64{16511} << bytesOf({0x7F, 0xFF});
    QTest::newRow("16512, the least in three") << quint64{16512} << bytesOf({0x00, 0x00, 0x80});
}

void PatchTests::bpsNumbers()
{
    QFETCH(quint64, value);
    QFETCH(Bytes, encoded);
    Bytes made;
    appendBpsNumber(made, value);
    QCOMPARE(made, encoded);
    std::size_t at = 0;
    // An empty optional equals no value, so a number cut short fails here as well.
    QVERIFY(readBpsNumber(made, at) == value);
    // The reader has to stop right after the number, as the next field of a patch is read from
    // there.
    QCOMPARE(at, made.size());
}

void PatchTests::bpsPatchByHand()
{
    const Bytes source = bytesOf({1, 2, 3, 4, 5});
    const Bytes target = bytesOf({1, 2, 9, 4, 5, 6});
    // The source's size 5, the target's size 6 and no metadata, each a one-byte number with its
    // high bit set.
    Bytes expected = textBytes("BPS1") + bytesOf({0x85, 0x86, 0x80});
    // SourceRead 2: (2 - 1) << 2 | 0; TargetRead 1 of 9: 0 << 2 | 1; SourceRead 2; TargetRead 1 of 6.
    expected = expected + bytesOf({0x84, 0x81, 9, 0x84, 0x81, 6});
    // Low byte first, the order in which the patcher reads the CRC32s.
    const auto appendCrc = [](Bytes& bytes, std::uint32_t crc) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    appendCrc(expected, crc32Of(source));
    appendCrc(expected, crc32Of(target));
    // Must come last: this CRC32 covers the patch so far, with the two CRC32s just appended.
    appendCrc(expected, crc32Of(expected));
    const Bytes made = makeBpsPatch(source, target);
    QCOMPARE(made, expected);
    const BpsApplied applied = applyBps(source, made);
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QCOMPARE(applied.result, target);
}

void PatchTests::bpsAppliedGivesTheTargetImage()
{
    for (const Edit& edit : randomEdits(28)) {
        const BpsApplied applied = applyBps(edit.clean, makeBpsPatch(edit.clean, edit.edited));
        QVERIFY2(applied.error.empty(), applied.error.c_str());
        QVERIFY(applied.result == edit.edited);
    }
    // Two single changes far apart in 5 MiB, one of them on the very last byte. The EOF offset has
    // no special meaning in BPS.
    const Edit large = editOf(0x500000, 0x500000, {{kEofOffset, 0xAA}, {0x4FFFFF, 0xBB}});
    const BpsApplied applied = applyBps(large.clean, makeBpsPatch(large.clean, large.edited));
    QVERIFY2(applied.error.empty(), applied.error.c_str());
    QVERIFY(applied.result == large.edited);
    // Applied to another source, a patcher refuses it by the source's checksum.
    Bytes other = large.clean;
    // One flipped bit keeps the size the same, so only the checksum can tell this source from the
    // right one.
    other[0] ^= 1;
    QCOMPARE(applyBps(other, makeBpsPatch(large.clean, large.edited)).error, "the source's CRC32 is not the one in the patch");
}

void PatchTests::bpsChecksumsAreZlibsCrc32()
{
    // The check value of the CRC-32 that zlib, PNG and BPS use.
    QCOMPARE(crc32Of(textBytes("123456789")), 0xCBF43926U);
    // An empty image is a valid source or target, so its checksum has to be defined too.
    QCOMPARE(crc32Of(Bytes{}), 0U);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(PatchTests)
#include "patch_tests.moc"
