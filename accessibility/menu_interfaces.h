#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// Interfaces for a menu and its items: Qt's own (names, shortcuts, actions, states), with a
// checkable item a check box, so that Orca says "not checked" as well as "checked": Qt 6.4's
// bridge tells assistive tools of no checkable state, and its menus find only plain items and
// separators among their children. Null for other objects.
QAccessibleInterface* menuInterface(const QString& className, QObject* object);

}
