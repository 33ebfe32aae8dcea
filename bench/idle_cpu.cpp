/*
 * Runs the event loop for a second to settle, then for ten more, and scales the CPU time of those
 * ten to a minute.
 */
#include "idle_cpu.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

#include <sys/resource.h>

namespace mordwick {

namespace {

constexpr std::chrono::seconds kSettleFirst{1};
constexpr std::chrono::seconds kIdle{10};

// The total since the process started, over all its threads; only a difference of two readings
// means anything here.
double cpuMilliseconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void runEventLoopFor(std::chrono::milliseconds period)
{
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    loop.exec();
}

}

double idleCpuMillisecondsPerMinute()
{
    // The first paints and the start's lazily built state are not idle time.
    runEventLoopFor(kSettleFirst);
    const double before = cpuMilliseconds();
    runEventLoopFor(kIdle);
    // Ten seconds make the factor 6: 5 ms of CPU time give 30 ms per minute.
    return (cpuMilliseconds() - before) * 60.0 / static_cast<double>(kIdle.count());
}

}
