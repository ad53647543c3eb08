// What a combo box lists, for the discovery window tests.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace discoverytest {

inline QStringList ComboItems(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

} // namespace discoverytest
