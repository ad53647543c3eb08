// The custom-command editor ("Edit Custom Commands"): works on a copy in its
// list and changes the commands only on "OK".
#include "launcher/commands/ui/frmEditUser.h"

#include "launcher/commands/CustomCommands.h"
#include "launcher/uicommon/DialogButton.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Lets the user edit the custom commands in a modal list. The constructor fills the list widget
// with the commands as they stand, and adding, removing and clearing touch that widget alone, so
// it is the working copy. "OK" reads it back through entries() and hands the result to
// setCommands; canceling drops it with the commands untouched. Changes to the selection, the rows
// or the list's focus lead to refreshRemove, which keeps the "Remove" button in step.
// EditUserCommands runs the whole exchange and reports how it ended.
const QString kCrLf = u"\r\n"_s;

} // namespace

frmEditUser::frmEditUser(Options &options, CustomCommands &commands, DebugLog log, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , options_(options)
    , log_(log)
    , commands_(commands)
{
    setObjectName(u"frmEditUser"_s);
    setWindowTitle(u"Edit Custom Commands"_s);
    setModal(true);
    log_.write(u"Editing user menu..."_s);

    lstUserMenu_ = new QListWidget(this);
    lstUserMenu_->setObjectName(u"lstUserMenu"_s);
    lstUserMenu_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstUserMenu_->addItems(commands_.commands(options_));
    lstUserMenu_->setMinimumSize(260, 220);
    // Lets eventFilter see the list's focus changes without a subclass of QListWidget.
    lstUserMenu_->installEventFilter(this);

    cmdAdd_ = button(u"cmdAdd"_s, u"&Add"_s, this);
    cmdRemove_ = button(u"cmdRemove"_s, u"&Remove"_s, this);
    cmdClearAll_ = button(u"cmdClearAll"_s, u"C&lear All"_s, this);
    cmdOK_ = button(u"cmdOK"_s, u"OK"_s, this);
    cmdCancel_ = button(u"cmdCancel"_s, u"Cancel"_s, this);
    cmdOK_->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdRemove_);
    buttons->addWidget(cmdClearAll_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lstUserMenu_, 1);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(lstUserMenu_, cmdAdd_);
    setTabOrder(cmdAdd_, cmdRemove_);
    setTabOrder(cmdRemove_, cmdClearAll_);
    setTabOrder(cmdClearAll_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmEditUser::cmdAdd_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmEditUser::cmdRemove_Click);
    connect(cmdClearAll_, &QPushButton::clicked, this, &frmEditUser::cmdClearAll_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmEditUser::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmEditUser::cmdCancel_Click);
    // Keys move the selection as well as clicks do.
    connect(lstUserMenu_, &QListWidget::itemSelectionChanged, this, &frmEditUser::refreshRemove);
    // No row is selected in the freshly filled list and no signal has fired yet, so the button's
    // first state has to be set here.
    refreshRemove();
}

// Reads the rows from top to bottom, so the commands are stored in the order the list shows.
QStringList frmEditUser::entries() const
{
    QStringList list;
    for (int i = 0; i < lstUserMenu_->count(); ++i)
        list.append(lstUserMenu_->item(i)->text());
    return list;
}

// Only looks on: the event goes on to the base class and its answer is returned, so the list still
// handles its own focus.
bool frmEditUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstUserMenu_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshRemove();
    return QDialog::eventFilter(watched, event);
}

void frmEditUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lstUserMenu_->setFocus();
}

void frmEditUser::refreshRemove()
{
    cmdRemove_->setEnabled(!lstUserMenu_->selectedItems().isEmpty());
}

// Compares whole texts, ignoring case: "NoClip" matches a listed "noclip", but "noclip 1" does
// not.
bool frmEditUser::listHolds(const QString &text) const
{
    for (int i = 0; i < lstUserMenu_->count(); ++i) {
        if (lstUserMenu_->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void frmEditUser::cmdAdd_Click()
{
    log_.write(u"\tadding user menu item..."_s);
    // Checked before the prompt, so nobody types a command that cannot be kept. InsertCommandMenu
    // holds its custom actions in an array of this same size, so the two limits must stay equal.
    if (lstUserMenu_->count() >= kMaxCustomCommands) {
        platform::dialogs().message(
            u"Sorry only "_s + QString::number(lstUserMenu_->count()) + u" user commands allowed"_s,
            u"Maximum user commands"_s, Icon::Information);
        return;
    }
    // Only a duplicate asks again. Canceling or an empty answer leaves the loop with nothing
    // added, and a new text is appended at the end of the list.
    for (;;) {
        const std::optional<QString> answer = platform::dialogs().input(
            u"Enter command to be added to the commands popup menu"_s, u"Enter command"_s);
        if (!answer || answer->isEmpty()) break;
        if (listHolds(*answer)) {
            platform::dialogs().message(u"Command '"_s + *answer + u"' already in user command menu"_s,
                app::kTitle, Icon::None, Buttons::OK);
            continue;
        }
        lstUserMenu_->addItem(*answer);
        break;
    }
    refreshRemove();
}

void frmEditUser::cmdRemove_Click()
{
    const QList<QListWidgetItem *> selected = lstUserMenu_->selectedItems();
    if (selected.isEmpty()) {
        platform::dialogs().message(
            u"You must select a command to remove"_s, u"Nothing Selected!"_s, Icon::Information);
        refreshRemove();
        return;
    }
    // The list allows a single selection, so the first selected item is the only one.
    QListWidgetItem *item = selected.first();
    const QString entry = item->text();
    const Answer a
        = platform::dialogs().message(u"Are you sure you want to remove"_s + kCrLf + entry + u" ?"_s,
            u"Remove "_s + entry + u"?"_s, Icon::Question, Buttons::YesNo);
    if (a == Answer::Yes) {
        // takeItem detaches the row and passes its ownership to the caller, so without the delete
        // the item would leak.
        delete lstUserMenu_->takeItem(lstUserMenu_->row(item));
        // Nothing is selected after a removal, so a second click removes nothing by chance.
        lstUserMenu_->clearSelection();
        log_.write(u"\tremoving user menu item..."_s);
    }
    refreshRemove();
}

void frmEditUser::cmdClearAll_Click()
{
    // With no rows there is nothing to confirm, so no question is asked.
    if (lstUserMenu_->count() == 0) return;
    const Answer a = platform::dialogs().message(u"Clear all user commands!"_s + kCrLf + u"Are you sure?"_s,
        u"Clear All User Commands?"_s, Icon::Question, Buttons::YesNo);
    if (a != Answer::Yes) return;
    lstUserMenu_->clear();
    log_.write(u"\tclearing user menu..."_s);
    refreshRemove();
}

void frmEditUser::cmdOK_Click()
{
    log_.write(u"...Changes accepted"_s);
    // Stored before accept(), so a caller that sees Accepted finds the new commands already in
    // place.
    commands_.setCommands(options_, entries());
    accept();
}

void frmEditUser::cmdCancel_Click()
{
    log_.write(u"...Changes canceled"_s);
    // The base class is named on purpose: this class's reject() calls cmdCancel_Click, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Goes through the "Cancel" handler so that the log also records these ways out.
void frmEditUser::reject()
{
    cmdCancel_Click();
}

bool EditUserCommands(Options &options, CustomCommands &commands, const DebugLog &log, QWidget *parent)
{
    frmEditUser editor(options, commands, log, parent);
    return editor.exec() == QDialog::Accepted;
}
