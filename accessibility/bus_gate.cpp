#include "bus_gate.h"

#include "bus_signatures.h"
#include "hidden_from_tools.h"
#include "text_bounds.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QWidget>

#include <optional>

namespace mordwick {

namespace {

// One range of Text.GetBoundedRanges' answer: start, end, text and attributes.
struct BoundedRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant attributes;
};

}

}

Q_DECLARE_METATYPE(mordwick::BoundedRange)

namespace mordwick {

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const BoundedRange& range)
{
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.attributes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundedRange& range)
{
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.attributes;
    argument.endStructure();
    return argument;
}

// The bridge's paths: the application at root, every other object at its id in Qt's cache.
constexpr QLatin1String kRoot("/org/a11y/atspi/accessible/root");
constexpr QLatin1String kObjectPrefix("/org/a11y/atspi/accessible/");
constexpr QLatin1String kIntrospectable("org.freedesktop.DBus.Introspectable");
constexpr QLatin1String kProperties("org.freedesktop.DBus.Properties");
constexpr QLatin1String kAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1String kText("org.a11y.atspi.Text");
constexpr QLatin1String kEditableText("org.a11y.atspi.EditableText");
constexpr QLatin1String kTable("org.a11y.atspi.Table");

// What the gate makes of a message: nothing (the bridge reads it), an error, or its answer.
struct Verdict {
    std::optional<QDBusError::ErrorType> error;
    QString why;
    std::optional<QList<QVariant>> answer;
};

Verdict passedOn()
{
    return {};
}

Verdict refused(QDBusError::ErrorType error, const QString& why)
{
    return {error, why, std::nullopt};
}

Verdict answered(const QList<QVariant>& answer)
{
    return {std::nullopt, {}, answer};
}

QAccessibleInterface* interfaceAt(const QString& path)
{
    if (path == kRoot)
        return QAccessible::queryAccessibleInterface(qApp);
    if (!path.startsWith(kObjectPrefix))
        return nullptr;
    bool isNumber = false;
    const QAccessible::Id id = QStringView(path).mid(kObjectPrefix.size()).toUInt(&isNumber);
    QAccessibleInterface* interface = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    // The bridge gives the application as root, never at its id.
    return interface && interface->role() != QAccessible::Application ? interface : nullptr;
}

// Qt's own interface of a wrapped object stays in Qt's cache at an id of its own
// (qt_own_interface.h); for the object the tree gives only the newer one, the wrapper. A widget
// hidden from assistive tools has an id too, which a client may guess.
bool inTheTree(QAccessibleInterface* interface)
{
    QObject* object = interface->object();
    return !object
           || (QAccessible::queryAccessibleInterface(object) == interface && !isHiddenFromAssistiveTools(*object));
}

// The widget that shows an object: its own, or for one that is none (a menu item, a list's
// entry) its nearest container.
const QWidget* widgetOf(QAccessibleInterface* interface)
{
    for (QAccessibleInterface* at = interface; at; at = at->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(at->object()))
            return widget;
    }
    return nullptr;
}

// Whether an open question keeps the keyboard and mouse from a widget's window, as Qt blocks
// them: an application-modal one from every window but itself and those it opened, a
// window-modal one from the windows it was opened from.
bool blockedByQuestion(const QWidget& widget)
{
    const QWidget* question = QApplication::activeModalWidget();
    if (!question)
        return false;
    const QWidget* window = widget.window();
    if (question->windowModality() == Qt::WindowModal) {
        for (const QWidget* opener = question->parentWidget(); opener; opener = opener->parentWidget()) {
            if (opener->window() == window)
                return true;
        }
        return false;
    }
    for (const QWidget* at = window; at; at = at->parentWidget()) {
        if (at == question)
            return false;
    }
    return true;
}

// AT-SPI's names for calls that only ask start so; every other call acts.
bool asks(const QString& member)
{
    return member.startsWith(QLatin1String("Get")) || member.startsWith(QLatin1String("Is"))
           || member.startsWith(QLatin1String("Contains"));
}

Verdict refusedWhileBlocked(QAccessibleInterface* target, const QString& member)
{
    const QWidget* widget = widgetOf(target);
    if (!widget || !blockedByQuestion(*widget))
        return passedOn();
    return refused(QDBusError::AccessDenied,
                   QStringLiteral("%1 is refused while a question is open: answer it first").arg(member));
}

QString qualified(const QString& interface, const QString& member)
{
    return interface + QLatin1Char('.') + member;
}

// Changes an argument of the message that the bridge then reads and replies to. A copy of a
// QDBusMessage shares its data (Qt 6.4's never detaches), so the copy's new arguments are the
// message's, and the reply still goes to the caller.
void setArguments(const QDBusMessage& message, const QList<QVariant>& arguments)
{
    QDBusMessage shared = message;
    shared.setArguments(arguments);
}

// Text.GetRangeExtents(start, end, coordinates): Qt 6.4's bridge loops over the range, an int
// from start to end, which to INT_MAX never ends. Both ends within the text (an end of -1 means
// its end), with every answer as the bridge gives it for a range within the text.
void boundRangeExtents(const QDBusMessage& message, QAccessibleTextInterface& text)
{
    QList<QVariant> arguments = message.arguments();
    const int count = text.characterCount();
    const int end = arguments.at(1).toInt();
    const TextRange range = clampedRange(arguments.at(0).toInt(), end == -1 ? count : end, count);
    arguments[0] = range.start;
    arguments[1] = range.end;
    setArguments(message, arguments);
}

// EditableText.InsertText(position, text, length): Qt 6.4's bridge pads the text to the length,
// however large; the length within the text given.
void boundInsertedLength(const QDBusMessage& message)
{
    QList<QVariant> arguments = message.arguments();
    arguments[2] = clampedOffset(arguments.at(2).toInt(), static_cast<int>(arguments.at(1).toString().size()));
    setArguments(message, arguments);
}

// Qt 6.4's bridge reads these calls' cell as there, and one that is not crashes it.
bool hasCell(QAccessibleTableInterface& table, int row, int column)
{
    if (row < 0 || column < 0 || row >= table.rowCount() || column >= table.columnCount())
        return false;
    QAccessibleInterface* cell = table.cellAt(row, column);
    return cell && cell->tableCellInterface();
}

Verdict checkedCell(QAccessibleTableInterface& table, const QString& member, const QList<QVariant>& arguments)
{
    if (member == QLatin1String("GetRowColumnExtentsAtIndex")) {
        // What the bridge answers itself for a table without columns: no cell.
        const int index = arguments.at(0).toInt();
        const int columns = table.columnCount();
        if (index < 0 || columns <= 0 || !hasCell(table, index / columns, index % columns))
            return answered({false, -1, -1, -1, -1, false});
        return passedOn();
    }
    if (member != QLatin1String("GetRowExtentAt") && member != QLatin1String("GetColumnExtentAt")
        && member != QLatin1String("IsSelected"))
        return passedOn();
    const int row = arguments.at(0).toInt();
    const int column = arguments.at(1).toInt();
    if (hasCell(table, row, column))
        return passedOn();
    // As the bridge's own GetAccessibleAt and GetIndexAt refuse a cell that is not there.
    return refused(QDBusError::InvalidArgs, QStringLiteral("%1: no cell at row %2, column %3 of %4 rows and %5 columns")
                                                .arg(member)
                                                .arg(row)
                                                .arg(column)
                                                .arg(table.rowCount())
                                                .arg(table.columnCount()));
}

// Whether an EditableText call changes the text: all but CopyText do.
bool changesText(const QString& member)
{
    return member != QLatin1String("CopyText");
}

// The calls with arguments of the right types that Qt 6.4's bridge cannot take as they come.
Verdict mended(const QDBusMessage& message, QAccessibleInterface& target)
{
    const QString interface = message.interface();
    const QString member = message.member();
    const QAccessible::State state = target.state();
    if (interface == kEditableText && changesText(member) && (state.disabled || state.readOnly)) {
        // The mends leave such a text as it is, but Qt 6.4's bridge answers true whatever
        // happened: the answer tells the caller that nothing changed.
        return answered({false});
    }
    if (interface == kText && member == QLatin1String("GetRangeExtents")) {
        boundRangeExtents(message, *target.textInterface());
    } else if (interface == kText && member == QLatin1String("GetBoundedRanges")) {
        // Qt 6.4's bridge never answers it; later ones answer no ranges, as here.
        return answered({QVariant::fromValue(QList<BoundedRange>())});
    } else if (interface == kEditableText && member == QLatin1String("InsertText")) {
        boundInsertedLength(message);
    } else if (interface == kTable) {
        return checkedCell(*target.tableInterface(), member, message.arguments());
    }
    return passedOn();
}

class BusGate : public QDBusVirtualObject {
public:
    explicit BusGate(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge)
    {
        qDBusRegisterMetaType<BoundedRange>();
        qDBusRegisterMetaType<QList<BoundedRange>>();
    }

    QString introspect(const QString& path) const override { return bridge_->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const Verdict verdict = check(message);
        if (verdict.error)
            return connection.send(message.createErrorReply(*verdict.error, verdict.why));
        if (verdict.answer)
            return connection.send(message.createReply(*verdict.answer));
        return bridge_->handleMessage(message, connection);
    }

private:
    Verdict check(const QDBusMessage& message)
    {
        QAccessibleInterface* target = interfaceAt(message.path());
        if (!target || !target->isValid() || !inTheTree(target))
            return refused(QDBusError::UnknownObject, QStringLiteral("No accessible object at %1").arg(message.path()));
        const QString interface = message.interface();
        const QString member = message.member();
        // QtDBus answers it once the bridge lets it by; D-Bus lets a call name no interface.
        if (interface == kIntrospectable || (interface.isEmpty() && member == QLatin1String("Introspect"))) {
            if (member == QLatin1String("Introspect") && message.signature().isEmpty())
                return passedOn();
            return refused(QDBusError::UnknownMethod, QStringLiteral("Introspect takes no arguments"));
        }
        const QHash<QString, BusInterface> offered = interfacesOf(message.path());
        if (interface == kProperties)
            return checkedProperty(message, *target, offered);
        const auto found = offered.constFind(interface);
        if (found == offered.cend()) {
            return refused(QDBusError::UnknownInterface,
                           QStringLiteral("%1 offers no interface %2").arg(message.path(), interface));
        }
        const auto method = found->methods.constFind(member);
        if (method == found->methods.cend()) {
            return refused(QDBusError::UnknownMethod,
                           QStringLiteral("%1 has no method %2").arg(interface, member));
        }
        if (*method != message.signature()) {
            return refused(QDBusError::InvalidArgs, QStringLiteral("%1 takes (%2), not (%3)")
                                                        .arg(qualified(interface, member), *method, message.signature()));
        }
        if (!asks(member)) {
            if (Verdict blocked = refusedWhileBlocked(target, member); blocked.error)
                return blocked;
        }
        return mended(message, *target);
    }

    // Properties.Get(interface, name) and Set(interface, name, value), of a property that the
    // interface has. The bridge reads GetAll as a Get of a name that it lacks, and crashes.
    Verdict checkedProperty(const QDBusMessage& message, QAccessibleInterface& target,
                            const QHash<QString, BusInterface>& offered) const
    {
        const QString member = message.member();
        const QString signature = member == QLatin1String("Get")   ? QStringLiteral("ss")
                                  : member == QLatin1String("Set") ? QStringLiteral("ssv")
                                                                   : QString();
        if (member == QLatin1String("GetAll"))
            return refused(QDBusError::NotSupported, QStringLiteral("GetAll is not served: Get each property"));
        if (signature.isNull())
            return refused(QDBusError::UnknownMethod, QStringLiteral("%1 has no method %2").arg(kProperties, member));
        if (message.signature() != signature) {
            return refused(QDBusError::InvalidArgs, QStringLiteral("%1 takes (%2), not (%3)")
                                                        .arg(qualified(kProperties, member), signature, message.signature()));
        }
        const QString interface = message.arguments().at(0).toString();
        const QString name = message.arguments().at(1).toString();
        const auto found = offered.constFind(interface);
        if (found == offered.cend()) {
            return refused(QDBusError::UnknownInterface,
                           QStringLiteral("%1 offers no interface %2").arg(message.path(), interface));
        }
        const auto property = found->properties.constFind(name);
        if (property == found->properties.cend())
            return refused(QDBusError::UnknownProperty, QStringLiteral("%1 has no property %2").arg(interface, name));
        if (member == QLatin1String("Get"))
            return passedOn();
        if (!*property)
            return refused(QDBusError::PropertyReadOnly, QStringLiteral("%1 cannot be set").arg(qualified(interface, name)));
        return refusedWhileBlocked(&target, qualified(interface, name));
    }

    // The interfaces that the bridge offers for the object at a path, read from its
    // introspection. Objects of the same kinds have the same introspection, read once.
    QHash<QString, BusInterface> interfacesOf(const QString& path)
    {
        const QString introspection = bridge_->introspect(path);
        auto known = introspected_.constFind(introspection);
        if (known == introspected_.cend()) {
            QHash<QString, BusInterface> interfaces = introspectedInterfaces(introspection);
            // The bridge serves it without naming it in its introspection, and libatspi calls it.
            interfaces[kAccessible].methods.insert(QStringLiteral("GetInterfaces"), QString());
            known = introspected_.insert(introspection, interfaces);
        }
        return *known;
    }

    QDBusVirtualObject* bridge_;
    QHash<QString, QHash<QString, BusInterface>> introspected_;
};

}

QDBusVirtualObject* gateInFrontOf(QDBusVirtualObject* bridge)
{
    return new BusGate(bridge);
}

}
