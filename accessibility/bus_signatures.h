#pragma once

#include <QHash>
#include <QString>

namespace mordwick {

// One D-Bus interface as an object's introspection describes it: each method's arguments in, as
// the signature a call of it carries ("iiu"), and each property, with whether it may be set.
struct BusInterface {
    QHash<QString, QString> methods;
    QHash<QString, bool> properties;
};

// The interfaces of an introspection's XML, by name. Qt's bridge gives its <interface> elements
// without the <node> around them; either is read.
QHash<QString, BusInterface> introspectedInterfaces(const QString& xml);

}
