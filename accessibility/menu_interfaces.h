#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// Interfaces for a menu and its items in which a checkable item is a check box, so that Orca says
// "not checked" as well as "checked": Qt 6.4 tells assistive tools no item is checkable, and its
// menus count only plain items and separators as their children. Null for other objects.
QAccessibleInterface* menuInterface(const QString& className, QObject* object);

}
