#pragma once

#include <QComboBox>
#include <QStringList>

namespace mordwick {

// The texts of a selector's entries, entry 0 first.
inline QStringList comboEntries(const QComboBox& selector)
{
    QStringList texts;
    texts.reserve(selector.count());
    for (int i = 0; i < selector.count(); ++i)
        texts << selector.itemText(i);
    return texts;
}

}
