#include "bridge_calls.h"

#include "text_bounds.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

namespace mordwick {

namespace {

// Where Qt 6.4's bridge serves every accessible object: one virtual object for the whole tree, on
// a connection it names "a11y".
constexpr QLatin1String kConnection("a11y");
constexpr QLatin1String kObjects("/org/a11y/atspi/accessible");
constexpr QLatin1String kTextInterface("org.a11y.atspi.Text");
constexpr QLatin1String kEditableTextInterface("org.a11y.atspi.EditableText");

// The text interface of the object at a path of the bridge's, /org/a11y/atspi/accessible/<id>.
QAccessibleTextInterface* textAt(const QString& path)
{
    bool isNumber = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&isNumber);
    QAccessibleInterface* interface = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    return interface ? interface->textInterface() : nullptr;
}

// Changes an argument of the message that the bridge then reads and replies to. A copy of a
// QDBusMessage shares its data (Qt 6.4's never detaches), so the copy's new arguments are the
// message's, and the reply still goes to the caller.
void setArgument(const QDBusMessage& message, int index, const QVariant& value)
{
    QList<QVariant> arguments = message.arguments();
    arguments[index] = value;
    QDBusMessage shared = message;
    shared.setArguments(arguments);
}

bool hasArguments(const QDBusMessage& message, int count)
{
    return message.arguments().size() == count;
}

// GetRangeExtents(start, end, coordinates): both ends within the text (an end of -1 means the
// text's end), so that the bridge's loop over the range is as long as the text at most.
void boundRangeExtents(const QDBusMessage& message)
{
    QAccessibleTextInterface* text = textAt(message.path());
    if (!text || !hasArguments(message, 3))
        return;
    const int count = text->characterCount();
    const int end = message.arguments().at(1).toInt();
    const TextRange range = clampedRange(message.arguments().at(0).toInt(), end == -1 ? count : end, count);
    setArgument(message, 0, range.start);
    setArgument(message, 1, range.end);
}

// InsertText(position, text, length): the length within the text given.
void boundInsertedLength(const QDBusMessage& message)
{
    if (!hasArguments(message, 3))
        return;
    const int given = static_cast<int>(message.arguments().at(1).toString().size());
    setArgument(message, 2, clampedOffset(message.arguments().at(2).toInt(), given));
}

class CheckedBridge : public QDBusVirtualObject {
public:
    explicit CheckedBridge(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_->introspect(path); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == kTextInterface && message.member() == QLatin1String("GetRangeExtents"))
            boundRangeExtents(message);
        else if (message.interface() == kEditableTextInterface && message.member() == QLatin1String("InsertText"))
            boundInsertedLength(message);
        return bridge_->handleMessage(message, connection);
    }

private:
    QDBusVirtualObject* bridge_;
};

// Puts the check in front of the bridge once the bridge has registered its objects, which it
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

    Q_INVOKABLE void stepIn() const
    {
        QDBusConnection connection(kConnection);
        auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kObjects));
        if (!bridge || dynamic_cast<CheckedBridge*>(bridge))
            return;
        connection.unregisterObject(kObjects, QDBusConnection::UnregisterTree);
        connection.registerVirtualObject(kObjects, new CheckedBridge(bridge), QDBusConnection::SubPath);
    }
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
