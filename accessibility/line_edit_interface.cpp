#include "line_edit_interface.h"

#include "hidden_from_tools.h"
#include "mended_interface.h"
#include "qt_own_interface.h"

#include <QLineEdit>

namespace mordwick {

namespace {

class LineEditInterface : public MendedInterface {
public:
    LineEditInterface(QLineEdit* box, QAccessibleInterface* qtOwn) : MendedInterface(qtOwn), box_(box) {}
    using MendedInterface::text;

    // Qt 6.4 reports an empty attribute run at every offset, and Orca, which reads a line run by
    // run, then drops the last character ("51" for 517) whenever a box takes the focus. A box's
    // text has no attributes: one run, all of it.
    QString attributes(int offset, int* start, int* end) const override
    {
        QString none = MendedInterface::attributes(offset, start, end);
        if (*start >= 0) {
            *start = 0;
            *end = characterCount();
        }
        return none;
    }

    // A box hidden from assistive tools offers no text, so that Qt's bridge tells no one of its
    // changes: a client would get news of an object it cannot find.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        const bool text = type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface;
        return text && isHiddenFromAssistiveTools(*box_) ? nullptr : MendedInterface::interface_cast(type);
    }

    // Qt 6.4 sets the text of a read-only or disabled box when asked.
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value || takesChanges())
            MendedInterface::setText(kind, text);
    }

protected:
    bool takesChanges() const override { return box_->isEnabled() && !box_->isReadOnly(); }

private:
    QLineEdit* box_;
};

}

QAccessibleInterface* lineEditInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    QAccessibleInterface* qtOwn = qtOwnInterface(object);
    return qtOwn ? new LineEditInterface(static_cast<QLineEdit*>(object), qtOwn) : nullptr;
}

}
