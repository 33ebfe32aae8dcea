#pragma once

#include "report.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mordwick {

// The watch's costs, each beside the floor window (watch_floor.h) under the same load at the same
// time, each in a process of its own: wake-ups and CPU at rest, CPU beside a busy folder and under
// a tight writer; and, in this process, the gaps between refreshes under a stream of writes.
// windowSize is the editor window's.
std::vector<Figure> watchFigures(const QString& romPath, const QString& programFolder, QSize windowSize);

// The figure that a child run of watchFigures measures, from its last two arguments (SECONDS
// cpu|wakeups); none when they are not of that form.
std::function<double()> usageFigure(const QStringList& arguments);

}
