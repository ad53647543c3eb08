// Disables a control and shows the hourglass over it while a list is filled.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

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

// The busy pointer that still takes clicks, over box while on (a map list read
// away from the window); nothing once the box is gone.
std::function<void(bool on)> BusyPointerOver(QWidget *box);
