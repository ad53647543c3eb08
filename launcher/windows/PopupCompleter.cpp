// Completion for an editable box that offers its entries in a popup and keeps the typed text.
#include "launcher/windows/PopupCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

namespace {

// The press that closed the popup goes on to the window under the pointer, as if
// the popup had not been there: Qt drops it on X11 (and offscreen), so the first
// click on a button after typing would do nothing.
void replayPress(const QMouseEvent &press)
{
    const QPointF global = press.globalPosition();
    QWidget *target = QApplication::widgetAt(global.toPoint());
    if (!target) return;
    QWidget *top = target->window();
    // A window that a dialog blocks takes no clicks, replayed or not.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != top) return;
    QWindow *window = top->windowHandle();
    if (!window) return;
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent again(QEvent::MouseButtonPress, local, local, global, press.button(), press.buttons(),
        press.modifiers(), press.pointingDevice());
    again.setTimestamp(press.timestamp());
    QCoreApplication::sendEvent(window, &again);
}

} // namespace

PopupCompleter::PopupCompleter(QComboBox *box, QAbstractItemModel *model)
    : QCompleter(model ? model : box->model(), box)
{
    setCaseSensitivity(Qt::CaseInsensitive);
    setFilterMode(Qt::MatchContains);
    setCompletionMode(QCompleter::PopupCompletion);
    if (!box->isEditable()) return;
    box->setCompleter(this);
    // With a completer that ignores case, the box itself would put a listed entry
    // that differs from the typed text only in case in its place on Enter or on
    // leaving (it looks the text up in its list); the list is still there to pick from.
    if (QLineEdit *edit = box->lineEdit())
        QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
}

bool PopupCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *list = qobject_cast<QAbstractItemView *>(watched);
        const auto *press = static_cast<const QMouseEvent *>(event);
        if (list && list == popup() && !list->rect().contains(press->position().toPoint())) {
            list->hide();
            replayPress(*press);
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}
