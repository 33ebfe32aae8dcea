#include "menu_interfaces.h"

#include "mended_interface.h"
#include "qt_own_interface.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mordwick {

namespace {

// The menu that holds an action, or null for an action of no menu (a menu bar's title).
QMenu* menuOf(const QAction* action)
{
    for (QObject* holder : action->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(holder))
            return nullptr;
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    }
    return nullptr;
}

class MenuInterface : public MendedInterface {
public:
    MenuInterface(QMenu* menu, QAccessibleInterface* qtOwn) : MendedInterface(qtOwn), menu_(menu) {}
    using MendedInterface::text;

    // Qt 6.4 names a menu by its window title, which a menu of the menu bar does not have.
    QString text(QAccessible::Text kind) const override
    {
        const QString own = MendedInterface::text(kind);
        return kind == QAccessible::Name && own.isEmpty() ? QString(menu_->title()).remove(QLatin1Char('&')) : own;
    }
    // Qt 6.4 finds only the children whose role is a menu item or a separator.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(menu_->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }

private:
    QMenu* menu_;
};

class MenuItemInterface : public MendedInterface {
public:
    MenuItemInterface(QAction* action, QAccessibleInterface* qtOwn) : MendedInterface(qtOwn), action_(action) {}

    // Goes once Qt's bridge tells assistive tools that an item is checkable.
    QAccessible::Role role() const override
    {
        return action_->isCheckable() && !action_->isSeparator() ? QAccessible::CheckBox : MendedInterface::role();
    }
    // UI Automation's toggle pattern, which Windows' bridge offers for a checkable item, asks for
    // the toggle action, which Qt 6.4's own item ignores: pressing it is what toggles it.
    void doAction(const QString& action) override
    {
        const bool toggles = action == toggleAction() && action_->isCheckable();
        MendedInterface::doAction(toggles ? pressAction() : action);
    }

private:
    QAction* action_;
};

// Qt makes a menu item's interface in its menu's child(), not in a factory.
QAccessibleInterface* qtOwnMenuItem(QMenu* menu, QAction* action)
{
    return qtOwnInterface(action, [menu, action] {
        QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
        return menuInterface ? menuInterface->child(static_cast<int>(menu->actions().indexOf(action))) : nullptr;
    });
}

}

QAccessibleInterface* menuInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMenu")) {
        QAccessibleInterface* qtOwn = qtOwnInterface(object);
        return qtOwn ? new MenuInterface(static_cast<QMenu*>(object), qtOwn) : nullptr;
    }
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* action = static_cast<QAction*>(object);
    QMenu* menu = menuOf(action);
    QAccessibleInterface* qtOwn = menu ? qtOwnMenuItem(menu, action) : nullptr;
    return qtOwn ? new MenuItemInterface(action, qtOwn) : nullptr;
}

}
