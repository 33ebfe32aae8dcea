#pragma once

#include "report.h"

#include <QString>

#include <vector>

namespace mordwick {

// The timed figures of the editor working on the ROM image at romPath, with the name list of
// programFolder, each beside its floor measured in the same run.
std::vector<Figure> timeFigures(const QString& romPath, const QString& programFolder);

}
