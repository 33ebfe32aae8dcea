#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// A drop-down's interface for assistive tools: Qt's own (its list of entries, its expandable
// state, its Down key, its actions), with its entry as a read-only text, all of it selected, and
// each change of the entry told as that text's change. Qt 6.4 gives Orca no entry text (it reads
// the caption alone, and nothing on Down or Up). Null for other classes and for drop-downs that
// can be typed into.
QAccessibleInterface* selectorInterface(const QString& className, QObject* object);

}
