// The main window's event watchers, one concern each.
#include "launcher/shell/ui/MainWindowFilters.h"

#include "launcher/addressbook/HostBox.h"
#include "launcher/commands/ParametersBox.h"
#include "launcher/discovery/ui/SwallowNextPress.h"
#include "launcher/shell/ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool leaves(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

BoxLeaveWatch::BoxLeaveWatch(frmMain *window)
    : QObject(window)
    , window_(window)
{
}

bool BoxLeaveWatch::eventFilter(QObject *watched, QEvent *event)
{
    frmMain &w = *window_;
    if (leaves(event)) {
        if (watched == w.txtMaxPlayers_)
            w.txtMaxPlayers_LostFocus();
        else if (watched == w.txtFrag_)
            w.txtFrag_LostFocus();
        else if (watched == w.txtTime_)
            w.txtTime_LostFocus();
        else if (watched == w.txtPassword_) {
            w.txtPassword_LostFocus();
            // A refused password keeps the focus; the click that tried to leave it is
            // dropped as the mod box drops it, so it does not act behind the message.
            if (QApplication::focusWidget() == w.txtPassword_
                && static_cast<const QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                SwallowNextPress::install();
        } else if (watched == w.cboMODName_)
            w.leaveModBox(static_cast<const QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
        else if (watched == w.cboAddidCommand_)
            CheckAddComOnLeave(w);
        else if (watched == w.cboHostName_) {
            MainState s = w.state();
            HostBoxLostFocus(s, w.book_);
            w.applyState(s);
        }
    } else if (watched == w.txtPassword_ && event->type() == QEvent::EnabledChange) {
        w.lblPassword_->setVisible(!w.txtPassword_->isEnabled());
    } else if (watched == w.lblPassword_ && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        w.lblPassword_Click();
        return true;
    }
    return false;
}

MainWindowRightClick::MainWindowRightClick(frmMain *window)
    : QObject(window)
    , window_(window)
{
}

bool MainWindowRightClick::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton || !watched->isWidgetType()) return false;
    return window_->rightClick(static_cast<QWidget *>(watched), mouse, type == QEvent::MouseButtonPress);
}

RightReleaseWatch::RightReleaseWatch(QObject *parent, std::function<void(const QPoint &)> released)
    : QObject(parent)
    , released_(std::move(released))
{
}

bool RightReleaseWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton) return false;
    released_(mouse->globalPosition().toPoint());
    return true;
}

LeftClickWatch::LeftClickWatch(QObject *parent, std::function<void()> clicked)
    : QObject(parent)
    , clicked_(std::move(clicked))
{
}

bool LeftClickWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (mouse->button() != Qt::LeftButton || !w || !w->isEnabled()
        || !w->rect().contains(mouse->position().toPoint()))
        return false;
    clicked_();
    return true;
}
