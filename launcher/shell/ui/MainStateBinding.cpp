// The one place that reads the window's state from its controls and puts it back.
#include "launcher/shell/ui/MainStateBinding.h"

#include "ui_frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringListModel>
#include <memory>
#include <optional>

namespace {

QStringList itemsOf(const QComboBox *box)
{
    // A QStringListModel gives its whole list in one go; with another model the entries' texts are
    // collected one by one, so an empty box gives an empty list.
    if (const auto *list = qobject_cast<const QStringListModel *>(box->model())) return list->stringList();
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// What the box shows of its typed text while its list changes under it.
struct KeptText {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
    // Doubles as the mark that a snapshot is held: set by keep(), cleared by putBack(), and the
    // box emits nothing in between.
    std::optional<QSignalBlocker> blocked;

    void keep(QComboBox *box)
    {
        // A second notice before putBack() must not overwrite the snapshot, since the box may by
        // then show something other than the typed text.
        if (blocked) return;
        text = box->currentText();
        const QLineEdit *edit = box->lineEdit();
        // A box that is not editable has no line edit; 0, -1 and 0 then stand for no cursor and no
        // selection.
        cursor = edit ? edit->cursorPosition() : 0;
        selectionStart = edit ? edit->selectionStart() : -1;
        selectionLength = edit ? int(edit->selectedText().size()) : 0;
        // The list changes in one step; listeners hear only the final text.
        blocked.emplace(box);
    }
    void putBack(QComboBox *box)
    {
        if (!blocked) return;
        // The box may have picked an entry of the changed list; dropping it while still blocked
        // keeps that from the listeners. The block must end before setEditText(), or they would
        // miss the final text too.
        box->setCurrentIndex(-1);
        blocked.reset();
        box->setEditText(text);
        QLineEdit *edit = box->lineEdit();
        // A listener may have changed the text on hearing it; the kept positions belong to the old
        // text and are then not used.
        if (!edit || edit->text() != text) return;
        // Someone typing in the box keeps the cursor and selection where they were,
        // selected towards the cursor, as the user dragged or shifted.
        if (selectionStart >= 0 && selectionLength > 0) {
            const bool cursorAtStart = cursor == selectionStart;
            // setSelection() leaves the cursor at the end it selects towards, so a negative length
            // puts it at the start. With start 2 and length 3, a cursor at 2 gives setSelection(5,
            // -3) and a cursor at 5 gives setSelection(2, 3).
            edit->setSelection(cursorAtStart ? selectionStart + selectionLength : selectionStart,
                cursorAtStart ? -selectionLength : selectionLength);
        } else {
            edit->setCursorPosition(cursor);
        }
    }
};

void setText(QLineEdit *edit, const QString &text)
{
    // Setting even the same text again would move the cursor to the end and drop the selection and
    // the undo history.
    if (edit->text() != text) edit->setText(text);
}

void setText(QComboBox *box, const QString &text)
{
    if (box->currentText() != text) box->setEditText(text);
}

void setItems(QComboBox *box, const QStringList &items)
{
    if (itemsOf(box) == items) return;
    // Taken before the list changes, because choosing the first entry below replaces what was
    // typed.
    const QString text = box->currentText();
    auto *list = qobject_cast<QStringListModel *>(box->model());
    // Only a string list model can be refilled here; a box with another model keeps its entries.
    if (!list) return;
    list->setStringList(items);
    // As a box filled entry by entry stands: at its first entry, the typed text kept.
    if (!items.isEmpty()) box->setCurrentIndex(0);
    box->setEditText(text);
}

void setChecked(QAbstractButton *button, bool on)
{
    if (button->isChecked() != on) button->setChecked(on);
}

} // namespace

void ShowList(QComboBox *box, QAbstractItemModel *list)
{
    // setModel() can make an entry of the new list current and so overwrite the typed text, which
    // is why it is saved first and set again afterwards.
    const QString text = box->currentText();
    box->setModel(list);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    // Both handlers share this one snapshot, which lives as long as the connections that hold it;
    // with the box as their context they end when it is destroyed.
    auto kept = std::make_shared<KeptText>();
    const auto keep = [box, kept] { kept->keep(box); };
    const auto putBack = [box, kept] { kept->putBack(box); };
    // Connected after setModel(), so the box's own handling of a change runs first and putBack()
    // has the last word.
    QObject::connect(list, &QAbstractItemModel::modelAboutToBeReset, box, keep);
    QObject::connect(list, &QAbstractItemModel::modelReset, box, putBack);
    QObject::connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, box, keep);
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, box, putBack);
    QObject::connect(list, &QAbstractItemModel::rowsAboutToBeInserted, box, keep);
    QObject::connect(list, &QAbstractItemModel::rowsInserted, box, putBack);
}

// Position n holds the box of flag n. ReadState() and ApplyState() index the stored ticks the same
// way, so a changed order would mix up the flags.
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
    // Joining needs its button ticked; with neither ticked the state says hosting.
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
    // Compared before any control is set, since afterwards the controls would match the state and
    // no change would show.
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
    // The ticked radio button of a pair cannot simply be unticked, so the wanted one is ticked and
    // its partner goes off by itself. The host and join buttons below work the same way.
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
