#include "menu_interfaces.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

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

class MenuInterface : public QAccessibleWidget {
public:
    explicit MenuInterface(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? menu()->title() : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        QAction* action = menu()->actions().value(index);
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    // A menu of the menu bar hangs under the bar's item that opens it.
    QAccessibleInterface* parent() const override
    {
        QAction* opener = menu()->menuAction();
        for (QObject* holder : opener->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(holder)) {
                QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
                return barInterface ? barInterface->child(static_cast<int>(bar->actions().indexOf(opener))) : nullptr;
            }
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemInterface(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QString(action_->text()).remove(QLatin1Char('&')) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect area = menu()->actionGeometry(action_);
        return {menu()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override
    {
        if (action_->isSeparator())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !menu()->isVisible() || !action_->isVisible();
        state.focusable = true;
        state.focused = menu()->activeAction() == action_;
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        if (action_->isSeparator())
            return {};
        return {action_->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& action) override
    {
        if (actionNames().contains(action))
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* menu() const { return menuOf(action_); }

    QPointer<QAction> action_;
};

}

QAccessibleInterface* menuInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMenu"))
        return new MenuInterface(static_cast<QMenu*>(object));
    if (className == QLatin1String("QAction") && menuOf(static_cast<QAction*>(object)))
        return new MenuItemInterface(static_cast<QAction*>(object));
    return nullptr;
}

}
