#pragma once

#include <QString>
#include <QWidget>

namespace mordwick {

// Names a control and puts it at its fixed place in its window, in pixels.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

}
