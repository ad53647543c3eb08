// Disables a control and shows the hourglass over it while a list is filled.
#include "launcher/discovery/BusyBox.h"

BusyBox::BusyBox(QWidget *box) : box_(box)
{
    if (box_) {
        box_->setEnabled(false);
        box_->setCursor(Qt::WaitCursor);
    }
}

BusyBox::~BusyBox()
{
    if (box_) {
        box_->setEnabled(true);
        box_->unsetCursor();
    }
}
