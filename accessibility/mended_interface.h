#pragma once

#include <QAccessibleInterface>

namespace mordwick {

// Qt's own interface for an object (see qt_own_interface.h) with every answer passed on, but for
// the ones a subclass mends, and with every argument that a program on the accessibility bus
// sends checked first: ranges clamped to the text, boundary queries answered at once outside it
// (Qt 6.4's own loop for ever at the end of a text), and no change to a control that may not take
// one. The text, editable-text and action interfaces are this object's wherever Qt's has them;
// the others are Qt's. Each mend is one override in a subclass: once Qt's own answer is right, the
// override goes, and with a subclass's last one its line in the factory.
class MendedInterface : public QAccessibleInterface,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleActionInterface {
public:
    explicit MendedInterface(QAccessibleInterface* qtOwn) : qt_(qtOwn) {}

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return qt_->indexOfChild(child); }
    QString text(QAccessible::Text kind) const override { return qt_->text(kind); }
    void setText(QAccessible::Text kind, const QString& text) override { qt_->setText(kind, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override;
    void virtual_hook(int id, void* data) override { qt_->virtual_hook(id, data); }

    // Text, checked.
    QString text(int start, int end) const override;
    int characterCount() const override { return textSource()->characterCount(); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override { return textSource()->offsetAtPoint(point); }
    QString attributes(int offset, int* start, int* end) const override;
    void selection(int index, int* start, int* end) const override { textSource()->selection(index, start, end); }
    int selectionCount() const override { return textSource()->selectionCount(); }
    void addSelection(int start, int end) override;
    void removeSelection(int index) override { textSource()->removeSelection(index); }
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override { return textSource()->cursorPosition(); }
    void setCursorPosition(int position) override;
    void scrollToSubstring(int start, int end) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override;

    // Editable text, checked.
    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

    // Actions, checked.
    QStringList actionNames() const override { return qt_->actionInterface()->actionNames(); }
    QString localizedActionName(const QString& action) const override
    {
        return qt_->actionInterface()->localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override
    {
        return qt_->actionInterface()->localizedActionDescription(action);
    }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return qt_->actionInterface()->keyBindingsForAction(action);
    }

protected:
    // The text that the text interface reads: Qt's own, unless a subclass gives one where Qt has none.
    virtual QAccessibleTextInterface* textSource() const { return qt_->textInterface(); }
    // Whether the control's text may change through the bus now.
    virtual bool takesChanges() const { return !state().disabled; }

private:
    using BoundaryQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    QString boundaryText(BoundaryQuery query, int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const;

    QAccessibleInterface* qt_;
};

}
