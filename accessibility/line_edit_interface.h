#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// A QLineEdit's interface for assistive tools: Qt's own, mended (see the .cpp). Null for other
// classes.
QAccessibleInterface* lineEditInterface(const QString& className, QObject* object);

}
