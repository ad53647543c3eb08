// The map note manager.
#include "launcher/notes/ui/frmMapNoteMgr.h"

#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/MapNoteFields.h"
#include "launcher/notes/ui/MapNoteWindows.h"
#include "launcher/notes/ui/frmExport.h"
#include "launcher/uicommon/DialogButton.h"
#include "launcher/uicommon/FixedDialog.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The buttons act on the selected list entry, and the view follows that selection. New, Edit and
// Delete end in ListMapNotes, so the list is read afresh from the folder instead of being patched
// entry by entry.
frmMapNoteMgr::frmMapNoteMgr(QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
{
    setObjectName(u"frmMapNoteMgr"_s);
    setWindowTitle(u"Map Note Manager"_s);
    setModal(true);
    TakeOwnerIcon(this, parent);

    auto *fraNotes = new QGroupBox(u"Map Notes"_s, this);
    fraNotes->setObjectName(u"fraNotes"_s);
    lstNotes_ = new QListWidget(fraNotes);
    lstNotes_->setObjectName(u"lstNotes"_s);
    // selectedName() takes the first selected entry only, which is right as long as no more than
    // one can be selected.
    lstNotes_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstNotes_->setMinimumWidth(170);
    cmdNew_ = button(u"cmdNew"_s, u"New"_s, fraNotes);
    cmdEdit_ = button(u"cmdEdit"_s, u"Edit"_s, fraNotes);
    cmdDelete_ = button(u"cmdDelete"_s, u"Delete"_s, fraNotes);
    auto *noteButtons = new QHBoxLayout;
    for (QPushButton *b : { cmdNew_, cmdEdit_, cmdDelete_ })
        noteButtons->addWidget(b);
    auto *notesLayout = new QVBoxLayout(fraNotes);
    notesLayout->addWidget(lstNotes_, 1);
    notesLayout->addLayout(noteButtons);

    auto *fraNote = new QGroupBox(u"Note"_s, this);
    fraNote->setObjectName(u"fraNote"_s);
    view_ = new MapNoteFields(true, fraNote);
    auto *noteLayout = new QVBoxLayout(fraNote);
    noteLayout->addWidget(view_);

    cmdExport_ = button(u"cmdExport"_s, u"Export HTML"_s, this);
    cmdClose_ = button(u"cmdClose"_s, u"Close"_s, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExport_);
    bottom->addWidget(cmdClose_);

    auto *layout = new QGridLayout(this);
    // The list spans both rows, so it reaches down beside the note and the bottom buttons.
    layout->addWidget(fraNotes, 0, 0, 2, 1);
    layout->addWidget(fraNote, 0, 1);
    layout->addLayout(bottom, 1, 1);

    setTabOrder(lstNotes_, cmdNew_);
    setTabOrder(cmdNew_, cmdEdit_);
    setTabOrder(cmdEdit_, cmdDelete_);
    setTabOrder(cmdDelete_, view_->txtMapName());
    setTabOrder(view_->txtRating(), cmdExport_);
    setTabOrder(cmdExport_, cmdClose_);

    // The selection signal also covers moving through the list with the arrow keys, which a click
    // signal would miss.
    connect(lstNotes_, &QListWidget::itemSelectionChanged, this, &frmMapNoteMgr::lstNotes_Click);
    // The first click of a double click has already selected the entry, so cmdEdit_Click finds its
    // name through selectedName().
    connect(lstNotes_, &QListWidget::itemDoubleClicked, this, &frmMapNoteMgr::cmdEdit_Click);
    connect(cmdNew_, &QPushButton::clicked, this, &frmMapNoteMgr::cmdNew_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmMapNoteMgr::cmdEdit_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMapNoteMgr::cmdDelete_Click);
    connect(cmdExport_, &QPushButton::clicked, this, &frmMapNoteMgr::cmdExport_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmMapNoteMgr::cmdClose_Click);

    // Needs the list, the view and the buttons, so it runs after all of them are built.
    ListMapNotes();
}

int frmMapNoteMgr::exec()
{
    FixAndCentreOn(this, parentWidget());
    return QDialog::exec();
}

// Returns copies of the texts, so the result stays valid when the list is rebuilt.
QStringList frmMapNoteMgr::noteNames() const
{
    QStringList names;
    for (int i = 0; i < lstNotes_->count(); ++i)
        names.append(lstNotes_->item(i)->text());
    return names;
}

// An empty string stands for "nothing selected"; callers must test for it before they use the
// name.
QString frmMapNoteMgr::selectedName() const
{
    const QList<QListWidgetItem *> selected = lstNotes_->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// New needs no selection and stays enabled. Whatever changes the selection with the list's signals
// blocked has to call this itself, as ListMapNotes does.
void frmMapNoteMgr::enableNoteButtons()
{
    const bool selected = !lstNotes_->selectedItems().isEmpty();
    cmdEdit_->setEnabled(selected);
    cmdDelete_->setEnabled(selected);
}

void frmMapNoteMgr::ListMapNotes()
{
    {
        // While the list is emptied and refilled, no selection signal may reach lstNotes_Click,
        // which would load notes or show messages halfway through.
        const QSignalBlocker quiet(lstNotes_);
        lstNotes_->clear();
        // The leading :: picks the free function that reads the folder; without it the name would
        // mean this method.
        lstNotes_->addItems(::ListMapNotes());
        lstNotes_->setCurrentRow(-1);
    }
    // With the signals blocked, nothing else brings the view and the buttons in line with the
    // empty selection.
    ClearMapInfo();
    enableNoteButtons();
}

void frmMapNoteMgr::ClearMapInfo()
{
    view_->clear();
}

// Tells two failures apart: a note that is gone, and one that is there but cannot be read, for
// which the message also carries the reason.
void frmMapNoteMgr::LoadMapInfo(const QString &name)
{
    if (!MapNoteExists(name)) {
        platform::dialogs().message(NoteNotReadText(name), app::kTitle, Icon::Error);
        return;
    }
    QString why;
    const std::optional<MapNote> note = ReadMapNoteChecked(name, &why);
    if (!note) {
        // Unlike for a vanished note, the view is emptied here, and before the message, so it is
        // already blank while the message is up.
        ClearMapInfo();
        platform::dialogs().message(NoteNotReadText(name, why), app::kTitle, Icon::Error);
        return;
    }
    view_->setNote(*note);
}

// Also runs when the selection becomes empty; the buttons are then disabled and no note is looked
// up.
void frmMapNoteMgr::lstNotes_Click()
{
    enableNoteButtons();
    const QString name = selectedName();
    if (!name.isEmpty()) LoadMapInfo(name);
}

void frmMapNoteMgr::cmdNew_Click()
{
    const std::optional<QString> answer = platform::dialogs().input(
        u"Enter the file name of the map (without .bsp)"_s, u"Enter Map File Name"_s);
    // No answer and an empty answer both mean there is nothing to edit. Other names go to
    // EditMapNote, which does its own check of the name and opens the existing note if the map has
    // one.
    if (answer && !answer->isEmpty()) EditMapNote(*answer, this);
    ListMapNotes();
}

// The return value of EditMapNote is not used, because the list is rebuilt whether the note was
// saved or not. The rebuild also drops the selection.
void frmMapNoteMgr::cmdEdit_Click()
{
    const QString name = selectedName();
    // Needed although the button is disabled without a selection, since a double click on the list
    // comes here too.
    if (name.isEmpty()) return;
    EditMapNote(name, this);
    ListMapNotes();
}

void frmMapNoteMgr::cmdDelete_Click()
{
    const QString name = selectedName();
    if (name.isEmpty()) return;
    const Answer a = platform::dialogs().message(
        u"Are you sure you want to delete the map note for '"_s + name + u"'?"_s,
        u"Delete "_s + name + u" Note?"_s, Icon::Question, Buttons::YesNo);
    // Leaving here keeps the list, the selection and the view as they were.
    if (a != Answer::Yes) return;
    if (!DeleteMapNote(name))
        platform::dialogs().message(
            u"Unable to delete the map note for '"_s + name + u"'"_s, app::kTitle, Icon::Error);
    // Runs after a failed deletion as well, so the list shows what is really in the folder.
    ListMapNotes();
}

void frmMapNoteMgr::cmdExport_Click()
{
    // The export window is not opened for an empty list, so it gets at least one name.
    if (lstNotes_->count() < 1) {
        platform::dialogs().message(u"No map infomation to export!"_s, app::kTitle, Icon::Information);
        return;
    }
    // The exporter keeps its own copy of the names, taken in list order at this moment.
    frmExport exporter(noteNames(), this);
    exporter.exec();
}

void frmMapNoteMgr::cmdClose_Click()
{
    close();
}
