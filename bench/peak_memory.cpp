/*
 * Scans the words of /proc/self/status for the VmHWM label and returns the number after it; a
 * missing label ends the bench.
 */
#include "peak_memory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace mordwick {

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    std::fputs("bench: /proc/self/status has no VmHWM\n", stderr);
    std::exit(1);
}

}
