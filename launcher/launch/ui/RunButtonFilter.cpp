// Opens the Run menu when the right mouse button goes down on the Run button.
#include "launcher/launch/ui/RunButtonFilter.h"

#include <QMouseEvent>

RunButtonFilter::RunButtonFilter(std::function<void(const QPoint &)> showMenu, QObject *parent)
    : QObject(parent)
    , m_showMenu(std::move(showMenu))
{
}

bool RunButtonFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (m_showMenu) m_showMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The menu belongs to the press; the release and the context request must not act again.
    if (event->type() == QEvent::ContextMenu) return true;
    return QObject::eventFilter(watched, event);
}
