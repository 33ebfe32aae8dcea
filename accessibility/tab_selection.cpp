#include "tab_selection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace mordwick {

namespace {

class TabSelectionFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Qt's own choice on a Tab into a box, made once the focus has been announced.
    Q_INVOKABLE void selectTabbedText() const
    {
        if (tabbed_ && tabbed_->hasFocus() && !tabbed_->hasSelectedText())
            tabbed_->selectAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!box || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        // The box takes the focus as from code, which selects nothing.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &plain);
        tabbed_ = box;
        QMetaObject::invokeMethod(this, "selectTabbedText", Qt::QueuedConnection);
        return true;
    }

private:
    QPointer<QLineEdit> tabbed_;
};

}

void selectTabbedTextAfterFocus(QApplication& app)
{
    app.installEventFilter(new TabSelectionFilter(&app));
}

}

#include "tab_selection.moc"
