// Showing a window of fixed size once, at the size it keeps, centred and painted once.
#include "launcher/uicommon/WindowShow.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

void CentreOnScreen(QWidget *window)
{
    window->layout()->activate();
    window->setFixedSize(window->sizeHint());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - window->rect().center());
    }
}

void SettleSizes(QWidget *window)
{
    // Until the window is first shown, a control whose size changes (a page the
    // mod control fills, a box given its list) does not tell the layouts round
    // it, and a box measures its list only when it is shown. Shown at such
    // stale sizes, the window would be resized straight after and painted twice.
    for (QWidget *w : window->findChildren<QWidget *>())
        w->updateGeometry();
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        // A box on a hidden page (the mod control's) measures itself when that page first shows.
        if (box->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow || !box->isVisibleTo(window))
            continue;
        // What its first show does: measure the list it holds now, once.
        QShowEvent shown;
        QCoreApplication::sendEvent(box, &shown);
    }
    window->layout()->invalidate();
}

void AnswerLayoutRequests()
{
    // Showing sets off a round of layout requests (each layout tells the one
    // round it, and the tab strip repaints itself on its own). Answered now they
    // fall into the first paint; left to the event loop they come just after it
    // and paint the tab strip and its page a second time.
    struct Requests : QObject {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest) ++seen;
            return false;
        }
    } requests;
    qApp->installEventFilter(&requests);
    for (int round = 0; round < 16; ++round) {
        requests.seen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (requests.seen == 0) break;
    }
    qApp->removeEventFilter(&requests);
}
