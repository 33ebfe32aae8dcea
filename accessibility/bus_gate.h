#pragma once

class QDBusVirtualObject;

namespace mordwick {

// The program's object in front of the object by which Qt 6.4's AT-SPI bridge serves the whole
// accessibility tree (bridge_calls.h says why). Every message to an accessible object is checked
// before the bridge reads it: its object must be the one the tree gives for its widget (the
// interfaces that the mends wrap stay in Qt's cache, each at an id of its own) and not one hidden
// from assistive tools; its interface
// one that the object offers; its member one of that interface, with the arguments its
// introspection names, in number and type (the bridge reads its arguments by position, and one
// missing crashes it); an act (anything but Get..., Is..., Contains...) on a window that a
// question blocks is refused, as the keyboard's would be. A message that fails gets a D-Bus
// error and reaches nothing. The few calls that crash or freeze the bridge with arguments of the
// right types are bounded or answered here (see the .cpp). The gate is the bridge's child.
QDBusVirtualObject* gateInFrontOf(QDBusVirtualObject* bridge);

}
