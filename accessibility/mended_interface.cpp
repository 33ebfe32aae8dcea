#include "mended_interface.h"

#include "text_bounds.h"

namespace mordwick {

void* MendedInterface::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        return textSource() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::EditableTextInterface:
        return qt_->editableTextInterface() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    case QAccessible::ActionInterface:
        return qt_->actionInterface() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    default:
        return qt_->interface_cast(type);
    }
}

QString MendedInterface::text(int start, int end) const
{
    const TextRange range = clampedRange(start, end, characterCount());
    return textSource()->text(range.start, range.end);
}

QRect MendedInterface::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    return textSource()->characterRect(offset);
}

QString MendedInterface::attributes(int offset, int* start, int* end) const
{
    if (offset < 0 || offset > characterCount()) {
        *start = *end = -1;
        return {};
    }
    return textSource()->attributes(offset, start, end);
}

void MendedInterface::addSelection(int start, int end)
{
    const int count = characterCount();
    textSource()->addSelection(clampedOffset(start, count), clampedOffset(end, count));
}

// Each end on its own: a reversed selection is one made backwards, as Qt's own takes it. Qt 6.4
// takes the length as end - start, which INT_MIN overflows into a selection past the text.
void MendedInterface::setSelection(int index, int start, int end)
{
    const int count = characterCount();
    textSource()->setSelection(index, clampedOffset(start, count), clampedOffset(end, count));
}

void MendedInterface::setCursorPosition(int position)
{
    textSource()->setCursorPosition(clampedOffset(position, characterCount()));
}

void MendedInterface::scrollToSubstring(int start, int end)
{
    const TextRange range = clampedRange(start, end, characterCount());
    textSource()->scrollToSubstring(range.start, range.end);
}

QString MendedInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                          int* end) const
{
    return boundaryText(&QAccessibleTextInterface::textBeforeOffset, offset, boundary, start, end);
}

QString MendedInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                         int* end) const
{
    return boundaryText(&QAccessibleTextInterface::textAfterOffset, offset, boundary, start, end);
}

// Qt 6.4's textAtOffset looks for the next word or sentence boundary for ever when it starts at
// the end of the text; there the item is the one that ends there, as a text cursor at the end
// finds it.
QString MendedInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                      int* end) const
{
    const int count = characterCount();
    const bool loopsAtTheEnd = boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
    if (loopsAtTheEnd && count > 0 && boundaryOffset(offset, count, cursorPosition()) == count)
        offset = count - 1;
    return boundaryText(&QAccessibleTextInterface::textAtOffset, offset, boundary, start, end);
}

QString MendedInterface::boundaryText(BoundaryQuery query, int offset, QAccessible::TextBoundaryType boundary,
                                      int* start, int* end) const
{
    const std::optional<int> at = boundaryOffset(offset, characterCount(), cursorPosition());
    if (!at) {
        *start = *end = -1;
        return {};
    }
    return (textSource()->*query)(*at, boundary, start, end);
}

void MendedInterface::deleteText(int start, int end)
{
    if (!takesChanges())
        return;
    const TextRange range = clampedRange(start, end, characterCount());
    qt_->editableTextInterface()->deleteText(range.start, range.end);
}

void MendedInterface::insertText(int offset, const QString& text)
{
    if (takesChanges())
        qt_->editableTextInterface()->insertText(clampedOffset(offset, characterCount()), text);
}

void MendedInterface::replaceText(int start, int end, const QString& text)
{
    if (!takesChanges())
        return;
    const TextRange range = clampedRange(start, end, characterCount());
    qt_->editableTextInterface()->replaceText(range.start, range.end, text);
}

// Qt 6.4 opens a disabled drop-down when asked, and Down and Return then change it.
void MendedInterface::doAction(const QString& action)
{
    if (!state().disabled)
        qt_->actionInterface()->doAction(action);
}

}
