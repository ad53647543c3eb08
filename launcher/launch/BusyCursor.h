// The hourglass pointer for the length of one launch step.
#pragma once

#include <QCursor>
#include <QGuiApplication>

// Nested steps stack their pointers; each restores only its own.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
