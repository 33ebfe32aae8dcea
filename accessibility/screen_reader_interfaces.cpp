#include "screen_reader_interfaces.h"

#include "announcer.h"
#include "line_edit_interface.h"
#include "menu_interfaces.h"
#include "selector_interface.h"

#include <QAccessible>

namespace mordwick {

namespace {

QAccessibleInterface* screenReaderInterface(const QString& className, QObject* object)
{
    if (auto* interface = lineEditInterface(className, object))
        return interface;
    if (auto* interface = selectorInterface(className, object))
        return interface;
    if (auto* interface = menuInterface(className, object))
        return interface;
    return announcerInterface(object);
}

}

void installScreenReaderInterfaces()
{
    QAccessible::installFactory(screenReaderInterface);
}

}
