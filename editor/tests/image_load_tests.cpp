/*
 * Checks loadImage against real files on disk: what it returns for a whole image with a usable
 * name list, and which error it gives when one of the two cannot be used. LoadInputs puts both
 * files in place, the test passes their paths to loadImage, and the result is compared with the
 * expected entries, offset keys or message. Open descriptors are counted too, because a failed
 * load must leave both files closed while a good one keeps only the image open. A change made
 * through rom() reaches loadImage only after another save().
 */
#include "image_load.h"

#include "record_table.h"
#include "rom_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace mordwick;

namespace {

enum class Image { Whole, Missing, Folder, OneByteShort };
enum class NameList { Usual, Missing, Folder, OverLong };

// A ROM image and a name list as one row of a table asks for them, in temporary folders.
class LoadInputs {
public:
    // One byte under kTableEnd is the longest image that still cannot hold the whole table; 0
    // leaves the fixture at a size that loads.
    LoadInputs(Image image, NameList names) : rom_(image == Image::OneByteShort ? kTableEnd - 1 : 0)
    {
        QVERIFY(namesDir_.isValid());
        if (image == Image::Whole || image == Image::OneByteShort)
            rom_.save();
        // For Missing, rom_ has not been saved, so path() names a file that does not exist.
        romPath_ = image == Image::Folder ? rom_.folder() : rom_.path();
        namesPath_ = namesDir_.filePath(QStringLiteral("outside.txt"));
        // 928 lines are the heading and Name 0 to Name 926; 929 is the shortest list that is
        // refused for its length.
        if (names == NameList::Usual)
            setNameList(numberedNameList(928));
        if (names == NameList::OverLong)
            setNameList(numberedNameList(929));
        if (names == NameList::Folder)
            QVERIFY(QDir(namesDir_.path()).mkdir(QStringLiteral("outside.txt")));
    }

    RomFixture& rom() { return rom_; }
    QString romPath() const { return romPath_; }
    QString namesPath() const { return namesPath_; }
    void setNameList(const QByteArray& content) const { writeNameList(namesDir_.path(), content); }

private:
    RomFixture rom_;
    // The folder is deleted with this object, so namesPath() is of use only while the LoadInputs
    // lives.
    QTemporaryDir namesDir_;
    QString romPath_;
    QString namesPath_;
};

class ImageLoadTests : public QObject {
    Q_OBJECT

private slots:
    void failuresLoadNothing_data();
    void failuresLoadNothing();
    void wholeImageGivesEveryRecordAndKey();
    void nameListVariants_data();
    void nameListVariants();
    void nameListEncoding_data();
    void nameListEncoding();
};

void ImageLoadTests::failuresLoadNothing_data()
{
    QTest::addColumn<Image>("image");
    QTest::addColumn<NameList>("names");
    QTest::addColumn<QString>("error"); // {rom} and {names} stand for the two paths

    // The two sizes are filled in here, but {rom} has to wait until the test has made its
    // temporary folder.
    const QString tooShort = QStringLiteral("Cannot load {rom}: it is too short to hold the sprite record table "
                                            "(%1 bytes; at least %2 are needed).")
                                 .arg(kTableEnd - 1)
                                 .arg(kTableEnd);
    QTest::newRow("image missing") << Image::Missing << NameList::Usual
                                   << "Cannot load {rom}: it cannot be opened: No such file or directory.";
    QTest::newRow("image is a folder") << Image::Folder << NameList::Usual
                                       << "Cannot load {rom}: it is not a regular file.";
    QTest::newRow("image one byte short of the table") << Image::OneByteShort << NameList::Usual << tooShort;
    QTest::newRow("name list missing")
        << Image::Whole << NameList::Missing
        << "Cannot load {rom}: the sprite name list {names} cannot be used: it is missing from the program's folder.";
    QTest::newRow("name list is a folder")
        << Image::Whole << NameList::Folder
        << "Cannot load {rom}: the sprite name list {names} cannot be used: it is not a regular file.";
    QTest::newRow("name list of 929 lines")
        << Image::Whole << NameList::OverLong
        << "Cannot load {rom}: the sprite name list {names} cannot be used: it has more than 928 lines.";
    QTest::newRow("both missing: the image is named")
        << Image::Missing << NameList::Missing << "Cannot load {rom}: it cannot be opened: No such file or directory.";
}

void ImageLoadTests::failuresLoadNothing()
{
    QFETCH(Image, image);
    QFETCH(NameList, names);
    QFETCH(QString, error);
    LoadInputs inputs(image, names);

    const LoadResult result = loadImage(inputs.romPath(), inputs.namesPath());

    QVERIFY(!result.loaded);
    // The paths differ from run to run, so they go in only now, and into a copy, because replace()
    // changes the string it is called on.
    QCOMPARE(result.error, QString(error)
                               .replace(QLatin1String("{rom}"), QDir::toNativeSeparators(inputs.romPath()))
                               .replace(QLatin1String("{names}"), QDir::toNativeSeparators(inputs.namesPath())));
    QCOMPARE(openDescriptorsTo(inputs.romPath()), 0);
    QCOMPARE(openDescriptorsTo(inputs.namesPath()), 0);
}

void ImageLoadTests::wholeImageGivesEveryRecordAndKey()
{
    LoadInputs inputs(Image::Whole, NameList::Usual);
    inputs.rom().setSpriteNumber(kLastRecord, 5);
    // The constructor has already saved the image, so the new sprite number needs a second save to
    // reach the file.
    inputs.rom().save();

    const LoadResult result = loadImage(inputs.romPath(), inputs.namesPath());

    // On a failed load this prints the error and returns before result.loaded is dereferenced.
    QVERIFY2(result.loaded, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    const LoadedImage& loaded = *result.loaded;
    QCOMPARE(loaded.entries.size(), 1582);
    QCOMPARE(loaded.entries[0], QStringLiteral("Name 0"));
    QCOMPARE(loaded.entries[kLastRecord], QStringLiteral("Name 5"));
    QCOMPARE(loaded.image.offsetKeys.size(), std::size_t{1582});
    // Keys are hexadecimal offsets 17 bytes apart: F8B96 + 11 is F8BA7, and for the last record
    // 1581 * 17 = 26877, which is 68FD, gives FF493.
    QCOMPARE(loaded.image.offsetKeys[0], std::string("F8B96"));
    QCOMPARE(loaded.image.offsetKeys[1], std::string("F8BA7"));
    QCOMPARE(loaded.image.offsetKeys[1581], std::string("FF493"));
    QCOMPARE(loaded.image.spriteNames.size(), std::size_t{928});
    QCOMPARE(loaded.image.path, inputs.romPath().toStdString());
    // The image stays open for the reads of the shows; the name list is read and closed.
    QVERIFY(loaded.image.reader.isOpen());
    QCOMPARE(openDescriptorsTo(inputs.romPath()), 1);
    QCOMPARE(openDescriptorsTo(inputs.namesPath()), 0);
}

void ImageLoadTests::nameListVariants_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("spriteNumber");
    QTest::addColumn<QString>("entry");

    QTest::newRow("blanks, commas and quotes kept") << QByteArray("H\r\n  Blob, \"the\" Great  \r\n") << 0
                                                    << QStringLiteral("  Blob, \"the\" Great  ");
    QTest::newRow("LF line ends") << QByteArray("H\nZero\nOne\n") << 1 << QStringLiteral("One");
    QTest::newRow("short list runs out") << QByteArray("H\r\nZero\r\n") << 1 << QString();
    // A list without even a heading still loads, with blank entries.
    QTest::newRow("empty list") << QByteArray() << 0 << QString();
    QTest::newRow("928 lines read whole") << numberedNameList(928) << 926 << QStringLiteral("Name 926");
}

void ImageLoadTests::nameListVariants()
{
    QFETCH(QByteArray, list);
    QFETCH(int, spriteNumber);
    QFETCH(QString, entry);
    LoadInputs inputs(Image::Whole, NameList::Usual);
    // With the same sprite number in each record, one comparison with 1582 copies of the entry
    // covers the whole table.
    for (int record = 0; record < kRecordCount; ++record)
        inputs.rom().setSpriteNumber(record, static_cast<std::uint16_t>(spriteNumber));
    inputs.rom().save();
    inputs.setNameList(list);

    const LoadResult result = loadImage(inputs.romPath(), inputs.namesPath());

    QVERIFY2(result.loaded, qPrintable(result.error));
    QCOMPARE(result.loaded->entries.size(), 1582);
    QCOMPARE(result.loaded->entries, QStringList(1582, entry));
}

void ImageLoadTests::nameListEncoding_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("laterLine");
    QTest::addColumn<QString>("entry");

    QTest::newRow("valid UTF-8") << QByteArray("K\xC3\xB6nig") << QByteArray("Ende") << QStringLiteral("K\u00F6nig");
    QTest::newRow("not UTF-8, read as Latin-1")
        << QByteArray("K\xF6nig") << QByteArray("Ende") << QStringLiteral("K\u00F6nig");
    // The encoding is chosen line by line. If the F6 byte on the later line turned the whole list
    // to Latin-1, the pair C3 B6 would come out as two characters.
    QTest::newRow("UTF-8 line beside a Latin-1 line stays UTF-8")
        << QByteArray("K\xC3\xB6nig") << QByteArray("K\xF6nig") << QStringLiteral("K\u00F6nig");
}

void ImageLoadTests::nameListEncoding()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, laterLine);
    QFETCH(QString, entry);
    LoadInputs inputs(Image::Whole, NameList::Usual);
    inputs.setNameList("Heading\r\n" + line + "\r\n" + laterLine + "\r\n");

    const LoadResult result = loadImage(inputs.romPath(), inputs.namesPath());

    QVERIFY2(result.loaded, qPrintable(result.error));
    QCOMPARE(result.loaded->entries[0], entry);
}

}

// Nothing here needs a widget, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(ImageLoadTests)

#include "image_load_tests.moc"
