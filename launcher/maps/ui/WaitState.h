// A window disabled under the hourglass pointer for the length of one step.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

class WaitState {
public:
    explicit WaitState(QWidget *window)
        : window_(window)
    {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (window_) window_->setEnabled(false);
    }
    ~WaitState()
    {
        if (window_) window_->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    WaitState(const WaitState &) = delete;
    WaitState &operator=(const WaitState &) = delete;

private:
    QPointer<QWidget> window_;
};
