/*
 * Builds a ROM image in memory and puts it, or changes to it, on disk in a temporary folder. The
 * setters touch only image_, and nothing reaches the file until save(), replaceOnDisk() or
 * growOnDisk() writes those bytes. The other on-disk methods change the file and leave image_ as
 * it was, so the two can differ on purpose and a later save() brings the file back to image_. Many
 * checks are QVERIFY or QCOMPARE, which mark the test failed and return from the helper alone, so
 * the calling test runs on.
 */
#include "rom_fixture.h"

#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace mordwick {

RomFixture::RomFixture(qint64 size) : RomFixture(size, QDir::tempPath()) {}

// A size of zero or less gives an image that ends where the record table ends.
RomFixture::RomFixture(qint64 size, const QString& parentFolder)
    : dir_(QDir(parentFolder).filePath(QStringLiteral("mordwick-XXXXXX"))), image_(size > 0 ? size : kTableEnd, '\0')
{
    // A constructor cannot fail a test function, so no folder ends the test program.
    if (!dir_.isValid())
        qFatal("no temporary folder for the ROM image: %s", qPrintable(dir_.errorString()));
}

// None passes size 0 on and so gets the smallest image, with romStart_ left at 0.
RomFixture::RomFixture(CopierHeader header) : RomFixture(header == CopierHeader::Before ? kHeaderedSize : 0)
{
    if (header == CopierHeader::None)
        return;
    romStart_ = kCopierHeaderSize;
    // Replaces as many bytes as it inserts, so the image keeps its size of 1022 * 1024 + 512 =
    // 1047040 bytes.
    image_.replace(0, romStart_, QByteArray(romStart_, '\xC0'));
}

void RomFixture::setByte(qint64 romOffset, std::uint8_t value)
{
    // Offsets count from the ROM's first byte: with a copier header, ROM offset 0 is image_ index
    // 512. The offset must lie inside the image.
    image_[romStart_ + romOffset] = static_cast<char>(value);
}

void RomFixture::setRecord(int record, std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    for (const auto& [byte, value] : bytes)
        setByte(recordStart(record) + byte, value);
}

void RomFixture::setSpriteNumber(int record, std::uint16_t spriteNumber)
{
    // The low byte goes apart from the high one: 926 is 0x039E, stored as 0x9E and 0x03.
    setRecord(record, {{RecordByte::SpriteLow, spriteNumber & 0xFF}, {RecordByte::SpriteHigh, spriteNumber >> 8}});
}

void RomFixture::setRecordBytes(int record, const RecordBytes& bytes)
{
    for (int byte = 0; byte < kRecordSize; ++byte)
        setByte(recordStart(record) + byte, bytes[static_cast<std::size_t>(byte)]);
}

void RomFixture::setTellingRecord(int record, std::uint8_t type, std::uint8_t direction)
{
    // Every byte differs from its neighbours, so a byte written to the wrong place shows.
    for (int byte = 0; byte < kRecordSize; ++byte)
        setByte(recordStart(record) + byte, static_cast<std::uint8_t>(0x20 + byte));
    // Has to follow the loop, which would otherwise overwrite both values. The other bytes keep
    // the pattern, so record byte 4 holds 0x24 (36) and byte 9 holds 0x29.
    setRecord(record, {{RecordByte::Type, type}, {RecordByte::Direction, direction}});
}

void RomFixture::save() const
{
    QFile file(path());
    // Truncates and rewrites the file already there instead of making another, so handles open on
    // it see the new bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(image_), image_.size());
}

void RomFixture::replaceOnDisk(Replacement how) const
{
    switch (how) {
    case Replacement::RenamedOver: {
        const QString next = dir_.filePath(QStringLiteral("next.smc"));
        QFile file(next);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(image_), image_.size());
        // Writes out what QFile still buffers and lets go of the file, so that the rename moves a
        // complete one.
        file.close();
        QVERIFY(renameOver(next, path()));
        break;
    }
    case Replacement::Removed:
        QVERIFY(QFile::remove(path()));
        break;
    case Replacement::RemovedAndWrittenAnew:
        QVERIFY(QFile::remove(path()));
        save();
        break;
    case Replacement::Fifo:
        QVERIFY(QFile::remove(path()));
        makeFifo(path());
        break;
    }
}

const char* RomFixture::cannotReplace(Replacement how)
{
    // Asked first, so a system without FIFOs gives that as its reason even where deleted names
    // stay too.
    if (how == Replacement::Fifo && !systemHasPosixSpecialFiles())
        return kNoPosixSpecialFiles;
    if ((how == Replacement::Removed || how == Replacement::RemovedAndWrittenAnew || how == Replacement::Fifo)
        && deletedNamesStayWhileOpen())
        return kDeletedNamesStay;
    return nullptr;
}

QString RomFixture::keepFileOnDisk() const
{
    QString kept = dir_.filePath(QStringLiteral("kept.smc"));
    if (!addHardLink(path(), kept))
        QTest::qFail("the image could not be given a second name", __FILE__, __LINE__);
    return kept;
}

void RomFixture::overwriteOnDisk(qint64 offset, std::uint8_t value) const
{
    const char byte = static_cast<char>(value);
    overwriteOnDisk(offset, QByteArrayView(&byte, 1));
}

void RomFixture::overwriteOnDisk(qint64 offset, QByteArrayView bytes) const
{
    QFile other(path());
    // ReadWrite keeps the bytes around the change; WriteOnly alone would empty the file on
    // opening.
    QVERIFY(other.open(QIODevice::ReadWrite));
    QVERIFY(other.seek(offset));
    QCOMPARE(other.write(bytes.data(), bytes.size()), bytes.size());
}

void RomFixture::copyOverOnDisk(const RomFixture& other) const
{
    // Read before the file below is truncated, so even a fixture copied over itself keeps its
    // bytes.
    const QByteArray bytes = other.fileBytes();
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void RomFixture::cutShortOnDisk(qint64 size) const
{
    QVERIFY(QFile::resize(path(), size));
}

void RomFixture::growOnDisk(qint64 size) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    const qint64 end = file.size();
    // With 400 bytes on disk and a size of 700, this appends image_ bytes 400 to 699. A size
    // beyond the end of image_ fails the comparison, since mid() then returns fewer bytes.
    QCOMPARE(file.write(image_.mid(end, size - end)), size - end);
}

void RomFixture::setModifiedOnDisk(const QDateTime& time) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray RomFixture::invertRecordOnDisk(int record) const
{
    QByteArray inverted;
    // No byte equals its own complement (0x20 becomes 0xDF), so each inverted byte differs from
    // what was there.
    for (const char byte : recordOnDisk(record))
        inverted += static_cast<char>(~byte);
    overwriteOnDisk(recordStart(record), inverted);
    return inverted;
}

QByteArray RomFixture::fileBytes() const
{
    return fileBytesAt(path());
}

void addReplacementRows()
{
    QTest::addColumn<RomFixture::Replacement>("replacement");
    QTest::addColumn<QString>("reason");

    const QString another = QStringLiteral("another file is at that path now");
    QTest::newRow("renamed over") << RomFixture::Replacement::RenamedOver << another;
    QTest::newRow("removed") << RomFixture::Replacement::Removed << nothingThereReason();
    QTest::newRow("removed and written anew") << RomFixture::Replacement::RemovedAndWrittenAnew << another;
    QTest::newRow("FIFO in its place") << RomFixture::Replacement::Fifo << another;
}

QByteArray fileBytesAt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray RomFixture::recordOf(const QByteArray& image, int record)
{
    // Counts from the first byte of the array, so the ROM has to begin there.
    return image.mid(static_cast<qsizetype>(recordStart(record)), kRecordSize);
}

QByteArray RomFixture::recordOnDisk(int record) const
{
    // Only the record's bytes, so that a test may look at every record of an image.
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(romStart_ + recordStart(record)))
        return {};
    // Gives fewer than kRecordSize bytes when the file ends inside the record.
    return file.read(kRecordSize);
}

void writeNameList(const QString& folder, const QByteArray& content)
{
    QFile file(QDir(folder).filePath(QStringLiteral("outside.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray numberedNameList(int lines)
{
    QByteArray list = "Sprite names\r\n";
    for (int line = 2; line <= lines; ++line)
        list += "Name " + QByteArray::number(line - 2) + "\r\n";
    return list;
}

}
