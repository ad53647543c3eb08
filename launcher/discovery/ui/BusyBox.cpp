// Disables a control and shows the hourglass over it while a list is filled.
#include "launcher/discovery/ui/BusyBox.h"

BusyBox::BusyBox(QWidget *box)
    : box_(box)
{
    if (box_) {
        hadFocus_ = box_->hasFocus() || box_->window()->focusWidget() == box_;
        box_->setEnabled(false);
        box_->setCursor(Qt::WaitCursor);
    }
}

BusyBox::~BusyBox()
{
    if (box_) {
        box_->setEnabled(true);
        box_->unsetCursor();
        // Disabling the box moved the focus on; the user was typing in it.
        if (hadFocus_ && !box_->hasFocus()) box_->setFocus(Qt::OtherFocusReason);
    }
}

std::function<void(bool on)> BusyPointerOver(QWidget *box)
{
    return [box = QPointer<QWidget>(box)](bool on) {
        if (!box) return;
        if (on)
            box->setCursor(Qt::BusyCursor);
        else
            box->unsetCursor();
    };
}
