#pragma once

namespace mordwick {

// This process's peak resident memory (VmHWM of /proc/self/status), in KiB.
long peakResidentKiB();
// Its resident memory now (VmRSS), in KiB.
long residentKiB();

}
