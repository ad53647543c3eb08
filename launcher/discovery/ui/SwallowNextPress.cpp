// Drops the mouse press that is being delivered while a check refused to let
// the focus go, so the control clicked is neither pressed nor clicked.
#include "launcher/discovery/ui/SwallowNextPress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

SwallowNextPress::SwallowNextPress()
    : QObject(QCoreApplication::instance())
{
}

void SwallowNextPress::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    auto *filter = new SwallowNextPress;
    app->installEventFilter(filter);
    // The press that moved the focus is delivered before any posted event runs.
    QTimer::singleShot(0, filter, [filter] { filter->deleteLater(); });
}

bool SwallowNextPress::eventFilter(QObject *, QEvent *event)
{
    if (done_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        done_ = true;
        return true;
    }
    return false;
}
