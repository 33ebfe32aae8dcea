#include "announcer.h"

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

}

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    if (window_.isActiveWindow())
        tell(message);
    else
        waiting_ = message;
}

bool Announcer::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !waiting_.isEmpty())
        tell(std::exchange(waiting_, QString()));
    return false;
}

void Announcer::tell(const QString& message)
{
    message_ = message;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(message);
}

QAccessibleInterface* announcerInterface(QObject* object)
{
    auto* announcer = qobject_cast<Announcer*>(object);
    return announcer ? new AnnouncerInterface(announcer) : nullptr;
}

}
