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
// Then the worst of six refused tables just under the largest that the import reads (all tabs,
// all line ends, one long line, many short bad lines, JSON nested as deep as it goes, one JSON
// string): its import's time against one read of it, and the largest peak memory of a process that
// imports one against that of one that reads it. Ends the bench when either passes its bound, 1 s
// and 100 MiB.
std::vector<Figure> tableToolFigures(const QString& romPath, const QString& programFolder);

// This process's peak resident memory, in KiB, after importing the table at tablePath into the
// image at romPath, which must refuse it, or after only reading the table.
double peakOfTableImport(const QString& romPath, const QString& tablePath);
double peakOfTableRead(const QString& tablePath);

}
