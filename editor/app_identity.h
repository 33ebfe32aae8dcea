#pragma once

#include <QIcon>
#include <QString>

// The caption of message boxes that carry none of their own.
QString applicationTitle();

// The program's 32 x 32, 16-colour icon, shown on both windows.
QIcon programIcon();
