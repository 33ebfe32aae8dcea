#include "selector_interface.h"

#include "whole_text_interface.h"

#include <QComboBox>

namespace mordwick {

namespace {

class SelectorInterface : public WholeTextInterface {
public:
    explicit SelectorInterface(QComboBox* selector) : WholeTextInterface(selector, QAccessible::ComboBox) {}
    using WholeTextInterface::text;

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
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    QString wholeText() const override { return entry(); }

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
