// The pointer over the whole program for the length of one step.
#pragma once

#include <Qt>

// The hourglass while long work runs; or, given Qt::ArrowCursor, the normal
// pointer over a modal window that busy work opens. Guards nest, and each gives
// back only the pointer it set. Without a windowed application it does nothing.
class BusyPointer {
public:
    explicit BusyPointer(Qt::CursorShape shape = Qt::WaitCursor);
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // Gives the pointer back before the guard ends; a second call does nothing.
    void release();

private:
    bool held_ = false;
};
