// bench SAMPLE_IMAGE: times the editor's start on a real X server and compares its peak memory
// with the bare program's (bare_main.cpp), and times its load, show and save beside the bare work
// under each. Figures of one run, for reading; scripts/bench.sh builds it and makes the sample
// image.
#include "bare_window.h"
#include "editor_session.h"
#include "figures.h"
#include "peak_memory.h"
#include "report.h"
#include "window_start.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace mordwick;

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The offscreen platform warns at every fixed-size window; hundreds of them would bury the table.
QtMessageHandler qtHandler = nullptr;
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        qtHandler(type, context, message);
}

int printPeakOfEditor(const QString& romPath)
{
    EditorSession editor(QStringLiteral(NAME_LIST_FOLDER));
    editor.load(romPath);
    QCoreApplication::processEvents();
    editor.requireNoMessage();
    std::printf("%ld\n", peakResidentKiB());
    return 0;
}

int printPeakOfBareWindow(QSize size)
{
    QMainWindow window;
    buildBareWindow(window, size);
    window.show();
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakResidentKiB());
    return 0;
}

int printFigures(const QString& romPath)
{
    std::printf("Qt platform %s, %u cores; times are medians of many rounds, the program's and its floor's in turn\n\n",
                qPrintable(QGuiApplication::platformName()), std::thread::hardware_concurrency());
    const StartFigures starts = measureStarts(QStringLiteral(MORDWICK), QStringLiteral(BARE_WINDOW));
    std::vector<Figure> figures{
        {"window start (exec to mapped, Xvfb)", starts.start.program, starts.start.floor, "ms",
         Figure::Target::RatioAtMost, 1.15},
        {"peak memory of those starts", starts.programPeakMiB, starts.barePeakMiB, "MiB", Figure::Target::RatioAtMost,
         1.15}};
    for (Figure& figure : timeFigures(romPath, QStringLiteral(NAME_LIST_FOLDER)))
        figures.push_back(std::move(figure));
    const QSize size = editorWindowSize(QStringLiteral(NAME_LIST_FOLDER));
    constexpr double kKiBPerMiB = 1024.0;
    figures.push_back({"peak memory after a load, in process",
                       static_cast<double>(peakOfChild({QStringLiteral("--peak-editor"), romPath})) / kKiBPerMiB,
                       static_cast<double>(peakOfChild({QStringLiteral("--peak-bare"), QString::number(size.width()),
                                                        QString::number(size.height())}))
                           / kKiBPerMiB,
                       "MiB", Figure::Target::Information, 0});
    printTable(figures);
    std::puts(
        "\nfloors: window start and its memory: the bare program, a QMainWindow with a menu bar and a label at the\n"
        "editor's fixed size, started in turn with the editor on one Xvfb server, each run's peak from wait4;\n"
        "load: one read of the record table, one of the name list with its lines made texts, a QComboBox filled\n"
        "with the 1582 texts and record 0's bytes read one by one into text boxes; show: 14 bare reads;\n"
        "save: 14 bare open-write-close; in process: that bare window, each peak (VmHWM) in a process of its own.");
    return 0;
}

}

int main(int argc, char* argv[])
{
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--peak-editor"))
        return printPeakOfEditor(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--peak-bare"))
        return printPeakOfBareWindow(QSize(arguments[2].toInt(), arguments[3].toInt()));
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("usage: bench SAMPLE_IMAGE\n", stderr);
        return 2;
    }
    return printFigures(arguments[1]);
}
