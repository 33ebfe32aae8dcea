// bench SAMPLE_IMAGE: times the editor's start on a real X server and compares its peak memory
// with the bare program's (bare_main.cpp), times its load, show and save beside the bare work
// under each, and measures what following the file costs at rest and under load (watch_figures.h).
// Figures of one run, for reading; scripts/bench.sh builds it and makes the sample image.
#include "app_hooks.h"
#include "bare_window.h"
#include "child_figures.h"
#include "editor_session.h"
#include "figures.h"
#include "history_figures.h"
#include "peak_memory.h"
#include "refresh_figures.h"
#include "report.h"
#include "table_tool_figures.h"
#include "watch_figures.h"
#include "watch_floor.h"
#include "window_start.h"

#include <QApplication>
#include <QMainWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

using namespace mordwick;

namespace {

// A variable that is set but empty counts as not set, so DISPLAY="" alone still leads main to the
// offscreen platform.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The offscreen platform warns at every fixed-size window; hundreds of them would bury the table.
QtMessageHandler qtHandler = nullptr;
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only messages with this text are dropped; the others go on, unchanged, to the handler that
    // was in place before, which main keeps in qtHandler.
    if (!message.contains(QLatin1String("propagateSizeHints")))
        qtHandler(type, context, message);
}

// One figure of a process of its own, taken with the editor window shown: an image loaded, record 0
// shown, the cursor in Sprite #.
int printOfEditor(const QString& romPath, WatchTiming timing, const std::function<double()>& figure)
{
    EditorSession editor(QStringLiteral(NAME_LIST_FOLDER), std::move(timing));
    editor.load(romPath);
    // Handles the events that loading has queued before the figure is taken, so that their work is
    // not left out of a peak or counted in a usage figure.
    QCoreApplication::processEvents();
    editor.requireNoMessage();
    // One number on a line of its own, the form in which the bench's other modes below give their
    // figure to the run that started them.
    std::printf("%.3f\n", figure());
    return 0;
}

// The same with the bare program's window.
int printOfBareWindow(QSize size, double (*figure)())
{
    // The window lives until after the figure is printed, so what it holds is still there when the
    // figure is taken.
    QMainWindow window;
    buildBareWindow(window, size);
    window.show();
    QCoreApplication::processEvents();
    std::printf("%.3f\n", figure());
    return 0;
}

// Gives the count as the double that both functions above expect from their figure.
double peakKiB()
{
    return static_cast<double>(peakResidentKiB());
}

// Gathers all rows first and prints them at the end. Figures that need a process of their own come
// from this same program, started again with a mode word that main looks for; a measurement that
// ends the bench on the way leaves the first line but no table.
int printFigures(const QString& romPath)
{
    // hardware_concurrency may return 0 where the number is not known, so the line can say 0
    // cores.
    std::printf("Qt platform %s, %u cores; times are medians of many rounds, the program's and its floor's in turn\n\n",
                qPrintable(QGuiApplication::platformName()), std::thread::hardware_concurrency());
    // MORDWICK, BARE_WINDOW and NAME_LIST_FOLDER must expand to string literals, since
    // QStringLiteral joins a prefix to them.
    const StartFigures starts = measureStarts(QStringLiteral(MORDWICK), QStringLiteral(BARE_WINDOW));
    std::vector<Figure> figures{
        {"window start (exec to mapped, Xvfb)", starts.start.program, starts.start.floor, "ms"},
        {"peak memory of those starts", starts.programPeakMiB, starts.barePeakMiB, "MiB"}};
    for (Figure& figure : timeFigures(romPath, QStringLiteral(NAME_LIST_FOLDER)))
        figures.push_back(std::move(figure));
    // The loop keeps the returned vector alive until it ends, so each row can be moved out of it
    // instead of copied.
    for (Figure& figure : tableToolFigures(romPath, QStringLiteral(NAME_LIST_FOLDER)))
        figures.push_back(std::move(figure));
    // The bare windows get the editor's size, so that a ratio does not come from a larger or
    // smaller window.
    const QSize size = editorWindowSize(QStringLiteral(NAME_LIST_FOLDER));
    constexpr double kKiBPerMiB = 1024.0;
    // The size travels as two decimal words after the mode, which main turns back into a QSize.
    const QStringList sizeArguments{QString::number(size.width()), QString::number(size.height())};
    // Taken in new processes because VmHWM is a high-water mark: in this one it would still hold
    // whatever the figures above needed. The results stand in the order of the argument lists, the
    // editor's at 0 and the bare window's at 1.
    const std::vector<double> peaks =
        figuresOfChildren({{QStringLiteral("--peak-editor"), romPath}, QStringList{QStringLiteral("--peak-bare")} + sizeArguments});
    // The children print KiB and the table shows MiB: 51200 from a child becomes 50.
    figures.push_back({"peak memory after a load, in process", peaks[0] / kKiBPerMiB, peaks[1] / kKiBPerMiB, "MiB"});
    for (Figure& figure : historyFigures(romPath))
        figures.push_back(std::move(figure));
    // The two words are the ones main compares with, and again the order counts: the open of the
    // history first, its bare read second.
    const std::vector<double> historyPeaks = figuresOfChildren(
        {{QLatin1String(kHistoryPeakArgument), romPath}, {QLatin1String(kHistoryReadPeakArgument), romPath}});
    figures.push_back({"memory of that open, over what was resident", historyPeaks[0] / kKiBPerMiB,
                       historyPeaks[1] / kKiBPerMiB, "MiB"});
    for (Figure& figure : refreshFigures(romPath, QStringLiteral(NAME_LIST_FOLDER)))
        figures.push_back(std::move(figure));
    for (Figure& figure : watchFigures(romPath, QStringLiteral(NAME_LIST_FOLDER), size))
        figures.push_back(std::move(figure));
    // Printed only now because printTable makes its first column as wide as the longest name of
    // all rows.
    printTable(figures);
    // The numbers in this text are typed in, not computed, so a change of a size, a round's length
    // or a bound must be made here too. The table's 26,894 bytes are 1582 records of 17 bytes.
    std::puts(
        "\nfloors: window start and its memory: the bare program, a QMainWindow with a menu bar and a label at the\n"
        "editor's fixed size, started in turn with the editor on one Xvfb server, each run's peak from wait4;\n"
        "load: one read of the record table, one of the name list with its lines made texts, a QComboBox filled\n"
        "with the 1582 texts, record 0's bytes read one by one into text boxes and a QFileSystemWatcher set on\n"
        "the image and its folder; show: 14 bare reads;\n"
        "save: one bare open, the write of Move #, one close; in process: that bare window, each peak (VmHWM) in a process of its own;\n"
        "refresh: from one open-write-close of Move # by the bench, at a random moment of the timed check's\n"
        "interval, to the box's new text, against that interval (on tmpfs and on a FUSE mount of a copy too, written\n"
        "behind the mount); at rest and under load: user and system time,\n"
        "and voluntary context switches, over 6 s of the event loop (3 s under load) scaled to a minute, the\n"
        "editor (record 0 shown, its cursor blinking in Sprite #) and at the same time the bare window with a\n"
        "focused line edit and a QFileSystemWatcher on the image and its folder that does nothing when told;\n"
        "the busy folder: files made and removed beside the image; the tight writer: Move # written as fast as\n"
        "one descriptor goes; the stream: Move # written every 2 ms for 3 s, against about half a second;\n"
        "mordwick-table: export against one read of the table and one formatted write of its bytes in hex,\n"
        "import of that export (nothing to write) against one read of the table and 1582 x 17 compares;\n"
        "the whole table read into the model (readImageTable) against one bare read of its 26,894 bytes;\n"
        "the differences of two tables that differ in every record against a plain loop of 1582 x 17 byte compares;\n"
        "the import that changes all 1582 records, two tables in turn into a copy of the image, against one open,\n"
        "one write of the table's 26,894 bytes and one close of another copy in the same folder; its writes\n"
        "alone (the apply step of a plan made untimed: the lock, the whole table compared, one write) against the same;\n"
        "the worst of six refused tables of 16 MiB (tabs, line ends, one line, short bad lines, deep JSON, one JSON string):\n"
        "its import against one read of it; the largest peak of a process importing one against one that only reads it;\n"
        "the save with its history entry (one byte of Move #) against the same save without a history and one bare\n"
        "append and fsync of a line of the entry's length; that flush alone against the save without a history;\n"
        "the open of a history of 100,000 entries against one bare read of its file in 1 MiB pieces, and the memory\n"
        "that the open adds at its peak to what was resident, in a process of its own, against that bare read's.");
    return 0;
}

}

// Runs the whole bench for a lone image path, or a single figure when the first argument is a mode
// word. Each branch checks the number of arguments before it reads one by index, and a mode with
// the wrong number falls through to the usage message.
int main(int argc, char* argv[])
{
    // Must come before the QApplication, which picks its platform when it is made. A platform
    // already chosen in the environment is left alone.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so that the filter is in place for the first
    // window.
    qtHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    // The editor measured as the program runs it.
    installApplicationHooks(app);
    // The program's own name is element 0 and counts in the sizes below: one image path gives 2.
    // Options that Qt itself understands, such as -platform, are already taken out.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--peak-table-import")) {
        std::printf("%.3f\n", peakOfTableImport(arguments[2], arguments[3]));
        return 0;
    }
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--peak-table-read")) {
        std::printf("%.3f\n", peakOfTableRead(arguments[2]));
        return 0;
    }
    // Both history modes share one branch; printHistoryPeak gets the mode word to tell them apart.
    if (arguments.size() == 3
        && (arguments[1] == QLatin1String(kHistoryPeakArgument) || arguments[1] == QLatin1String(kHistoryReadPeakArgument)))
        return printHistoryPeak(arguments[1], arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--peak-editor"))
        return printOfEditor(arguments[2], {}, peakKiB);
    // If usageFigure gives nothing for these arguments, no later branch fits five of them and the
    // run ends with the usage message.
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--usage-editor") && usageFigure(arguments))
        return printOfEditor(arguments[2], {}, usageFigure(arguments));
    if (arguments.size() == 7 && arguments[1] == QLatin1String("--usage-floor") && usageFigure(arguments))
        return printOfWatchFloor(arguments[2], QSize(arguments[3].toInt(), arguments[4].toInt()), usageFigure(arguments));
    // A default QSize is -1 by -1 and not valid, so isValid below also guards the reading of
    // arguments[1] when there are fewer arguments.
    const QSize size = arguments.size() == 4 ? QSize(arguments[2].toInt(), arguments[3].toInt()) : QSize();
    if (size.isValid() && arguments[1] == QLatin1String("--peak-bare"))
        return printOfBareWindow(size, peakKiB);
    // A lone word that starts with a dash is taken for a mistyped mode, not an image; an image so
    // named needs a path such as ./-name.
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("usage: bench SAMPLE_IMAGE\n", stderr);
        return 2;
    }
    return printFigures(arguments[1]);
}
