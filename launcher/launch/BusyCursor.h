// The hourglass pointer for the length of one launch step.
#pragma once

#include <QApplication>
#include <QCursor>

// Nested steps stack their pointers; each restores only its own.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
