/*
 * Measures CPU time and wakeups as the difference of two readings of the process's totals, taken
 * before and after running the event loop.
 */
#include "event_loop_usage.h"

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

namespace mordwick {

namespace {

constexpr std::chrono::seconds kSettleFirst{1};

// Here the struct holds totals since the process started; only the scaled difference of two is per
// minute.
UsagePerMinute usageSoFar()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), static_cast<double>(usage.ru_nvcsw)};
}

void runEventLoopFor(std::chrono::milliseconds period)
{
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    loop.exec();
}

}

UsagePerMinute eventLoopUsagePerMinute(std::chrono::seconds period)
{
    runEventLoopFor(kSettleFirst);
    const UsagePerMinute before = usageSoFar();
    runEventLoopFor(period);
    const UsagePerMinute after = usageSoFar();
    // A period of 6 s gives a scale of 10, so 3 ms of CPU time become 30 ms per minute. The period
    // must not be zero.
    const double scale = 60.0 / static_cast<double>(period.count());
    return {(after.cpuMilliseconds - before.cpuMilliseconds) * scale, (after.wakeups - before.wakeups) * scale};
}

}
