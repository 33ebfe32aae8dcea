#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace mordwick {

// A drop-down's interface for assistive tools: its entry as a read-only text, all of it selected,
// and each new entry that the user picks while it has the focus told as an insertion into that
// text. Qt 6.4 offers Orca neither (it reads the caption alone, and nothing on Down or Up). Null
// for other classes and for drop-downs that can be typed into.
QAccessibleInterface* selectorInterface(const QString& className, QObject* object);

}
