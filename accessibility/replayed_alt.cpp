#include "replayed_alt.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace mordwick {

namespace {

class ReplayedAltFilter : public QObject {
public:
    ReplayedAltFilter(std::function<bool()> screenReaderActive, QObject* parent)
        : QObject(parent), screenReaderActive_(std::move(screenReaderActive))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || event->spontaneous() || !screenReaderActive_())
            return false;
        // The bridge's copies are the only key events without a time: it makes them anew.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || key->modifiers() != Qt::AltModifier || key->timestamp() != 0)
            return false;
        // Accepted, so that it goes no further up to the window, where the menu bar would see it.
        event->accept();
        return true;
    }

private:
    std::function<bool()> screenReaderActive_;
};

}

QObject* ignoreReplayedAltPresses(QApplication& app, std::function<bool()> screenReaderActive)
{
    auto* filter = new ReplayedAltFilter(std::move(screenReaderActive), &app);
    app.installEventFilter(filter);
    return filter;
}

}
