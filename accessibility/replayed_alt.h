#pragma once

#include <QAccessible>

#include <functional>

class QApplication;
class QObject;

namespace mordwick {

// Keeps the menu bar from taking one tap of Alt for two while a screen reader runs.
//
// Qt's accessibility bridge holds each key press and release back until the screen reader has
// seen it, then delivers a copy. The menu bar sees the tap itself first (the shortcut check of
// the press and, through its application filter, the release) and selects File. When the copy
// of the press comes only after the key is up, as it does while the screen reader is busy, its
// shortcut check arms the menu bar again and the copy of the release closes it: the first Alt
// after start was heard as "File" but Down opened nothing. Install once, after the application
// is made. screenReaderActive tells whether the bridge runs: Qt's own answer unless a test has
// one of its own, as no bridge runs without a desktop. Gives the filter, which app owns.
QObject* ignoreReplayedAltPresses(QApplication& app, std::function<bool()> screenReaderActive = &QAccessible::isActive);

}
