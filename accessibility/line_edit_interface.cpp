#include "line_edit_interface.h"

#include "whole_text_interface.h"

#include <QLineEdit>

namespace mordwick {

namespace {

class LineEditInterface : public WholeTextInterface {
public:
    explicit LineEditInterface(QLineEdit* box) : WholeTextInterface(box, QAccessible::EditableText) {}
    using WholeTextInterface::text;

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override
    {
        const bool selected = index == 0 && box()->hasSelectedText();
        *start = selected ? box()->selectionStart() : 0;
        *end = selected ? box()->selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }

protected:
    QString wholeText() const override { return box()->text(); }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

}

QAccessibleInterface* lineEditInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    return new LineEditInterface(static_cast<QLineEdit*>(object));
}

}
