// The one place that reads the window's state from its controls and puts it back.
#include "launcher/shell/ui/MainStateBinding.h"

#include "launcher/shell/ui/frmMain.h"
#include "ui_frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

void setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) edit->setText(text);
}

void setText(QComboBox *box, const QString &text)
{
    if (box->currentText() != text) box->setEditText(text);
}

void setItems(QComboBox *box, const QStringList &items)
{
    if (itemsOf(box) == items) return;
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void setChecked(QAbstractButton *button, bool on)
{
    if (button->isChecked() != on) button->setChecked(on);
}

} // namespace

MainState ReadState(const frmMain &w)
{
    MainState s;
    s.mapName = w.ui_->cboMapName->currentText();
    s.modName = w.ui_->cboMODName->currentText();
    s.extraParams = w.ui_->cboAddidCommand->currentText();
    s.commandHistory = itemsOf(w.ui_->cboAddidCommand);
    s.multiplayer = w.ui_->chkMPOptions->isChecked();
    s.host = !w.optHost_[1]->isChecked();
    s.dedicated = w.ui_->DedicatedServer->isChecked();
    s.hostName = w.ui_->cboHostName->currentText();
    s.hostHistory = itemsOf(w.ui_->cboHostName);
    s.maxClients = w.ui_->txtMaxPlayers->text();
    s.fragLimit = w.ui_->txtFrag->text();
    s.timeLimit = w.ui_->txtTime->text();
    s.usePassword = w.ui_->chkPassword->isChecked();
    s.password = w.ui_->txtPassword->text();
    s.usePort = w.ui_->chkPort->isChecked();
    s.port = w.ui_->txtPort->text();
    for (int i = 0; i < kDMFlagCount; ++i)
        s.flags.ticked[static_cast<size_t>(i)] = w.chkDMFlag_[i]->isChecked();
    s.flags.extraTicked = w.ui_->chkExtraDMFlag->isChecked();
    s.flags.extraText = w.ui_->txtExtraDMFlag->text();
    s.closeOnRun = w.ui_->chkCloseOnRun->isChecked();
    return s;
}

void ApplyState(frmMain &w, const MainState &s)
{
    const bool modeChanged
        = w.ui_->chkMPOptions->isChecked() != s.multiplayer || w.optHost_[0]->isChecked() != s.host;
    setText(w.ui_->cboMapName, s.mapName);
    setText(w.ui_->cboMODName, s.modName);
    setItems(w.ui_->cboAddidCommand, s.commandHistory);
    setText(w.ui_->cboAddidCommand, s.extraParams);
    setText(w.ui_->txtMaxPlayers, s.maxClients);
    setText(w.ui_->txtFrag, s.fragLimit);
    setText(w.ui_->txtTime, s.timeLimit);
    setChecked(w.ui_->chkMPOptions, s.multiplayer);
    setChecked(w.ui_->chkCloseOnRun, s.closeOnRun);
    setChecked(
        s.dedicated ? static_cast<QAbstractButton *>(w.ui_->DedicatedServer) : w.ui_->ListenServer, true);
    setChecked(w.ui_->chkPassword, s.usePassword);
    setText(w.ui_->txtPassword, s.password);
    setChecked(w.ui_->chkPort, s.usePort);
    setText(w.ui_->txtPort, s.port);
    for (int i = 0; i < kDMFlagCount; ++i)
        setChecked(w.chkDMFlag_[i], s.flags.ticked[static_cast<size_t>(i)]);
    setChecked(w.ui_->chkExtraDMFlag, s.flags.extraTicked);
    setText(w.ui_->txtExtraDMFlag, s.flags.extraText);
    setChecked(w.optHost_[s.host ? 0 : 1], true);
    setItems(w.ui_->cboHostName, s.hostHistory);
    setText(w.ui_->cboHostName, s.hostName);
    // The option's handler shows its mode even while multiplayer stays off; the
    // multiplayer box has the last word, as after the user's clicks.
    if (modeChanged) w.MultiPlayer(s.multiplayer);
}
