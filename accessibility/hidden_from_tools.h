#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace mordwick {

// Leaves a widget that only the program itself uses out of what assistive tools see: its
// container's interface no longer lists it among its children. Qt lists hidden widgets too, as
// unnamed, enabled objects.
void hideFromAssistiveTools(QWidget& widget);
bool isHiddenFromAssistiveTools(const QObject& object);

// The interface of a plain QWidget that holds such widgets: Qt's own, without them among its
// children. Null for other classes.
QAccessibleInterface* containerInterface(const QString& className, QObject* object);

}
