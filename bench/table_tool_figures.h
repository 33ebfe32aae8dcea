#pragma once

#include "report.h"

#include <QString>

#include <vector>

namespace mordwick {

// mordwick-table's export and import of the whole table of the image at romPath (the name list
// of programFolder), and the table's read and comparison under them, each beside its floor in the
// same run: for the export one read of the table and one formatted write of its bytes; for the
// import of the image's own export (which writes nothing) one read of the table and 1582 × 17
// compares; for the table read into the model one bare read; for the differences of two tables
// that differ in every record 1582 × 17 compares; for the import that changes every record, into
// a copy of the image, one open, one write of the table and one close of another copy.
std::vector<Figure> tableToolFigures(const QString& romPath, const QString& programFolder);

}
