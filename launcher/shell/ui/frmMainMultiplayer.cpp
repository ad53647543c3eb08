// The main window's multiplayer settings: the modes the boxes show, the checks
// of the number boxes and the password, the spin bars.
#include "launcher/shell/MultiplayerRules.h"
#include "launcher/shell/ui/DoEvents.h"
#include "launcher/shell/ui/frmMain.h"
#include "ui_frmMain.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- multiplayer

ModeInputs frmMain::modeInputs() const
{
    ModeInputs in;
    in.multiplayer = ui_->chkMPOptions->isChecked();
    // Read from the second option alone: with neither option chosen, the inputs say host.
    in.host = !optHost_[1]->isChecked();
    in.extraTicked = ui_->chkExtraDMFlag->isChecked();
    in.passwordTicked = ui_->chkPassword->isChecked();
    in.portTicked = ui_->chkPort->isChecked();
    // Only a "Tag" of exactly "no" makes a flag unavailable; a check box without that property
    // gives an empty string and counts as available.
    for (int i = 0; i < kDMFlagCount; ++i)
        in.flagAvailable[static_cast<size_t>(i)] = chkDMFlag_[i]->property("Tag").toString() != u"no"_s;
    return in;
}

void frmMain::showMode(const ModeView &view)
{
    if (view.firstTab) ui_->tabGameType->setCurrentIndex(0);
    // Entries are applied in list order, so a later one for the same control wins. Each control
    // named here needs its entry in controls_, as the looked-up pointer is used unchecked.
    for (const ControlEnabled &c : view.enabling)
        controls_.value(c.control)->setEnabled(c.on);
    ui_->cmdRun->setText(view.runCaption);
}

void frmMain::MultiPlayer(bool on)
{
    showMode(MainController::MultiPlayer(on, modeInputs()));
}

void frmMain::Start_Game(bool host)
{
    showMode(MainController::StartGame(host, modeInputs()));
}

void frmMain::chkMPOptions_Click()
{
    MultiPlayer(ui_->chkMPOptions->isChecked());
    doEvents();
    // Done whatever the view's firstTab said, and after the pending events have run, so that
    // nothing they do to the tabs outlasts it.
    ui_->tabGameType->setCurrentIndex(0);
}

void frmMain::optHost_Selected(bool host)
{
    ui_->lblHostMessage->setText(mprules::HostMessage(host));
    Start_Game(host);
    // The mod control hears of the choice through its host (wired with the add-in).
}

void frmMain::chkPort_Click()
{
    ui_->txtPort->setEnabled(ui_->chkPort->isChecked());
}

void frmMain::chkPassword_Click()
{
    ui_->txtPassword->setEnabled(ui_->chkPassword->isChecked());
}

void frmMain::lblPassword_Click()
{
    ui_->chkPassword->setChecked(true);
    // Ticking the box from code emits no clicked signal, so the handler is called directly. It
    // must run before setFocus, because a disabled box cannot take the focus.
    chkPassword_Click();
    doEvents();
    ui_->txtPassword->setFocus();
}

namespace {

void applyNumberCheck(const mprules::NumberCheck &c, QLineEdit *box, QScrollBar *bar)
{
    // The message comes first, so the typed text still stands in the box while the user reads why
    // it changes.
    if (!c.message.isEmpty()) platform::dialogs().message(c.message, c.title, c.icon);
    if (box->text() != c.text) box->setText(c.text);
    // Setting the bar must not write its rounded value back over the text.
    const QSignalBlocker block(bar);
    bar->setValue(c.barValue);
}

} // namespace

void frmMain::txtMaxPlayers_LostFocus()
{
    // CleanUpAfterLoad calls these three checks too, so loaded values pass the same rules as typed
    // ones.
    applyNumberCheck(
        mprules::CheckMaxClients(ui_->txtMaxPlayers->text()), ui_->txtMaxPlayers, ui_->vsMaxPlayers);
}

void frmMain::txtFrag_LostFocus()
{
    applyNumberCheck(mprules::CheckFragLimit(ui_->txtFrag->text()), ui_->txtFrag, ui_->vsFrag);
}

void frmMain::txtTime_LostFocus()
{
    applyNumberCheck(mprules::CheckTimeLimit(ui_->txtTime->text()), ui_->txtTime, ui_->vsTime);
}

void frmMain::txtPassword_LostFocus()
{
    // The message box below takes the focus away and setFocus moves it again; either may bring
    // this handler back in while the first call is still running, and the flag makes that second
    // call do nothing.
    if (checkingPassword_) return;
    checkingPassword_ = true;
    const mprules::PasswordCheck c = mprules::CheckPassword(ui_->txtPassword->text());
    if (ui_->txtPassword->text() != c.text) ui_->txtPassword->setText(c.text);
    if (!c.valid) {
        platform::dialogs().message(c.message, c.title, platform::Icon::Information);
        ui_->txtPassword->setFocus();
    }
    checkingPassword_ = false;
}

void frmMain::spinBarChanged(SpinBar bar, QLineEdit *box, QScrollBar *scroll)
{
    const SpinChange c = MainController::SpinBarChanged(
        bar, scroll->value(), optHost_[0]->isChecked(), ui_->chkMPOptions->isChecked());
    if (c.enableBox) {
        // A Qt widget stays disabled while a parent is, so the container is enabled before the
        // box, and both before the focus is set.
        ui_->MPSetings->setEnabled(true);
        box->setEnabled(true);
    }
    box->setText(c.text);
    if (c.focusBox) box->setFocus();
    if (c.disableBar) scroll->setEnabled(false);
}

void frmMain::vsMaxPlayers_Change()
{
    spinBarChanged(SpinBar::MaxPlayers, ui_->txtMaxPlayers, ui_->vsMaxPlayers);
}

void frmMain::vsFrag_Change()
{
    spinBarChanged(SpinBar::Frag, ui_->txtFrag, ui_->vsFrag);
}

void frmMain::vsTime_Change()
{
    spinBarChanged(SpinBar::Time, ui_->txtTime, ui_->vsTime);
}
