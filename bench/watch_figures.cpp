/*
 * Gathers what watching the image costs, at rest and under load, as rows for the report. CPU and
 * wake-ups come from pairs of child processes, the editor and a floor window, whose command lines
 * end in a period and a kind of figure; usageFigure turns those two arguments into the
 * measurement. Each load is an OtherProgram whose scope encloses the measurement, so one stops
 * before the next starts. The gaps between refreshes are taken in this process, from an editor
 * session opened for them.
 */
#include "watch_figures.h"

#include "child_figures.h"
#include "editor_session.h"
#include "event_loop_usage.h"
#include "record_table.h"
#include "record_watcher.h"
#include "timing.h"
#include "watch_load.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace mordwick {

namespace {

using namespace std::chrono_literals;

// Long enough for a steady figure of a cursor that blinks twice a second, short enough for a
// quick bench; the figures are scaled to a minute.
constexpr std::chrono::seconds kAtRest{6};
constexpr std::chrono::seconds kUnderLoad{3};
constexpr int kBusyFolderFilesPerSecond = 4000;
// Move # of record 0, which the editor shows.
constexpr std::int64_t kShownByte = recordStart(0) + RecordByte::MoveNumber;
constexpr double kMillisecondsPerMinute = 60'000.0;

// The editor's and the floor's figures of one kind, measured at the same time.
std::vector<double> usageOfBoth(const QString& romPath, QSize size, std::chrono::seconds period, const char* figure)
{
    const QString seconds = QString::number(period.count());
    const QString which = QString::fromLatin1(figure);
    // The callers rely on the order of these command lines: the editor's figure is element 0 and
    // the floor's is element 1.
    return figuresOfChildren({{QStringLiteral("--usage-editor"), romPath, seconds, which},
                              {QStringLiteral("--usage-floor"), romPath, QString::number(size.width()),
                               QString::number(size.height()), seconds, which}});
}

// Turns CPU milliseconds per minute into a percentage of one core: 600 ms of 60,000 is 1 %.
Figure coreShare(const char* name, const std::vector<double>& cpuPerMinute)
{
    return {name, cpuPerMinute[0] * 100.0 / kMillisecondsPerMinute, cpuPerMinute[1] * 100.0 / kMillisecondsPerMinute,
            "%"};
}

struct Gaps {
    double first;  // from the stream's start to the first refresh, ms
    double median; // between refreshes, ms
    double worst;
};

// Move # written every 2 ms for some seconds; the times of the refreshes that show it.
Gaps refreshGapsUnderStream(const QString& romPath, const QString& programFolder)
{
    EditorSession editor(programFolder);
    editor.load(romPath);
    editor.show(0);
    editor.requireNoMessage();
    auto* watcher = editor.moveNumberBox()->window()->findChild<RecordWatcher*>();
    std::vector<double> times;
    QEventLoop loop;
    const auto start = std::chrono::steady_clock::now();
    // The loop is the connection's context, and times is declared before it, so the vector
    // outlives the connection that fills it.
    QObject::connect(watcher, &RecordWatcher::changed, &loop, [&] {
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    });
    {
        // The destructor at the end of this block joins the writer, which puts the byte back
        // before the times are evaluated.
        const OtherProgram stream = byteStream(romPath, kShownByte, 2ms);
        QTimer::singleShot(kUnderLoad, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Two refreshes are the least that give one gap, and the median and maximum below need one.
    if (times.size() < 2) {
        std::fputs("bench: a stream of writes gave fewer than two refreshes\n", stderr);
        std::exit(1);
    }
    std::vector<double> gaps;
    // Refreshes at 100, 600 and 1150 ms give gaps of 500 and 550 ms.
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    const double worst = *std::max_element(gaps.begin(), gaps.end());
    return {times.front(), median(std::move(gaps)), worst};
}

}

// Reads the two arguments from the end of the list, so others may precede them. In a list that is
// too short, value() gives a default string for the period, which fails the number check, and the
// result is an empty function.
std::function<double()> usageFigure(const QStringList& arguments)
{
    bool whole = false;
    const auto seconds = std::chrono::seconds(arguments.value(arguments.size() - 2).toInt(&whole));
    const QString figure = arguments.value(arguments.size() - 1);
    if (!whole || seconds.count() <= 0 || (figure != QLatin1String("cpu") && figure != QLatin1String("wakeups")))
        return {};
    const bool cpu = figure == QLatin1String("cpu");
    // The captures are copies because the function is called after usageFigure has returned.
    return [seconds, cpu] {
        const UsagePerMinute usage = eventLoopUsagePerMinute(seconds);
        return cpu ? usage.cpuMilliseconds : usage.wakeups;
    };
}

std::vector<Figure> watchFigures(const QString& romPath, const QString& programFolder, QSize windowSize)
{
    std::vector<Figure> figures;
    const std::vector<double> wakeups = usageOfBoth(romPath, windowSize, kAtRest, "wakeups");
    figures.push_back({"wake-ups per minute at rest, image loaded", wakeups[0], wakeups[1], ""});
    const std::vector<double> cpu = usageOfBoth(romPath, windowSize, kAtRest, "cpu");
    figures.push_back({"CPU per minute at rest, image loaded", cpu[0], cpu[1], "ms"});
    {
        // The files come and go in the image's own folder, which the floor window watches too.
        const OtherProgram busy = busyFolder(QFileInfo(romPath).absolutePath(), kBusyFolderFilesPerSecond);
        figures.push_back(coreShare("CPU beside a busy folder, 4000 files/s",
                                    usageOfBoth(romPath, windowSize, kUnderLoad, "cpu")));
    }
    {
        const OtherProgram writer = byteStream(romPath, kShownByte, 0us);
        figures.push_back(coreShare("CPU under a tight writer of Move #", usageOfBoth(romPath, windowSize, kUnderLoad, "cpu")));
    }
    // About half a second between refreshes, however fast the writer.
    constexpr double kAboutHalfASecond = 500.0;
    const Gaps gaps = refreshGapsUnderStream(romPath, programFolder);
    // These rows have no measured floor; the constant takes its place, so a gap of 550 ms shows a
    // ratio of 1.10.
    figures.push_back({"first refresh under a stream (2 ms writes)", gaps.first, kAboutHalfASecond, "ms"});
    figures.push_back({"gap between refreshes under it, median", gaps.median, kAboutHalfASecond, "ms"});
    figures.push_back({"gap between refreshes under it, worst", gaps.worst, kAboutHalfASecond, "ms"});
    return figures;
}

}
