/*
 * Marks a widget with a dynamic property and filters marked widgets out of the children that its
 * container reports. Count, lookup and index all go through one filtered list, so they agree with
 * each other: of Qt's children A, B and C with B hidden, the count is 2 and C has index 1.
 */
#include "hidden_from_tools.h"

#include "mended_interface.h"
#include "qt_own_interface.h"

#include <QWidget>

namespace mordwick {

namespace {

const char* const kHidden = "mordwickHiddenFromAssistiveTools";

class ContainerInterface : public MendedInterface {
public:
    using MendedInterface::MendedInterface;

    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    // value() gives null for an index outside the list.
    QAccessibleInterface* child(int index) const override { return shownChildren().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(shownChildren().indexOf(child));
    }

private:
    // Read at each call, since widgets come and go.
    QList<QAccessibleInterface*> shownChildren() const
    {
        QList<QAccessibleInterface*> shown;
        for (int index = 0; index < MendedInterface::childCount(); ++index) {
            QAccessibleInterface* child = MendedInterface::child(index);
            // A child interface with no object behind it cannot carry the mark, so it stays
            // listed.
            if (child && !(child->object() && isHiddenFromAssistiveTools(*child->object())))
                shown.append(child);
        }
        return shown;
    }
};

}

void hideFromAssistiveTools(QWidget& widget)
{
    widget.setProperty(kHidden, true);
}

bool isHiddenFromAssistiveTools(const QObject& object)
{
    return object.property(kHidden).toBool();
}

QAccessibleInterface* containerInterface(const QString& className, QObject* object)
{
    // Qt also tries the names of an object's base classes, so "QWidget" can come with a subclass's
    // object; the meta-object test lets only a plain QWidget through.
    if (className != QLatin1String("QWidget") || object->metaObject() != &QWidget::staticMetaObject)
        return nullptr;
    QAccessibleInterface* qtOwn = qtOwnInterface(object);
    return qtOwn ? new ContainerInterface(qtOwn) : nullptr;
}

}
