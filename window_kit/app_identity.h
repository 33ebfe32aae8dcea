#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace mordwick {

// The caption of message boxes that carry none of their own.
QString applicationTitle();

// The program's 32 x 32, 16-colour icon, shown on both windows.
QIcon programIcon();

// The windows place their controls in fixed pixels, so their font is sized in pixels too: the
// captions then fit their boxes whatever font size the desktop is set to.
void useProgramFont(QWidget* window);

}
