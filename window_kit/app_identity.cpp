#include "app_identity.h"

#include <QWidget>

namespace mordwick {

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
    // Slightly narrower, so that the longest captions ("Other Item Data?", "Random Offset") fit
    // with the common wide sans-serif fonts; Qt narrows a font that has no such width itself.
    font.setStretch(QFont::SemiCondensed);
    window->setFont(font);
}

}
