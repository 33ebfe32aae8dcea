#pragma once

#include "report.h"

#include <QString>

#include <vector>

namespace mordwick {

// The time from another program's write to the refreshed field (refresh_latency.h), the median and
// the worst against the timed check's interval: on the sample image's disk with the notifications
// and with the timed check alone, then with both on a copy on tmpfs and on a FUSE mount of a copy
// (bindfs), written behind the mount as another host writes. A mount that cannot be had here is
// said on the standard error and left out.
std::vector<Figure> refreshFigures(const QString& romPath, const QString& programFolder);

}
