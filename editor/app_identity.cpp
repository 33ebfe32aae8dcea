/*
 * Supplies the program's message caption, its window icon from the built-in resources and its
 * small font.
 */
#include "app_identity.h"

#include <QWidget>

QString applicationTitle()
{
    return QStringLiteral("Mordwick");
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/mordwick/mordwick.xpm"));
}

void useProgramFont(QWidget* window)
{
    QFont font = window->font();
    font.setPixelSize(10);
    window->setFont(font);
}
