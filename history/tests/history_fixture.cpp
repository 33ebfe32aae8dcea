/*
 * Gives the history tests their common steps: opening an image, building a save from the bytes on
 * disk, applying it with its history, replaying that history over old bytes, and reading or
 * replacing the history file's text.
 */
#include "history_fixture.h"

#include "image_opening.h"
#include "recorded_apply.h"

#include <QFile>
#include <QTest>

namespace mordwick {

OpenImage openedImage(const QString& path)
{
    OpenImage image;
    image.path = path.toStdString();
    image.reader = openImage(image.path);
    return image;
}

std::vector<std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

ChangeSet recordSave(const OpenImage& image, int record, const std::vector<std::pair<int, std::uint8_t>>& bytes)
{
    ChangeSet set("Save it! " + recordKey(record));
    // Reading takes the ROM offset, while the set holds file offsets; a copier header makes the
    // two differ.
    const RecordBytes now = image.readRecord(recordStart(record));
    for (const auto& [byte, value] : bytes)
        set.add({byteOffset(image.fileOffsetOf(recordStart(record)), byte), now[static_cast<std::size_t>(byte)], value});
    return set;
}

void applyOrFail(History& history, const OpenImage& image, const ChangeSet& set)
{
    const WriteOutcome outcome = applyWithHistory(history, image, image.reader.identity(), set);
    if (!outcome.succeeded())
        QFAIL(("the apply failed: " + outcome.failure + ", " + std::to_string(outcome.changedOnDisk.size())
               + " bytes changed on disk").c_str());
}

QByteArray replayed(const History& history, const QByteArray& original)
{
    std::vector<std::uint8_t> bytes = bytesOf(original);
    // replayOnto works in place, so it is given a copy and the caller's original can be used
    // again.
    history.replayOnto(bytes, 0);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray historyText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path.c_str());
    return file.readAll();
}

void putHistoryText(const std::string& path, const QByteArray& text)
{
    QFile file(QString::fromStdString(path));
    // Truncation matters when the new text is shorter, or the old lines' tail would stay. A
    // failure ends the whole test program.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", path.c_str());
}

}
