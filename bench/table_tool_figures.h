#pragma once

#include "report.h"

#include <QString>

#include <vector>

namespace mordwick {

// mordwick-table's export and import of the whole table of the image at romPath (the name list
// of programFolder), each beside its floor in the same run: for the export one read of the table
// and one formatted write of its bytes; for the import of the image's own export (which writes
// nothing) one read of the table and 1582 × 17 compares.
std::vector<Figure> tableToolFigures(const QString& romPath, const QString& programFolder);

}
