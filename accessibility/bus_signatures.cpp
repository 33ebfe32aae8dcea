/*
 * Reads introspection XML in one forward pass, remembering the current interface and method so
 * that each argument's type joins the right signature.
 */
#include "bus_signatures.h"

#include <QXmlStreamReader>

namespace mordwick {

QHash<QString, BusInterface> introspectedInterfaces(const QString& xml)
{
    QHash<QString, BusInterface> interfaces;
    // XML allows a single root, so several bare interfaces in a row would otherwise stop the
    // reader with an error after the first.
    QXmlStreamReader reader(QStringLiteral("<node>") + xml + QStringLiteral("</node>"));
    BusInterface* interface = nullptr;
    QString method;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (reader.name() == QLatin1String("interface")) {
            // An insertion may move the hash's entries, so the pointer is taken anew here, the
            // only place that inserts.
            interface = &interfaces[name];
        } else if (!interface) {
            continue;
        } else if (reader.name() == QLatin1String("method")) {
            method = name;
            interface->methods.insert(method, QString());
        } else if (reader.name() == QLatin1String("property")) {
            method.clear();
            // "readwrite" and "write" give true, "read" false.
            interface->properties.insert(name, attributes.value(QLatin1String("access")).contains(u"write"));
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty()
                   && attributes.value(QLatin1String("direction")) != QLatin1String("out")) {
            // Types join in document order: s, i, i give "sii". No direction counts as in.
            interface->methods[method] += attributes.value(QLatin1String("type"));
        }
    }
    return interfaces;
}

}
