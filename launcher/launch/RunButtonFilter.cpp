// Opens the Run menu when the right mouse button goes down on the Run button.
#include "launcher/launch/RunButtonFilter.h"

#include "launcher/launch/RunSiN.h"

#include <QMouseEvent>
#include <QWidget>

RunButtonFilter::RunButtonFilter(QWidget *main, QObject *parent)
    : QObject(parent)
    , m_main(main)
{
}

bool RunButtonFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            ShowRunMenu(m_main, mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The menu belongs to the press; the release and the context request must not act again.
    if (event->type() == QEvent::ContextMenu) return true;
    return QObject::eventFilter(watched, event);
}
