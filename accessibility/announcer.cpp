/*
 * Carries a message from announce() to assistive tools in two steps. The text first waits in
 * waiting_, and a queued call moves it to message_ and raises a show event, provided the window is
 * active. If it is not, the text stays waiting until the event filter sees the window activated
 * and queues the call again. A client that gets the event reads the message as the name of the
 * announcer's interface, which the window's interface lists among its children.
 */
#include "announcer.h"

#include "mended_interface.h"
#include "qt_own_interface.h"

#include <QAccessibleObject>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace mordwick {

namespace {

class AnnouncerInterface : public QAccessibleObject {
public:
    explicit AnnouncerInterface(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&announcer()->window()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? announcer()->message() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Announcer* announcer() const { return static_cast<Announcer*>(object()); }
};

// Direct children only, so an announcer that belongs to a window nested in this one is not taken
// for its own. Null when there is none.
Announcer* announcerOf(const QObject* window)
{
    return window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
}

// A window's interface, Qt's own with the window's announcer as its last child, where a client
// that walks the tree finds it: Qt's own lists child widgets alone.
class AnnouncingWindowInterface : public MendedInterface {
public:
    using MendedInterface::MendedInterface;

    int childCount() const override { return MendedInterface::childCount() + (announcer() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        Announcer* told = announcer();
        // With three children of Qt's, childCount() is 4: indexes 0 to 2 go to Qt's interface and
        // 3 is the announcer. indexOfChild() must give the same 3 back.
        if (told && index == MendedInterface::childCount())
            return QAccessible::queryAccessibleInterface(told);
        return MendedInterface::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        Announcer* told = announcer();
        if (told && child && child->object() == told)
            return MendedInterface::childCount();
        return MendedInterface::indexOfChild(child);
    }

private:
    // Looked up at each call: a window's interface may be made before its announcer.
    Announcer* announcer() const { return announcerOf(object()); }
};

}

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    waiting_ = message;
    tellLater();
}

bool Announcer::eventFilter(QObject*, QEvent* event)
{
    // Qt gives the window's focus back right after this event, in the same call.
    if (event->type() == QEvent::WindowActivate && !waiting_.isEmpty())
        tellLater();
    return false;
}

void Announcer::tellLater()
{
    // Several messages in a row queue several calls: the first to find the window active takes the
    // newest text, and the rest find waiting_ empty and return.
    QMetaObject::invokeMethod(this, "tellWhenActive", Qt::QueuedConnection);
}

void Announcer::tellWhenActive()
{
    if (waiting_.isEmpty() || !window_.isActiveWindow())
        return;
    // Set before the event goes out, since the interface answers with message_ when asked for its
    // name. Emptying waiting_ keeps a later activation from telling the same message again.
    message_ = std::exchange(waiting_, QString());
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(message_);
}

QAccessibleInterface* announcerInterface(QObject* object)
{
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AnnouncerInterface(announcer);
    auto* widget = qobject_cast<QWidget*>(object);
    // Child widgets, dialogs and popups have other window types and get null here.
    if (!widget || widget->windowType() != Qt::Window)
        return nullptr;
    QAccessibleInterface* qtOwn = qtOwnInterface(object);
    return qtOwn ? new AnnouncingWindowInterface(qtOwn) : nullptr;
}

}
