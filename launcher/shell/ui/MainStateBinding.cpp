// The one place that reads the window's state from its controls and puts it back.
#include "launcher/shell/ui/MainStateBinding.h"

#include "ui_frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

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

std::array<QCheckBox *, kDMFlagCount> FlagBoxes(const Ui::frmMain &ui)
{
    return { ui.chkDMFlag_0_, ui.chkDMFlag_1_, ui.chkDMFlag_2_, ui.chkDMFlag_3_, ui.chkDMFlag_4_,
        ui.chkDMFlag_5_, ui.chkDMFlag_6_, ui.chkDMFlag_7_, ui.chkDMFlag_8_, ui.chkDMFlag_9_, ui.chkDMFlag_10_,
        ui.chkDMFlag_11_, ui.chkDMFlag_12_, ui.chkDMFlag_13_, ui.chkDMFlag_14_ };
}

MainState ReadState(const Ui::frmMain &ui)
{
    const auto flags = FlagBoxes(ui);
    MainState s;
    s.mapName = ui.cboMapName->currentText();
    s.modName = ui.cboMODName->currentText();
    s.extraParams = ui.cboAddidCommand->currentText();
    s.commandHistory = itemsOf(ui.cboAddidCommand);
    s.multiplayer = ui.chkMPOptions->isChecked();
    s.host = !ui.optHost_1_->isChecked();
    s.dedicated = ui.DedicatedServer->isChecked();
    s.hostName = ui.cboHostName->currentText();
    s.hostHistory = itemsOf(ui.cboHostName);
    s.maxClients = ui.txtMaxPlayers->text();
    s.fragLimit = ui.txtFrag->text();
    s.timeLimit = ui.txtTime->text();
    s.usePassword = ui.chkPassword->isChecked();
    s.password = ui.txtPassword->text();
    s.usePort = ui.chkPort->isChecked();
    s.port = ui.txtPort->text();
    for (int i = 0; i < kDMFlagCount; ++i)
        s.flags.ticked[static_cast<size_t>(i)] = flags[static_cast<size_t>(i)]->isChecked();
    s.flags.extraTicked = ui.chkExtraDMFlag->isChecked();
    s.flags.extraText = ui.txtExtraDMFlag->text();
    s.closeOnRun = ui.chkCloseOnRun->isChecked();
    return s;
}

bool ApplyState(Ui::frmMain &ui, const MainState &s)
{
    const auto flags = FlagBoxes(ui);
    const bool modeChanged
        = ui.chkMPOptions->isChecked() != s.multiplayer || ui.optHost_0_->isChecked() != s.host;
    setText(ui.cboMapName, s.mapName);
    setText(ui.cboMODName, s.modName);
    setItems(ui.cboAddidCommand, s.commandHistory);
    setText(ui.cboAddidCommand, s.extraParams);
    setText(ui.txtMaxPlayers, s.maxClients);
    setText(ui.txtFrag, s.fragLimit);
    setText(ui.txtTime, s.timeLimit);
    setChecked(ui.chkMPOptions, s.multiplayer);
    setChecked(ui.chkCloseOnRun, s.closeOnRun);
    setChecked(s.dedicated ? static_cast<QAbstractButton *>(ui.DedicatedServer) : ui.ListenServer, true);
    setChecked(ui.chkPassword, s.usePassword);
    setText(ui.txtPassword, s.password);
    setChecked(ui.chkPort, s.usePort);
    setText(ui.txtPort, s.port);
    for (int i = 0; i < kDMFlagCount; ++i)
        setChecked(flags[static_cast<size_t>(i)], s.flags.ticked[static_cast<size_t>(i)]);
    setChecked(ui.chkExtraDMFlag, s.flags.extraTicked);
    setText(ui.txtExtraDMFlag, s.flags.extraText);
    setChecked(s.host ? ui.optHost_0_ : ui.optHost_1_, true);
    setItems(ui.cboHostName, s.hostHistory);
    setText(ui.cboHostName, s.hostName);
    return modeChanged;
}
