#include "tab_selection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace mordwick {

namespace {

class TabSelectionFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!box || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        // The box takes the focus as from code, which selects nothing; the selection follows once
        // the focus has been announced, as Qt's own would have chosen it.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &plain);
        QMetaObject::invokeMethod(box, [box] {
            if (box->hasFocus() && !box->hasSelectedText())
                box->selectAll();
        }, Qt::QueuedConnection);
        return true;
    }
};

}

void selectTabbedTextAfterFocus(QApplication& app)
{
    app.installEventFilter(new TabSelectionFilter(&app));
}

}
