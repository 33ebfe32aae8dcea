#include "selector_interface.h"

#include "mended_interface.h"
#include "qt_own_interface.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace mordwick {

namespace {

// The drop-down's entry as a text without attributes, selected whole: Orca speaks an inserted
// text that is selected.
class EntryText : public QAccessibleTextInterface {
public:
    explicit EntryText(QComboBox* selector) : selector_(selector) {}

    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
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
    void scrollToSubstring(int, int) override {}

    // Where the style draws the entry: in the edit field, from its left, centred in its height.
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics = selector_->fontMetrics();
        const QRect field = editField();
        const int left = field.left() + metrics.horizontalAdvance(entry().left(offset));
        const QRect local(left, field.top() + (field.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(entry().mid(offset, 1)), metrics.height());
        return {selector_->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }

private:
    QString entry() const { return selector_->currentText(); }
    QRect editField() const
    {
        QStyleOptionComboBox option;
        option.initFrom(selector_);
        option.frame = selector_->hasFrame();
        return selector_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                  selector_);
    }

    QComboBox* selector_;
};

class SelectorInterface : public MendedInterface {
public:
    SelectorInterface(QComboBox* selector, QAccessibleInterface* qtOwn) : MendedInterface(qtOwn), entry_(selector) {}

protected:
    QAccessibleTextInterface* textSource() const override { return const_cast<EntryText*>(&entry_); }

private:
    EntryText entry_;
};

// Qt 6.4 tells a new entry only as a new name, which carries no text; a text change is a
// removal of the old entry and an insertion of the new one, whether the drop-down has the focus
// or not (a pick by Random Offset, GoTo or a refresh). This and EntryText go once Qt's drop-down
// has a text interface of its own that tells its changes.
void tellEntryChanges(QComboBox* selector)
{
    QObject::connect(selector, &QComboBox::currentTextChanged, selector,
                     [selector, shown = selector->currentText()](const QString& entry) mutable {
                         QAccessibleTextUpdateEvent changed(selector, 0, shown, entry);
                         shown = entry;
                         QAccessible::updateAccessibility(&changed);
                     });
}

}

QAccessibleInterface* selectorInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* selector = static_cast<QComboBox*>(object);
    if (selector->isEditable())
        return nullptr;
    QAccessibleInterface* qtOwn = qtOwnInterface(object);
    if (!qtOwn)
        return nullptr;
    // Made once per drop-down, when an assistive tool first asks for it.
    tellEntryChanges(selector);
    return new SelectorInterface(selector, qtOwn);
}

}
