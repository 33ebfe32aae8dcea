#include "app_identity.h"

QString applicationTitle()
{
    return QStringLiteral("Mordwick");
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/mordwick/mordwick.xpm"));
}
