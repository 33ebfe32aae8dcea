#pragma once

#include <QSize>
#include <QString>

#include <functional>

namespace mordwick {

// In this process, the floor of the watch's figures shown: the bare program's window (bare_window.h)
// at the given size with a line edit that has the focus, so that its cursor blinks as the editor's
// does in Sprite #, and a QFileSystemWatcher set on the image and its folder, whose notifications
// reach a slot that does nothing: what any program that is told of the file's changes pays before
// it looks at anything. Prints figure() and returns the process's exit code.
int printOfWatchFloor(const QString& romPath, QSize size, const std::function<double()>& figure);

}
