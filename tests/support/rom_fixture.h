#pragma once

#include "record_table.h"
#include "system_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace mordwick {

// A ROM image in a temporary folder: zero bytes except those a test sets, written on save().
class RomFixture {
public:
    explicit RomFixture(qint64 size = 0); // 0: exactly the size that holds the record table
    // With Before, the smallest image with a copier header that holds the table: its 512 bytes are
    // 0xC0, the ROM after them zero bytes except those a test sets; records are set and read 512
    // bytes later. With None, as RomFixture().
    enum class CopierHeader { None, Before };
    explicit RomFixture(CopierHeader header);
    static constexpr qint64 kHeaderedSize = 1022 * 1024 + 512;
    // The file offset of the ROM's first byte: 512 after a copier header, else 0.
    qint64 romStart() const { return romStart_; }
    // One in a temporary folder made inside parentFolder, on whatever file system holds that.
    RomFixture(qint64 size, const QString& parentFolder);
    QString path() const { return dir_.filePath(QStringLiteral("game.smc")); }
    QString folder() const { return dir_.path(); }

    // Sets bytes of record i, as {record byte, value} pairs.
    void setRecord(int record, std::initializer_list<std::pair<int, std::uint8_t>> bytes);
    // A record with every shown field set to a telling value of its own, of the given type and
    // direction code.
    void setTellingRecord(int record, std::uint8_t type, std::uint8_t direction);
    void setSpriteNumber(int record, std::uint16_t spriteNumber);
    void setRecordBytes(int record, const RecordBytes& bytes);

    void save() const;
    // How another program can put something else at path() while the editor holds the image open.
    enum class Replacement {
        RenamedOver,           // a new file written beside it and renamed over it
        Removed,               // nothing there any more
        RemovedAndWrittenAnew, // removed, then a new file written under the same name
        Fifo,                  // removed and a FIFO made in its place
    };
    // Does so; a new file gets the bytes set so far (where save() writes them into the file there).
    void replaceOnDisk(Replacement how) const;
    // Why this system cannot do so while the image is open, for a test to skip with; null when it
    // can.
    static const char* cannotReplace(Replacement how);
    // A second name for the file at path() now, under which its bytes can be read after a
    // replacement (a hard link).
    QString keepFileOnDisk() const;
    // Another program changes bytes of the file on disk, from a file offset.
    void overwriteOnDisk(qint64 offset, std::uint8_t value) const;
    void overwriteOnDisk(qint64 offset, QByteArrayView bytes) const;
    // Another program copies the file of other into the file at path(), as cp does: cut to nothing
    // and written anew, the same file.
    void copyOverOnDisk(const RomFixture& other) const;
    // Another program cuts the file short to size bytes.
    void cutShortOnDisk(qint64 size) const;
    // Another program writes the bytes set so far into the file at path(), on from where that
    // file ends up to size bytes, and makes the file when there is none: a copy in pieces.
    void growOnDisk(qint64 size) const;
    // Gives the file at path() the time of its last write, so that a write after it changes that
    // time however coarse the file system's clock.
    void setModifiedOnDisk(const QDateTime& time) const;
    // Another program turns every byte of record i on disk into its complement; gives the new
    // bytes. A save after that shows which bytes it wrote: those back at the shown value.
    QByteArray invertRecordOnDisk(int record) const;
    QByteArray fileBytes() const;                // what is on disk now
    QByteArray recordOnDisk(int record) const;   // the 17 bytes of record i on disk, after any copier header
    static QByteArray recordOf(const QByteArray& image, int record);

private:
    void setByte(qint64 romOffset, std::uint8_t value);

    QTemporaryDir dir_;
    QByteArray image_;
    qint64 romStart_ = 0;
};

// Writes a name list to folder/outside.txt.
void writeNameList(const QString& folder, const QByteArray& content);
// A name list with a heading and "Name s" on line s + 2, for the given number of lines.
QByteArray numberedNameList(int lines);

// Columns replacement (RomFixture::Replacement) and reason (QString): one row per replacement, with
// what a write that it refuses says is at the path now.
void addReplacementRows();

// What is on disk at path now; empty when nothing can be read there.
QByteArray fileBytesAt(const QString& path);

}
