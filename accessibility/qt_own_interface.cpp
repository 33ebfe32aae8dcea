/*
 * Marks an object while a callback makes its interface, so that a factory asking
 * standingAsideFor() in the meantime can decline it.
 */
#include "qt_own_interface.h"

#include <QAccessible>
#include <QObject>

#include <utility>

namespace mordwick {

namespace {

const QObject* standingAside = nullptr;

}

QAccessibleInterface* qtOwnInterface(QObject* object, const std::function<QAccessibleInterface*()>& make)
{
    const QObject* before = std::exchange(standingAside, object);
    QAccessibleInterface* own = make();
    // Restores the outer mark, so calls for different objects can nest.
    standingAside = before;
    return own;
}

QAccessibleInterface* qtOwnInterface(QObject* object)
{
    return qtOwnInterface(object, [object] { return QAccessible::queryAccessibleInterface(object); });
}

bool standingAsideFor(const QObject* object)
{
    return object == standingAside;
}

}
