#include "image_load.h"

#include "image_opening.h"
#include "image_table.h"
#include "messages.h"
#include "name_list.h"
#include "record_fields.h"
#include "record_table.h"
#include "rom_error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace mordwick {

namespace {

// The lines are UTF-8; a line of ASCII alone is made a text faster as Latin-1, which reads it the
// same.
QStringList decodeNameList(const std::vector<std::string>& lines)
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        const QByteArrayView bytes(line.data(), static_cast<qsizetype>(line.size()));
        // Where char is signed, bytes from 0x80 up are negative and would pass the test without
        // the cast. An empty line counts as ASCII and gives an empty text.
        const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        names << (ascii ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes));
    }
    return names;
}

std::vector<std::string> readNames(const QString& path)
{
    // Tested before the read so that an absent list gets its own reason, which readImage puts into
    // its message.
    if (!QFileInfo::exists(path))
        throw RomError("it is missing from the program's folder");
    return readNameList(path.toStdString());
}

LoadResult readImage(const QString& romPath, const QString& namesPath)
{
    const std::string shownRom = QDir::toNativeSeparators(romPath).toStdString();
    const auto failed = [](const std::string& text) { return LoadResult{std::nullopt, QString::fromStdString(text)}; };
    LoadedImage loaded;
    loaded.image.path = QFileInfo(romPath).absoluteFilePath().toStdString();
    try {
        loaded.image.reader = openImage(romPath.toStdString());
    } catch (const RomError& error) {
        return failed(message::loadFailed(shownRom, error.what()));
    }
    try {
        loaded.image.spriteNames = readNames(namesPath);
    } catch (const RomError& error) {
        return failed(message::nameListUnusable(shownRom, QDir::toNativeSeparators(namesPath).toStdString(), error.what()));
    }
    try {
        loaded.table = readImageTable(loaded.image);
    } catch (const RomError& error) {
        return failed(message::loadFailed(shownRom, error.what()));
    }
    loaded.image.offsetKeys = allOffsetKeys();

    // Each line is made a text once and shared by the records of its sprite (spriteNamesOf would
    // decode a line for every record).
    const QStringList lines = decodeNameList(loaded.image.spriteNames);
    const RecordField& spriteNumber = *fieldOfByte(RecordByte::SpriteLow);
    loaded.entries.reserve(kRecordCount);
    for (const RecordBytes& record : loaded.table.records) {
        const auto line = nameLineIndex(fieldValue(spriteNumber, record), static_cast<std::size_t>(lines.size()));
        if (line)
            loaded.entries.append(lines.at(static_cast<qsizetype>(*line)));
        else
            loaded.entries.emplace_back();
    }
    return {std::move(loaded), QString()};
}

}

LoadResult loadImage(const QString& romPath, const QString& namesPath)
{
    try {
        return readImage(romPath, namesPath);
    } catch (const std::bad_alloc&) {
        // What was read is freed by now, so the message itself finds the memory it needs.
        return {std::nullopt,
                QString::fromStdString(message::loadOutOfMemory(QDir::toNativeSeparators(romPath).toStdString()))};
    }
}

}
