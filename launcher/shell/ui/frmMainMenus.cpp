// The main window's menus and keys: the right-click main menu, the controls' own
// menus, the function keys, the folders it opens, and another start's switches.
#include "launcher/commands/ui/DocumentViewer.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/maps/MapRename.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/ui/DoEvents.h"
#include "launcher/shell/ui/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"
#include "ui_frmMain.h"

#include <QDir>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- menus, keys

void frmMain::PrepareRMBMenu()
{
    const QString dir = state().gameDir();
    // A "&" in a typed name is shown as it is, not taken for the entry's letter.
    const QString shown = QString(dir).replace(QLatin1Char('&'), u"&&"_s);
    ui_->mnuRMBOpenGameDir->setText(u"Open '"_s + shown + u"' &Directory"_s);
    const bool mod = !IsBaseDir(dir);
    if (mod) ui_->mnuRefreshModMaps->setText(u"Maps &in '"_s + shown + u"'"_s);
    ui_->mnuRefreshModMaps->setVisible(mod);
    ui_->mnuRefreshAllMaps->setVisible(mod);
    ui_->mnuRMBOpenGameDir->setVisible(mod);
}

QMenu *frmMain::RMBMenu() const
{
    return ui_->mnuRMB;
}

void frmMain::ShowRMBMenu()
{
    PrepareRMBMenu();
    doEvents();
    ui_->mnuRMB->popup(QCursor::pos());
}

void frmMain::ShowRMBMenuAtFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != this) focused = ui_->cmdRun;
    // A button with a menu of its own opens that one at the button, as its own button would.
    else if (openOwnMenu(focused, focused->mapToGlobal(QPoint(0, focused->height()))))
        return;
    PrepareRMBMenu();
    ui_->mnuRMB->popup(focused->mapToGlobal(QPoint(focused->width() / 2, focused->height() / 2)));
}

bool frmMain::openOwnMenu(QWidget *control, const QPoint &globalPos)
{
    if (control == ui_->cmdRun) {
        ShowRunSiNPopup(globalPos);
    } else if (control == ui_->cmdEditConf) {
        configMenus_->ShowConfigPopup(globalPos);
    } else if (control == ui_->cmdAbout) {
        ShowTextFile(static_cast<const ShellActions &>(*this), run_.log(), this);
    } else if (control == ui_->cmdInsertMap || control == ui_->cmdInsertCommand) {
        // Their menus open on a click.
        static_cast<QAbstractButton *>(control)->click();
    } else {
        return false;
    }
    return true;
}

namespace {

// The folder in the file manager; a failure is told when the opener reports it, which
// may be a moment after the click, with the reason after the system's own text.
void showFolder(frmMain *window, const QString &folder, const QString &text, const QString &title)
{
    platform::showFolder(folder, window, [text, title](bool shown, const QString &why) {
        if (shown) return;
        platform::dialogs().message(
            why.isEmpty() ? text : text + u"\r\n\r\n"_s + why, title, platform::Icon::Information);
    });
}

} // namespace

void frmMain::OpenGameDirectory()
{
    const QString mod = state().gameDir();
    const QString text = u"Unables to open the directory '"_s + mod + u"'"_s;
    const QString title = u"Cant Open Game Dir!"_s;
    // A typed name that leaves the game folder is not opened.
    if (!IsPlainFolderName(mod) || !FileExists(mod)) {
        platform::dialogs().message(text, title, platform::Icon::Information);
        return;
    }
    showFolder(this, QDir::current().absoluteFilePath(platform::resolvePath(mod)), text, title);
}

void frmMain::OpenBaseDirectory()
{
    showFolder(this, QDir::current().absoluteFilePath(platform::resolvePath(u"base"_s)),
        u"Unables to open the 'base' directory"_s, u"Cant Open base Dir!"_s);
}

void frmMain::RefreshLists()
{
    // Disabling the window drops the keyboard focus; the user goes on typing where they were.
    QPointer<QWidget> focused = QApplication::focusWidget();
    setBusy(true);
    setEnabled(false);
    refreshModsList();
    UpdateAllMaps();
    setEnabled(true);
    setBusy(false);
    if (focused && focused->isEnabled()) focused->setFocus();
}

bool frmMain::handleFunctionKey(int key)
{
    switch (key) {
    case Qt::Key_F1:
        ShowTextFile(static_cast<const ShellActions &>(*this), run_.log(), this);
        return true;
    case Qt::Key_F2:
        cmdRenameMap_Click(*this);
        return true;
    case Qt::Key_F5:
        RefreshLists();
        return true;
    case Qt::Key_F10:
        close();
        return true;
    default:
        return false;
    }
}

bool frmMain::opensRMBMenu(QWidget *receiver) const
{
    return receiver == this || receiver == ui_->MPSetings || receiver == ui_->fraServer
        || receiver == ui_->fraHostname || receiver == ui_->fraDMFlags || receiver == ui_->tabGameType
        || receiver == ui_->tabStandard;
}

bool frmMain::rightClick(QWidget *w, QMouseEvent *mouse, bool press)
{
    if (w->window() != this || ended_) return false;
    // The tab strip answers the button itself while it can; a disabled one
    // leaves it to the window, like any disabled control.
    if (press) {
        if (w == ui_->tabGameType->tabBar() && w->isEnabled()) {
            ShowRMBMenu();
            return true;
        }
        return false;
    }
    // Only the control under the pointer decides (not the parents it passes the
    // release on to); a disabled control leaves the button to its container.
    if (w->childAt(mouse->position().toPoint())) return false;
    QWidget *receiver = w;
    while (receiver != this && !receiver->isEnabled())
        receiver = receiver->parentWidget();
    if (opensRMBMenu(receiver)) {
        ShowRMBMenu();
        return true;
    }
    // Other frames keep the button to themselves.
    return receiver == ui_->fraMapName || receiver == ui_->fraAddCommand || receiver == ui_->fraPassword;
}

void frmMain::TakeSwitches(const QString &commandLine)
{
    if (ended_) return;
    handedSwitches_.append(commandLine);
    if (!handedTimer_) {
        handedTimer_ = new QTimer(this);
        handedTimer_->setInterval(100);
        connect(handedTimer_, &QTimer::timeout, this, &frmMain::applyHandedSwitches);
    }
    handedTimer_->start();
}

void frmMain::applyHandedSwitches()
{
    if (ended_) {
        handedTimer_->stop();
        handedSwitches_.clear();
        return;
    }
    // The start-up, a dialog, a menu or a launch first: the switches wait for the window.
    if (!isVisible() || !isEnabled() || busy_ || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return;
    handedTimer_->stop();
    const QString commandLine = handedSwitches_.takeFirst();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    {
        MainState s = state();
        ProcessHandedSwitches(commandLine, s, options_, *this, modHost_);
    }
    if (ended_) return;
    CleanUpAfterLoad();
    if (!handedSwitches_.isEmpty()) handedTimer_->start();
}
