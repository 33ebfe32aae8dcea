// File > Load: all or nothing. Everything is read and checked first; only then does the window
// take over the new image, so a failure leaves the earlier state (or the start state) in force.
#include "form1.h"

#include "app_identity.h"
#include "name_list.h"
#include "record_table.h"
#include "rom_error.h"
#include "user_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>

namespace {

// UTF-8 where every line is valid UTF-8 (so the whole file is), else Latin-1, which reads any byte.
QStringList decodeNameList(const std::vector<std::string>& lines)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringList names;
    names.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        names << utf8.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
        if (utf8.hasError()) {
            names.clear();
            for (const std::string& raw : lines)
                names << QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
            break;
        }
    }
    return names;
}

std::vector<std::string> readNames(const QString& path)
{
    if (!QFileInfo::exists(path))
        throw RomError("it is missing from the program's folder");
    return readNameList(path.toStdString());
}

RomReadHandle openWholeTable(const QString& path)
{
    RomReadHandle rom = RomReadHandle::open(path.toStdString());
    const std::int64_t size = rom.size();
    if (size < kTableEnd)
        throw RomError("it is too short to hold the sprite record table (" + std::to_string(size)
                       + " bytes; at least " + std::to_string(kTableEnd) + " are needed)");
    return rom;
}

QString reason(const RomError& error)
{
    return QString::fromStdString(error.what());
}

}

void Form1::loadRom()
{
    const QString romPath = dialogs_.chooseFileToOpen(this, QStringLiteral("Open ROM"),
                                                      QStringLiteral("SNES ROM (*.smc)"));
    if (romPath.isEmpty())
        return;
    const QString namesPath = QDir(programFolder_).filePath(QStringLiteral("outside.txt"));
    const auto refuse = [&](const QString& what) {
        dialogs_.tell(this, applicationTitle(), what, UserDialogs::Icon::Warning);
    };

    Module1 loaded;
    loaded.RomPath = QFileInfo(romPath).absoluteFilePath().toStdString();
    try {
        loaded.RomFile = openWholeTable(romPath);
    } catch (const RomError& error) {
        refuse(QStringLiteral("Cannot load %1: %2.").arg(QDir::toNativeSeparators(romPath), reason(error)));
        return;
    }
    try {
        loaded.SpriteNames = readNames(namesPath);
    } catch (const RomError& error) {
        refuse(QStringLiteral("Cannot load %1: the sprite name list %2 cannot be used: %3.")
                   .arg(QDir::toNativeSeparators(romPath), QDir::toNativeSeparators(namesPath), reason(error)));
        return;
    }
    loaded.OffsetKeys = buildOffsetKeys();

    const QStringList names = decodeNameList(loaded.SpriteNames);
    QStringList entries;
    entries.reserve(kRecordCount);
    try {
        for (int record = 0; record < kRecordCount; ++record) {
            const std::int64_t start = recordStart(record);
            const auto spriteNumber = static_cast<std::uint32_t>(
                loaded.ReadRomValue(bytePosition(start, RecordByte::SpriteLow))
                + 256 * loaded.ReadRomValue(bytePosition(start, RecordByte::SpriteHigh)));
            const auto line = nameLineIndex(spriteNumber, static_cast<std::size_t>(names.size()));
            entries << (line ? names[static_cast<qsizetype>(*line)] : QString());
        }
    } catch (const RomError& error) {
        refuse(QStringLiteral("Cannot load %1: %2.").arg(QDir::toNativeSeparators(romPath), reason(error)));
        return;
    }

    module1_ = std::move(loaded);
    const QList<QWidget*> enabledByLoad{Text1, Text2, Text3, Text4, Text5, Command2, Combo1, Combo2, Combo3};
    for (QWidget* control : enabledByLoad)
        control->setEnabled(true);
    tools_goto->setEnabled(true);
    tools_saftey->setEnabled(true);
    Command1->setEnabled(true);
    // The keyboard starts again in the record; before the first load no control could take the
    // focus. Taken before the record is shown, so that a screen reader hears the field first and
    // then its new text, not the text as a change of some field that is not the focus.
    Text1->setFocus();

    Combo1->clear();
    Combo1->addItems(entries);
    selectRecord(0);
}

void Form1::selectRecord(int index)
{
    Combo1->setCurrentIndex(index);
    showRecord();
}
