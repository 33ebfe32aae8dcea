#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// A QLineEdit's interface for assistive tools, as Qt's own but with its text as one attribute run.
// Qt 6.4 reports an empty run at every offset, and Orca, which reads a line run by run, then drops
// its last character ("51" for 517) whenever a box takes the focus. Null for other classes.
QAccessibleInterface* lineEditInterface(const QString& className, QObject* object);

}
