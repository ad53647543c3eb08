// Disables a control and shows the hourglass over it while a list is filled.
#pragma once

#include <QPointer>
#include <QWidget>

class BusyBox {
public:
    explicit BusyBox(QWidget *box);
    ~BusyBox();
    BusyBox(const BusyBox &) = delete;
    BusyBox &operator=(const BusyBox &) = delete;

private:
    QPointer<QWidget> box_;
    bool hadFocus_ = false;
};
