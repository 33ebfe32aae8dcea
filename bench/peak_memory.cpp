/*
 * Finds a memory figure in /proc/self/status by reading it word by word until one equals the
 * field's name, colon included; the number after it is the answer, in KiB.
 */
#include "peak_memory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace mordwick {

namespace {

long statusKiB(const std::string& wanted)
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == wanted) {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    std::fprintf(stderr, "bench: /proc/self/status has no %s\n", wanted.c_str());
    std::exit(1);
}

}

long peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

long residentKiB()
{
    return statusKiB("VmRSS:");
}

}
