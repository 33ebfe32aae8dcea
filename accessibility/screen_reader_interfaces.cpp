/*
 * Registers one accessibility factory that offers an object to the specialised makers in turn and
 * takes the first interface given.
 */
#include "screen_reader_interfaces.h"

#include "announcer.h"
#include "bridge_calls.h"
#include "hidden_from_tools.h"
#include "line_edit_interface.h"
#include "menu_interfaces.h"
#include "qt_own_interface.h"
#include "selector_interface.h"

#include <QAccessible>

#include <utility>

namespace mordwick {

namespace {

QAccessibleInterface* screenReaderInterface(const QString& className, QObject* object)
{
    // Null sends Qt on to its next factory; without it, selectorInterface() asking for Qt's own
    // interface would come back here without end.
    if (standingAsideFor(object))
        return nullptr;
    if (auto* interface = lineEditInterface(className, object))
        return interface;
    if (auto* interface = selectorInterface(className, object))
        return interface;
    if (auto* interface = menuInterface(className, object))
        return interface;
    if (auto* interface = containerInterface(className, object))
        return interface;
    return announcerInterface(object);
}

}

void installScreenReaderInterfaces()
{
    static bool installed = false;
    // Sets the flag and tests its old value in one step.
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(screenReaderInterface);
    checkBridgeCalls();
}

}
