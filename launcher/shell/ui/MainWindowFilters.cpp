// The main window's event watchers, one concern each.
#include "launcher/shell/ui/MainWindowFilters.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Switching to another window or opening a popup, such as a context menu, also sends FocusOut, but
// the user has not moved on to another control, so these two reasons do not count. Tab or a click
// elsewhere does.
bool leaves(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// Only stores the callback; nothing is watched until the object is installed as an event filter.
LeaveWatch::LeaveWatch(QObject *parent, std::function<void(Qt::FocusReason)> left)
    : QObject(parent)
    , left_(std::move(left))
{
}

bool LeaveWatch::eventFilter(QObject *, QEvent *event)
{
    // Runs before the watched object handles the event itself, which it still does because the
    // filter returns false.
    if (leaves(event)) left_(static_cast<const QFocusEvent *>(event)->reason());
    return false;
}

EventWatch::EventWatch(QObject *parent, QEvent::Type type, std::function<bool(QEvent *)> seen)
    : QObject(parent)
    , type_(type)
    , seen_(std::move(seen))
{
}

bool EventWatch::eventFilter(QObject *, QEvent *event)
{
    // The callback's answer is turned round: true lets the event go on to its receiver, false
    // stops it here. Events of other types pass without a call.
    return event->type() == type_ && !seen_(event);
}

MainWindowRightClick::MainWindowRightClick(QObject *parent, RightClick rightClick)
    : QObject(parent)
    , rightClick_(std::move(rightClick))
{
}

bool MainWindowRightClick::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // button() names the button that caused the event, which works for a release too, when
    // buttons() no longer includes it. Objects that are not widgets must be turned away before the
    // cast below.
    if (mouse->button() != Qt::RightButton || !watched->isWidgetType()) return false;
    // The callback hears press and release separately, and its true stops that event from reaching
    // the widget.
    return rightClick_(static_cast<QWidget *>(watched), mouse, type == QEvent::MouseButtonPress);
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
    // Screen coordinates, so the callback need not know which widget was hit.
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
    // A filter sees mouse events of disabled widgets too, hence the check. A press dragged out and
    // released outside is no click: on a widget 80 wide, x = 85 is not in its rect.
    if (mouse->button() != Qt::LeftButton || !w || !w->isEnabled()
        || !w->rect().contains(mouse->position().toPoint()))
        return false;
    clicked_();
    return true;
}
