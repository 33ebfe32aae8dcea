#include "replayed_alt.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

namespace mordwick {

namespace {

class ReplayedAltFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || event->spontaneous() || !QAccessible::isActive())
            return false;
        // The bridge's copies are the only key events without a time: it makes them anew.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || key->modifiers() != Qt::AltModifier || key->timestamp() != 0)
            return false;
        // Accepted, so that it goes no further up to the window, where the menu bar would see it.
        event->accept();
        return true;
    }
};

}

void ignoreReplayedAltPresses(QApplication& app)
{
    app.installEventFilter(new ReplayedAltFilter(&app));
}

}
