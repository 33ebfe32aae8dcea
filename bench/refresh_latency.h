#pragma once

#include "record_watcher.h"

#include <QString>

namespace mordwick {

struct Latencies {
    double median; // milliseconds
    double worst;
};

// From a write into the shown record by someone other than the editor (one open, write and close,
// as a tool makes it) to the refreshed field, for the watch timing given. Each write comes at a
// random moment of the timed check's interval. The editor loads loadPath; the writes go to
// writePath, the same file, or the file behind a mount as another host reaches it.
Latencies refreshLatencies(const QString& loadPath, const QString& writePath, const QString& programFolder,
                           const WatchTiming& timing, int rounds);

}
