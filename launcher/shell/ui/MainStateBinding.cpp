// The one place that reads the window's state from its controls and puts it back.
#include "launcher/shell/ui/MainStateBinding.h"

#include "launcher/shell/ui/frmMain.h"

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
    // Setting equal text again would still move the cursor to the end and drop the selection and
    // undo history.
    if (edit->text() != text) edit->setText(text);
}

void setText(QComboBox *box, const QString &text)
{
    if (box->currentText() != text) box->setEditText(text);
}

void setItems(QComboBox *box, const QStringList &items)
{
    // Both content and order count here: the same entries in another order rebuild the list.
    if (itemsOf(box) == items) return;
    // clear() empties the edit text and addItems() then selects the first entry. With "x" typed
    // over a new list "a", "b", the box would show "a" unless the text were put back.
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
    s.mapName = w.cboMapName_->currentText();
    s.modName = w.cboMODName_->currentText();
    s.extraParams = w.cboAddidCommand_->currentText();
    s.commandHistory = itemsOf(w.cboAddidCommand_);
    s.multiplayer = w.chkMPOptions_->isChecked();
    // Host is read as "Join Game is not ticked", so a state with neither option ticked counts as
    // hosting.
    s.host = !w.optHost_[1]->isChecked();
    s.dedicated = w.DedicatedServer_->isChecked();
    s.hostName = w.cboHostName_->currentText();
    s.hostHistory = itemsOf(w.cboHostName_);
    s.maxClients = w.txtMaxPlayers_->text();
    s.fragLimit = w.txtFrag_->text();
    s.timeLimit = w.txtTime_->text();
    s.usePassword = w.chkPassword_->isChecked();
    s.password = w.txtPassword_->text();
    s.usePort = w.chkPort_->isChecked();
    s.port = w.txtPort_->text();
    for (int i = 0; i < kDMFlagCount; ++i)
        s.flags.ticked[static_cast<size_t>(i)] = w.chkDMFlag_[i]->isChecked();
    s.flags.extraTicked = w.chkExtraDMFlag_->isChecked();
    s.flags.extraText = w.txtExtraDMFlag_->text();
    s.closeOnRun = w.chkCloseOnRun_->isChecked();
    return s;
}

void ApplyState(frmMain &w, const MainState &s)
{
    // Compared before any setter runs, since the setters below change these very boxes. If
    // multiplayer stays off while the option goes from host to join, Start_Game(false) enables the
    // host name controls, and the closing MultiPlayer(false) disables them again.
    const bool modeChanged
        = w.chkMPOptions_->isChecked() != s.multiplayer || w.optHost_[0]->isChecked() != s.host;
    setText(w.cboMapName_, s.mapName);
    setText(w.cboMODName_, s.modName);
    setItems(w.cboAddidCommand_, s.commandHistory);
    setText(w.cboAddidCommand_, s.extraParams);
    // Setting these texts does not move the scroll bars; the LostFocus checks do that, as
    // CleanUpAfterLoad() runs them after loading.
    setText(w.txtMaxPlayers_, s.maxClients);
    setText(w.txtFrag_, s.fragLimit);
    setText(w.txtTime_, s.timeLimit);
    setChecked(w.chkMPOptions_, s.multiplayer);
    setChecked(w.chkCloseOnRun_, s.closeOnRun);
    // Only the wanted button is ticked; the exclusive group unticks its partner, which it would
    // not allow by a direct setChecked(false). The cast gives both branches one pointer type.
    setChecked(s.dedicated ? static_cast<QAbstractButton *>(w.DedicatedServer_) : w.ListenServer_, true);
    setChecked(w.chkPassword_, s.usePassword);
    setText(w.txtPassword_, s.password);
    setChecked(w.chkPort_, s.usePort);
    setText(w.txtPort_, s.port);
    // setChecked() emits toggled but not clicked, so the caption is refreshed while the exclusion
    // between flags, tied to clicks, leaves the stored bits alone.
    for (int i = 0; i < kDMFlagCount; ++i)
        setChecked(w.chkDMFlag_[i], s.flags.ticked[static_cast<size_t>(i)]);
    setChecked(w.chkExtraDMFlag_, s.flags.extraTicked);
    setText(w.txtExtraDMFlag_, s.flags.extraText);
    setChecked(w.optHost_[s.host ? 0 : 1], true);
    // The list goes in before the text: setItems() keeps the old text, which the next line
    // replaces.
    setItems(w.cboHostName_, s.hostHistory);
    setText(w.cboHostName_, s.hostName);
    // The option's handler shows its mode even while multiplayer stays off; the
    // multiplayer box has the last word, as after the user's clicks.
    if (modeChanged) w.MultiPlayer(s.multiplayer);
}
