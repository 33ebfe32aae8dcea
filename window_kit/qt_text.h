#pragma once

#include <QLineEdit>
#include <QString>

#include <string>

namespace mordwick {

// The record store's texts are std::string, the window's QString; these cross between them.
inline QString qtText(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string boxText(const QLineEdit* box)
{
    return box->text().toStdString();
}

}
