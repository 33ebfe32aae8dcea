#pragma once

#include <chrono>

namespace mordwick {

// What this process takes while its event loop runs, scaled to a minute.
struct UsagePerMinute {
    double cpuMilliseconds; // user and system time, all threads
    double wakeups;         // voluntary context switches: each a return from waiting for an event
};

// Runs the event loop for a second to settle (first paints, lazily built state), then measures it
// over the given period.
UsagePerMinute eventLoopUsagePerMinute(std::chrono::seconds period);

}
