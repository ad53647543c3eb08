// The main window's event watchers, one concern each: leaving a checked box, one
// event of a control, the right button over the window, a click on one control.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <functional>

class QMouseEvent;
class QWidget;

// Installed on a box that checks its text when the focus leaves it for another
// control of the window (a message box, another window or a menu is no leaving).
class LeaveWatch : public QObject {
public:
    LeaveWatch(QObject *parent, std::function<void(Qt::FocusReason)> left);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(Qt::FocusReason)> left_;
};

// Installed on one control: its events of one type go to seen, which answers
// whether the control still gets them.
class EventWatch : public QObject {
public:
    EventWatch(QObject *parent, QEvent::Type type, std::function<bool(QEvent *)> seen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type type_;
    std::function<bool(QEvent *)> seen_;
};

// Installed on the application: the right button's press and release anywhere go
// to rightClick (the widget under the pointer, the event, whether it is the
// press), which answers whether it took them (the main menu opened).
class MainWindowRightClick : public QObject {
public:
    using RightClick = std::function<bool(QWidget *, QMouseEvent *, bool press)>;
    MainWindowRightClick(QObject *parent, RightClick rightClick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RightClick rightClick_;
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
