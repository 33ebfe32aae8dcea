#pragma once

#include <functional>

class QAccessibleInterface;
class QObject;

namespace mordwick {

// Qt 6.4's own interfaces for widgets are not exported, so they cannot be subclassed: a mended
// interface wraps the one Qt makes. make() runs while the program's factory stands aside for the
// object, so that Qt's factory (or a Qt interface's child()) makes and caches Qt's own; the
// wrapper that the program's factory then returns is cached after it, and Qt's cache gives out
// the newer of the two for the object. Both are deleted with the object. A Qt built with its
// assertions on stops at the second entry; Debian's and the Windows build's are release builds.
QAccessibleInterface* qtOwnInterface(QObject* object, const std::function<QAccessibleInterface*()>& make);

// The usual way: Qt's own interface for the object as its factory makes it.
QAccessibleInterface* qtOwnInterface(QObject* object);

// True while Qt's own interface is being made for the object: the factory then gives nothing.
bool standingAsideFor(const QObject* object);

}
