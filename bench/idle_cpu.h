#pragma once

namespace mordwick {

// The CPU time, user and system, that this process takes while its event loop runs with nothing
// to do for some seconds, in milliseconds per minute.
double idleCpuMillisecondsPerMinute();

}
