#include "dialog_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* form2Interface(const QString& className, QObject* object)
{
    if (className != QLatin1String("Form2") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

}

void presentForm2AsDialog()
{
    QAccessible::installFactory(form2Interface);
}
