// A window disabled under the hourglass pointer for the length of one step.
#pragma once

#include "shared/BusyPointer.h"

#include <QPointer>
#include <QWidget>

class WaitState {
public:
    explicit WaitState(QWidget *window)
        : window_(window)
    {
        if (window_) window_->setEnabled(false);
    }
    ~WaitState()
    {
        if (window_) window_->setEnabled(true);
    }
    WaitState(const WaitState &) = delete;
    WaitState &operator=(const WaitState &) = delete;

private:
    // Set first and given back last, around the disabled window.
    BusyPointer pointer_;
    QPointer<QWidget> window_;
};
