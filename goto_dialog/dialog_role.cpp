/*
 * Describes a GotoWindow to Qt's accessibility layer with the Dialog role.
 */
#include "dialog_role.h"

#include "goto_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace mordwick {

namespace {

QAccessibleInterface* gotoWindowInterface(const QString&, QObject* object)
{
    auto* window = qobject_cast<GotoWindow*>(object);
    // Null for other objects leaves them to Qt's remaining factories.
    return window ? new QAccessibleWidget(window, QAccessible::Dialog) : nullptr;
}

}

void presentGotoWindowAsDialog()
{
    QAccessible::installFactory(gotoWindowInterface);
}

}
