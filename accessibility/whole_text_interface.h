#pragma once

#include <QAccessibleWidget>
#include <QRect>
#include <QString>

namespace mordwick {

// A widget's interface for assistive tools whose text interface reads one text, wholeText(), as a
// single run without attributes. Qt 6.4's own interfaces report an empty run at every offset, and
// Orca, which reads a line run by run, then drops its last character ("51" for 517).
class WholeTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int start, int end) const override { return wholeText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    virtual QString wholeText() const = 0;
};

}
