#include "bridge_calls.h"

#include "bus_gate.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QPointer>

namespace mordwick {

namespace {

// Where Qt 6.4's bridge serves every accessible object: one virtual object for the whole tree, on
// a connection it names "a11y".
constexpr QLatin1String kConnection("a11y");
constexpr QLatin1String kObjects("/org/a11y/atspi/accessible");

// Puts the gate in front of the bridge once the bridge has registered its objects, which it
// does right after it tells of accessibility turned on.
class BridgeWatch : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    using QObject::QObject;
    BridgeWatch(const BridgeWatch&) = delete;
    BridgeWatch& operator=(const BridgeWatch&) = delete;
    ~BridgeWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(this, "stepIn", Qt::QueuedConnection);
    }

    Q_INVOKABLE void stepIn()
    {
        QDBusConnection connection(kConnection);
        auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kObjects));
        if (!bridge || bridge == gate_)
            return;
        connection.unregisterObject(kObjects, QDBusConnection::UnregisterTree);
        gate_ = gateInFrontOf(bridge);
        connection.registerVirtualObject(kObjects, gate_, QDBusConnection::SubPath);
    }

private:
    QPointer<QDBusVirtualObject> gate_;
};

// The one watch, which the application owns: the bridge lives as long as the application does.
QPointer<BridgeWatch> watch;

}

void checkBridgeCalls()
{
    watch = new BridgeWatch(QCoreApplication::instance());
    QAccessible::installActivationObserver(watch);
    if (QAccessible::isActive())
        watch->accessibilityActiveChanged(true);
}

}

#include "bridge_calls_atspi.moc"
