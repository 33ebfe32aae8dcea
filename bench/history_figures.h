#pragma once

#include "report.h"

#include <QString>

#include <vector>

namespace mordwick {

// The history's costs on a copy of the image at romPath, each beside its floor in the same run: a
// one-byte save with its entry (applyWithHistory) against the same save without one
// (applyChanges) and one bare append and flush of a line of that length; that flush alone against
// the save without; the open of a history of 100,000 entries against one bare read of its file.
std::vector<Figure> historyFigures(const QString& romPath);

// The peak memory figures of that open, for processes of their own (main.cpp): a history of
// 100,000 entries opened, and the same file read bare, each printing its peak in KiB.
inline constexpr char kHistoryPeakArgument[] = "--peak-history";
inline constexpr char kHistoryReadPeakArgument[] = "--peak-history-read";
int printHistoryPeak(const QString& argument, const QString& romPath);

}
