#include "app_identity.h"

#include <QWidget>

namespace mordwick {

QString applicationTitle()
{
    return QStringLiteral("Mordwick");
}

// One icon for every window: Qt keeps the pixmaps that it renders of an icon for a window in its
// pixmap cache under that icon's own key, and a new icon for each GoTo window added 4 kB to the
// cache with each open, until the cache was full.
QIcon programIcon()
{
    static const QIcon icon(QStringLiteral(":/mordwick/mordwick.xpm"));
    return icon;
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
