#include "selector_interface.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace mordwick {

namespace {

class SelectorInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SelectorInterface(QComboBox* selector) : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // As Qt's own on this platform: the name is the entry, and the caption labels the drop-down.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Value)
            return entry();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {showMenuAction(), setFocusAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            selector()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // Orca speaks an inserted text that is selected; the entry is the drop-down's selection.
    void selection(int index, int* start, int* end) const override
    {
        *start = 0;
        *end = index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return entry().isEmpty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* selector() const { return static_cast<QComboBox*>(widget()); }
    QString entry() const { return selector()->currentText(); }
};

}

QAccessibleInterface* selectorInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* selector = static_cast<QComboBox*>(object);
    if (selector->isEditable())
        return nullptr;
    // Made once per drop-down, when an assistive tool first asks for it.
    QObject::connect(selector, &QComboBox::currentTextChanged, selector, [selector](const QString& entry) {
        if (!selector->hasFocus())
            return;
        QAccessibleTextInsertEvent inserted(selector, 0, entry);
        QAccessible::updateAccessibility(&inserted);
    });
    return new SelectorInterface(selector);
}

}
