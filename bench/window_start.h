#pragma once

#include "timing.h"

#include <QString>

namespace mordwick {

// The editor's start on a real X server against the bare program's, both started in turn from
// exec until the server reports the window mapped, then closed as a window manager closes it.
struct StartFigures {
    Timed start;           // milliseconds
    double programPeakMiB; // medians of each run's peak resident memory over its whole life
    double barePeakMiB;
};

// Starts its own Xvfb server; the bare program is given the size of the editor's window.
StartFigures measureStarts(const QString& editor, const QString& bare);

}
