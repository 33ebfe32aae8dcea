#include "figures.h"

#include "editor_session.h"
#include "floors.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace mordwick {

namespace {

// Enough rounds for steady medians, few enough for a run of a few seconds.
constexpr int kLoadRounds = 101;
constexpr int kShowRounds = 5001;
constexpr int kSaveRounds = 1001;
constexpr int kWindowRounds = 201;

struct Setup {
    QString romPath;
    QString programFolder;
    const OpenRom& rom;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    std::exit(1);
}

// The time of f alone; the repaints that it asked for come after, outside the figure, so that
// they do not pile up from round to round.
template <typename F>
double millisecondsBeforeRepaint(F&& f)
{
    const double ms = millisecondsOf(std::forward<F>(f));
    QCoreApplication::processEvents();
    return ms;
}

RecordBytes recordBytes(const OpenRom& rom, int record)
{
    RecordBytes bytes{};
    for (int byte = 0; byte < kRecordSize; ++byte)
        bytes[static_cast<std::size_t>(byte)] = rom.byteAt(recordStart(record) + byte);
    return bytes;
}

int firstPersonRecord(const OpenRom& rom)
{
    for (int record = 0; record < kRecordCount; ++record)
        if (rom.byteAt(recordStart(record) + RecordByte::Type) == TypeCode::Person)
            return record;
    fail("the ROM image has no Person record to save");
}

// A fresh window for each round, as for the first load after the program's start. The floor fills
// its combo box with the texts that the load gives; it names no entry itself.
Figure loadFigure(const Setup& setup)
{
    const auto timedLoad = [&](QStringList* entries) {
        EditorSession editor(setup.programFolder);
        const double ms = millisecondsOf([&] { editor.load(setup.romPath); });
        editor.requireNoMessage();
        *entries = editor.entries();
        if (entries->size() != kRecordCount)
            fail("the load did not fill the record selector");
        return ms;
    };
    QStringList entries;
    timedLoad(&entries);
    const std::string namesPath = QDir(setup.programFolder).filePath(QStringLiteral("outside.txt")).toStdString();
    QStringList loaded;
    const Timed load = timeInTurn(kLoadRounds, [&] { return timedLoad(&loaded); },
                                  [&] { return loadFloor(setup.rom, setup.romPath, namesPath, entries); });
    return {"load (file, names, 1582 entries, record 0)", load.program, load.floor, "ms"};
}

// Every record in turn, so that the type, and with it the guarded fields, keeps changing.
Figure showFigure(const Setup& setup)
{
    EditorSession editor(setup.programFolder);
    editor.load(setup.romPath);
    int shownByProgram = 0;
    int shownByFloor = 0;
    const Timed show = timeInTurn(
        kShowRounds,
        [&] { return millisecondsBeforeRepaint([&] { editor.show(shownByProgram++ % kRecordCount); }); },
        [&] { return showFloor(setup.rom, shownByFloor++ % kRecordCount); });
    editor.requireNoMessage();
    return {"show (one record, without the repaint)", show.program, show.floor, "ms"};
}

// Lock off and a Person record, so that the save compares all 14 field bytes with the disk;
// Move # takes two values in turn, so that each save writes that byte and holds the 13 others.
Figure saveFigure(const Setup& setup)
{
    const int person = firstPersonRecord(setup.rom);
    const RecordBytes bytes = recordBytes(setup.rom, person);
    EditorSession editor(setup.programFolder);
    editor.load(setup.romPath);
    editor.switchLockOff();
    editor.show(person);
    const std::string romFile = setup.romPath.toStdString();
    const std::uint8_t original = bytes[RecordByte::MoveNumber];
    const auto other = static_cast<std::uint8_t>(original ^ 1);
    const auto saveMoveNumber = [&](std::uint8_t value) {
        editor.moveNumberBox()->setText(QString::number(value));
        return millisecondsBeforeRepaint([&] { editor.save(); });
    };
    int programRounds = 0;
    int floorRounds = 0;
    const Timed save = timeInTurn(
        kSaveRounds, [&] { return saveMoveNumber(programRounds++ % 2 == 0 ? other : original); },
        [&] { return saveFloor(romFile, recordStart(person) + RecordByte::MoveNumber, floorRounds++ % 2 == 0 ? other : original); });
    saveMoveNumber(original);
    editor.requireNoMessage();
    if (recordBytes(setup.rom, person) != bytes)
        fail("the saves did not leave the record as it was");
    return {"save (Move # written, 13 bytes held)", save.program, save.floor, "ms"};
}

Figure windowFigure(const Setup& setup)
{
    const auto program = [&] {
        FakeUserDialogs dialogs;
        std::unique_ptr<EditorWindow> form;
        return millisecondsOf([&] {
            form = std::make_unique<EditorWindow>(dialogs, setup.programFolder);
            form->show();
            QCoreApplication::processEvents();
        });
    };
    const QSize size = editorWindowSize(setup.programFolder);
    const Timed window = timeInTurn(kWindowRounds, program, [&] { return windowFloor(size); });
    return {"create and show the editor window, in process", window.program, window.floor, "ms"};
}

}

std::vector<Figure> timeFigures(const QString& romPath, const QString& programFolder)
{
    const OpenRom rom(romPath.toStdString());
    const Setup setup{romPath, programFolder, rom};
    return {loadFigure(setup), showFigure(setup), saveFigure(setup), windowFigure(setup)};
}

}
