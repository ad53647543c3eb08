// The main window's event watchers, one concern each: leaving a checked box,
// the right button over the window, the right button on one control.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class frmMain;
class QMouseEvent;

// Installed on the boxes that check their text when the focus leaves them for
// another control of the window (a message box, another window or a menu is no leaving).
class BoxLeaveWatch : public QObject {
public:
    explicit BoxLeaveWatch(frmMain *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmMain *window_;
};

// Installed on the application: a right click over the window itself, its
// frames or the tab strip (or a disabled control in them) opens the main menu.
class MainWindowRightClick : public QObject {
public:
    explicit MainWindowRightClick(frmMain *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmMain *window_;
};

// Installed on one control: a left click on the control itself (not a child) calls back.
class LeftClickWatch : public QObject {
public:
    LeftClickWatch(QObject *parent, std::function<void()> clicked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> clicked_;
};

// Installed on one control: the right button's release calls back with the pointer's position.
class RightReleaseWatch : public QObject {
public:
    RightReleaseWatch(QObject *parent, std::function<void(const QPoint &globalPos)> released);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QPoint &)> released_;
};
