#pragma once

#include <QString>
#include <QStringList>

namespace mordwick {

// This process's peak resident memory (VmHWM of /proc/self/status), in KiB.
long peakResidentKiB();

// The peak of a fresh run of this program with the given arguments, which prints its own figure
// as its only output; each figure needs a process of its own so the two do not add up.
long peakOfChild(const QStringList& arguments);

}
