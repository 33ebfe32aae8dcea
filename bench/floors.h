#pragma once

#include "record_table.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mordwick {

// The bare work under each figure: what any editor doing the same job cannot leave out. Each
// function prepares its state untimed and returns the milliseconds of the bare work alone.

// The ROM image held open for reading, as the editor holds it; closed when it goes.
class OpenRom {
public:
    explicit OpenRom(const std::string& path);
    ~OpenRom();
    OpenRom(const OpenRom&) = delete;
    OpenRom& operator=(const OpenRom&) = delete;

    std::uint8_t byteAt(std::int64_t offset) const;
    // The whole record table, in one read.
    std::vector<std::uint8_t> table() const;

private:
    int fd_;
};

// What any load does: the record table in one read, the name list in one read with each line made
// a text, a combo box filled with the texts of its entries, record 0 shown (its bytes read one by
// one and put into text boxes) and the file system asked to tell of changes to the image and its
// folder.
double loadFloor(const OpenRom& rom, const QString& romPath, const std::string& namesPath, const QStringList& entries);
// The 14 field bytes of one record, one read each.
double showFloor(const OpenRom& rom, int record);
// One byte written at an offset: one open, one write, one close, as a save of one field reaches the file.
double saveFloor(const std::string& path, std::int64_t offset, std::uint8_t value);
// The record table in one bare read.
double tableReadFloor(const OpenRom& rom);
// How many bytes two tables differ in, by a plain loop of byte compares.
std::size_t differingBytes(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other);
// 1582 × 17 byte compares of two tables.
double compareFloor(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other);
// The whole record table written as table holds it: one open, one write, one close.
double tableWriteFloor(const std::string& path, std::span<const std::uint8_t> table);
// The bare program's window (bare_window.h) at the given size, created and shown.
double windowFloor(QSize size);

}
