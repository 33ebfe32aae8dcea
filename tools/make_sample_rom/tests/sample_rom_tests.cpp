/*
 * Checks the sample image in three stages: the bytes buildSampleImage returns, the file
 * writeFileAtomically makes of them, and the finished tool run as a separate process. The image is
 * built once and then only read, so the record checks, the file checks and the tool check all
 * compare against the same bytes. Expected values are mostly written out as numbers instead of
 * taken from the generator's constants, so a changed constant fails here.
 */
#include "atomic_write.h"
#include "record_table.h"
#include "rom_error.h"
#include "sample_rom.h"
#include "text_forms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

using namespace mordwick;

namespace {

static_assert(kSampleImageSize == 1048576);
// Checked when compiling: the generator copies records and title to these offsets without a bounds
// check of its own.
static_assert(static_cast<std::int64_t>(kSampleImageSize) >= kTableEnd, "the image holds the whole table");
static_assert(kSampleTitleOffset + static_cast<std::int64_t>(kSampleTitle.size()) <= kTableStart,
              "the title lies before the table");

// Takes the byte's position within its record; neither the record nor the byte is checked against
// the table's range.
std::uint8_t recordByte(const std::vector<std::uint8_t>& image, int record, int byte)
{
    return image[static_cast<std::size_t>(recordStart(record) + byte)];
}

// Joins the two bytes with the low one first: 926 is stored as 0x9E and 0x03, and 158 + 3 * 256
// gives 926 again.
int spriteNumber(const std::vector<std::uint8_t>& image, int record)
{
    return recordByte(image, record, RecordByte::SpriteLow) | (recordByte(image, record, RecordByte::SpriteHigh) << 8);
}

QByteArray asBytes(const std::vector<std::uint8_t>& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// image.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before them
// all. A slot whose name ends in _data is not a test: it supplies the rows for the test of the
// same name.
class SampleRomTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void imageHoldsTheWholeTable();
    void everyRecordIsValid();
    void allTypesAndDirectionsOccur();
    void spriteNumbersSpanTheNameList();
    void unshownBytesHoldTellingValues();
    void shownFieldsVary_data();
    void shownFieldsVary();
    void fillerIsNotBlankAndSparesTheTable();
    void imageIsTheSameEveryTime();

    void writeReplacesAnExistingFile();
    void writeIntoMissingFolderFailsAndCreatesNothing();

    void toolWritesTheImageAndNamesIt();
    void toolRefusesBadArguments_data();
    void toolRefusesBadArguments();

private:
    // Filled by initTestCase; the tests must leave it unchanged, since later ones rely on it.
    std::vector<std::uint8_t> image_;
};

void SampleRomTests::initTestCase()
{
    image_ = buildSampleImage();
}

void SampleRomTests::imageHoldsTheWholeTable()
{
    QCOMPARE(image_.size(), kSampleImageSize);
}

void SampleRomTests::everyRecordIsValid()
{
    const std::set<int> directions(kDirectionCodes.begin(), kDirectionCodes.end());
    for (int record = 0; record < kRecordCount; ++record) {
        const int type = recordByte(image_, record, RecordByte::Type);
        const int direction = recordByte(image_, record, RecordByte::Direction);
        const int sprite = spriteNumber(image_, record);
        // Names the record in the failure text, as the loop alone would not tell which one was
        // wrong.
        const QByteArray where = "record " + QByteArray::number(record);
        QVERIFY2(type >= 1 && type <= 3, where + " type " + QByteArray::number(type));
        QVERIFY2(directions.count(direction) == 1, where + " direction " + QByteArray::number(direction));
        QVERIFY2(sprite >= 0 && sprite <= 926, where + " sprite " + QByteArray::number(sprite));
    }
}

void SampleRomTests::allTypesAndDirectionsOccur()
{
    std::set<int> types;
    std::set<int> directions;
    for (int record = 0; record < kRecordCount; ++record) {
        types.insert(recordByte(image_, record, RecordByte::Type));
        directions.insert(recordByte(image_, record, RecordByte::Direction));
    }
    QCOMPARE(types, (std::set<int>{1, 2, 3}));
    // The codes are written out here, while everyRecordIsValid takes them from kDirectionCodes, so
    // a change to that table is caught by this line.
    QCOMPARE(directions, (std::set<int>{0, 2, 4, 6}));
}

void SampleRomTests::spriteNumbersSpanTheNameList()
{
    QCOMPARE(spriteNumber(image_, 0), 0);
    // The generator computes record * 926 / (kRecordCount - 1), which reaches 926 exactly at the
    // last record. This holds only while that record's index does not leave 3 when divided by 4,
    // as those records get a hashed number instead.
    QCOMPARE(spriteNumber(image_, kRecordCount - 1), 926);

    std::set<int> sprites;
    for (int record = 0; record < kRecordCount; ++record)
        sprites.insert(spriteNumber(image_, record));
    // Spread across the range, and some sprites used by several records.
    QVERIFY2(sprites.size() > 600, QByteArray::number(static_cast<qulonglong>(sprites.size())));
    // Fewer distinct numbers than records means that at least one number is used twice.
    QVERIFY(sprites.size() < std::size_t{kRecordCount});
    const auto highByteSet = std::count_if(sprites.begin(), sprites.end(), [](int s) { return s > 255; });
    // Of the numbers 0 to 926, 671 lie above 255 and need the high byte; more than 400 of them
    // must occur.
    QVERIFY(highByteSet > 400);
}

void SampleRomTests::unshownBytesHoldTellingValues()
{
    for (int record = 0; record < kRecordCount; ++record) {
        QCOMPARE(recordByte(image_, record, 5), std::uint8_t{0xA5});
        QCOMPARE(recordByte(image_, record, 8), std::uint8_t{0x5A});
        QCOMPARE(recordByte(image_, record, 12), std::uint8_t{0xC3});
    }
}

// Each row gives a field's first byte within the record, its width in bytes and the fewest
// distinct values it must take. A one-byte field has only 256 possible values, so its limit has to
// stay below that.
void SampleRomTests::shownFieldsVary_data()
{
    QTest::addColumn<int>("firstByte");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("atLeast");

    QTest::newRow("move number") << RecordByte::MoveNumber << 1 << 100;
    QTest::newRow("event flag") << RecordByte::EventFlagFirst << 2 << 1000;
    QTest::newRow("text pointer") << RecordByte::TextPointerLow << 3 << 1500;
    QTest::newRow("item number") << RecordByte::ItemNumber << 1 << 150;
    // The limit is low for three bytes because many records leave these bytes 0: the generator
    // fills all three only for type 2, and just the first for some others.
    QTest::newRow("other item data") << RecordByte::OtherItemDataFirst << 3 << 300;
}

void SampleRomTests::shownFieldsVary()
{
    QFETCH(int, firstByte);
    QFETCH(int, width);
    QFETCH(int, atLeast);

    std::set<std::uint32_t> values;
    for (int record = 0; record < kRecordCount; ++record) {
        std::uint32_t value = 0;
        // The first byte is the lowest: an event flag stored as 0x34, 0x12 counts as 0x1234.
        for (int k = 0; k < width; ++k)
            value |= std::uint32_t{recordByte(image_, record, firstByte + k)} << (8 * k);
        values.insert(value);
    }
    QVERIFY2(values.size() >= static_cast<std::size_t>(atLeast),
             QByteArray::number(static_cast<qulonglong>(values.size())) + " distinct values");
}

void SampleRomTests::fillerIsNotBlankAndSparesTheTable()
{
    // A blank area would give a single value; more than 200 of the 256 possible ones shows that
    // the filler varies on both sides of the table.
    std::set<std::uint8_t> before(image_.begin(), image_.begin() + kTableStart);
    std::set<std::uint8_t> after(image_.begin() + kTableEnd, image_.end());
    QVERIFY(before.size() > 200);
    QVERIFY(after.size() > 200);

    // The title is copied over the filler, so finding it whole also shows that nothing written
    // later covers it.
    const std::string title(image_.begin() + kSampleTitleOffset,
                            image_.begin() + kSampleTitleOffset + static_cast<std::int64_t>(kSampleTitle.size()));
    QCOMPARE(title, std::string(kSampleTitle));
}

void SampleRomTests::imageIsTheSameEveryTime()
{
    QVERIFY(buildSampleImage() == image_);
}

void SampleRomTests::writeReplacesAnExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.smc"));
    {
        // The inner block closes the file before the write, which on Windows could not replace it
        // while it is open.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the 1048576 bytes of the image, so a write into the old file that did not
        // shorten it would leave a tail and fail the comparison.
        old.write(QByteArray(2000000, 'x'));
    }

    try {
        writeFileAtomically(path.toStdString(), image_);
    } catch (const RomError& e) {
        QFAIL(e.what());
    }

    QCOMPARE(readAll(path), asBytes(image_));
    // The target is the only file left, so the temporary one is gone too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sample.smc")});
}

void SampleRomTests::writeIntoMissingFolderFailsAndCreatesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The temporary file would lie in the same missing folder, so the write fails at its first
    // step, before there is anything to remove.
    const QString path = dir.filePath(QStringLiteral("missing/sample.smc"));

    QVERIFY_THROWS_EXCEPTION(RomError, writeFileAtomically(path.toStdString(), image_));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void SampleRomTests::toolWritesTheImageAndNamesIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.smc"));

    QProcess tool;
    tool.start(QStringLiteral(MAKE_SAMPLE_ROM), {path});
    // Waits without a time limit; it also returns false when the program could not be started.
    QVERIFY(tool.waitForFinished(-1));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    // Trimming drops the line end, which differs between systems. The tool prints its argument's
    // bytes unchanged, hence the local 8-bit form.
    QCOMPARE(tool.readAllStandardOutput().trimmed(), path.toLocal8Bit());
    QVERIFY(tool.readAllStandardError().isEmpty());
    QCOMPARE(readAll(path), asBytes(image_));
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
}

void SampleRomTests::toolRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("no path") << QStringList{} << QByteArray("usage");
    // One empty argument, unlike the row above: the count is right and the tool's check for an
    // empty path has to catch it.
    QTest::newRow("empty path") << QStringList{QString()} << QByteArray("usage");
    QTest::newRow("two paths") << QStringList{QStringLiteral("a.smc"), QStringLiteral("b.smc")} << QByteArray("usage");
    QTest::newRow("missing folder") << QStringList{QStringLiteral("missing/game.smc")}
                                    << QByteArray("cannot be created");
}

void SampleRomTests::toolRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    // The relative paths of the rows resolve inside this empty folder, so a file made by mistake
    // would show up in the last check.
    tool.setWorkingDirectory(dir.path());
    tool.start(QStringLiteral(MAKE_SAMPLE_ROM), arguments);
    QVERIFY(tool.waitForFinished(-1));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    const QByteArray error = tool.readAllStandardError();
    QVERIFY2(error.contains(reason), error);
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The tests need no window, so a core application is enough. The moc file is included because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(SampleRomTests)
#include "sample_rom_tests.moc"
