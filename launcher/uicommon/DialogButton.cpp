// The push button every dialog of the launcher is built with.
#include "launcher/uicommon/DialogButton.h"

#include <QPushButton>

QPushButton *button(const QString &name, const QString &caption, QWidget *parent, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}
