// bench SAMPLE_IMAGE: times the editor's load, show, save and window beside the bare work under
// each, and compares its peak memory with a bare Qt window's. Figures of one run, for reading;
// scripts/bench.sh builds it and makes the sample image.
#include "editor_session.h"
#include "figures.h"
#include "peak_memory.h"
#include "report.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <thread>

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

int printPeakOfBareWindow()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.show();
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakResidentKiB());
    return 0;
}

int printFigures(const QString& romPath)
{
    std::printf("Qt platform %s, %u cores; times are medians of many rounds, the program's and its floor's in turn\n\n",
                qPrintable(QGuiApplication::platformName()), std::thread::hardware_concurrency());
    std::vector<Figure> figures = timeFigures(romPath, QStringLiteral(NAME_LIST_FOLDER));
    constexpr double kKiBPerMiB = 1024.0;
    figures.push_back({"peak memory (Form1 after a load; bare window)",
                       static_cast<double>(peakOfChild({QStringLiteral("--peak-form1"), romPath})) / kKiBPerMiB,
                       static_cast<double>(peakOfChild({QStringLiteral("--peak-bare")})) / kKiBPerMiB, "MiB",
                       Figure::Target::RatioAtMost, 1.15});
    printTable(figures);
    std::puts("\nfloors: load: 3164 bare one-byte reads and a QComboBox filled with the 1582 texts; show: 14 bare\n"
              "reads; save: 14 bare open-write-close; window: a bare QMainWindow with one widget; memory: that\n"
              "bare window shown, each peak (VmHWM) taken in a process of its own.");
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
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--peak-form1"))
        return printPeakOfEditor(arguments[2]);
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--peak-bare"))
        return printPeakOfBareWindow();
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("usage: bench SAMPLE_IMAGE\n", stderr);
        return 2;
    }
    return printFigures(arguments[1]);
}
