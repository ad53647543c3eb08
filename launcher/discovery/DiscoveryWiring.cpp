// Connects the main window's controls and menu entries to the discovery procedures.
#include "launcher/discovery/DiscoveryWiring.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/ConfigMenus.h"
#include "launcher/discovery/DiscoveryEventFilter.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapDiscovery.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/SwallowNextPress.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// An action the window does not have is passed over silently. The procedure is a plain function
// taking the window, which is tested again at trigger time.
void onAction(QWidget *main, const QString &name, void (*procedure)(QWidget *))
{
    if (auto *action = main->findChild<QAction *>(name)) {
        const QPointer<QWidget> window(main);
        QObject::connect(action, &QAction::triggered, main, [window, procedure] {
            if (window)
                procedure(window);
        });
    }
}

// Leaving means the focus went to another control: the box's own list opening,
// or another window (a message box) taking the focus, is no departure.
bool isDeparture(const QEvent *event)
{
    // The type is tested first because the cast below is valid only for a focus event.
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

void WireDiscovery(QWidget *main)
{
    // The mark is kept as a property on the window itself, so a second call does nothing. Wiring
    // twice would run each refresh twice per click and install the event filters again.
    if (!main || main->property("tarvexDiscoveryWired").toBool())
        return;
    main->setProperty("tarvexDiscoveryWired", true);
    const QPointer<QWidget> window(main);

    if (QComboBox *mod = ModBox(main)) {
        // Key and mouse departures both run the check. A missing mod box skips only this part of
        // the wiring.
        new DiscoveryEventFilter(mod, [window](QEvent *event) {
            if (!window || !isDeparture(event))
                return false;
            // The message came between the click's press and its release: the
            // control clicked gets neither the press nor the click.
            const bool byMouse = static_cast<const QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            // The order of the two tests matters: LeaveModBox must run on each departure, also by
            // Tab, and would be skipped for those if byMouse came first. The press is swallowed
            // only when the check fails and a mouse click caused the move.
            if (!LeaveModBox(window) && byMouse)
                SwallowNextPress::install();
            return false;
        });
    }

    onAction(main, u"mnuRefreshMods"_s, RefreshModsList);
    onAction(main, u"mnuRefreshAllMaps"_s, UpdateAllMaps);
    onAction(main, u"mnuRefreshBaseMaps"_s, RefreshBaseMaps);
    onAction(main, u"mnuRefreshModMaps"_s, RefreshModMaps);

    EnsureConfigMenus(main);
    QAbstractButton *edit = main->findChild<QAbstractButton *>(u"cmdEditConf"_s);
    // The second name is tried only when no button has the first. With neither present, the click
    // and the popup are both left out.
    if (!edit)
        edit = main->findChild<QAbstractButton *>(u"cmdEditConfig"_s);
    if (edit) {
        // A plain click opens the file in "base" whatever mod is selected; the mod's own configs
        // are reached through the popup.
        QObject::connect(edit, &QAbstractButton::clicked, main,
                         [] { EditConfig(EditConfigName, u"base"_s); });
        // QAbstractButton emits clicked for the left button only, so the right button has to be
        // caught as a raw mouse event. Other buttons and events return false and keep their usual
        // handling.
        new DiscoveryEventFilter(edit, [window](QEvent *event) {
            if (!window || event->type() != QEvent::MouseButtonRelease)
                return false;
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            if (mouse->button() != Qt::RightButton)
                return false;
            // The position is in screen coordinates, as QMenu::popup expects, and is rounded from
            // the floating-point event position.
            ShowConfigPopup(window, mouse->globalPosition().toPoint());
            return true;
        });
    }

    // Runs whether or not the mod box and the button were found; it checks for the map box itself.
    SetupMapCompleter(main);
}
