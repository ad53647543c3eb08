// The address book window and the main window's way into it.
#include "launcher/addressbook/ui/frmAddressBook.h"

#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/StatusItemDelegate.h"
#include "launcher/addressbook/ui/frmEditAlias.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/serverstatus/StatusBatch.h"
#include "launcher/serverstatus/ui/PlayersPanel.h"
#include "launcher/uicommon/DialogButton.h"
#include "launcher/uicommon/FixedDialog.h"
#include "platform/Dialogs.h"
#include "shared/DebugLog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Shown for an entry whose server has not answered or timed out yet.
const QString kQuerying = u"querying..."_s;

// The status line, with the reason when the server counts as offline.
QString statusDetail(const ServerStatus &status)
{
    // The reason is added only for an offline server that has one, in the form "status line
    // (reason)".
    if (status.online || status.error.isEmpty()) return StatusLine(status);
    return StatusLine(status) + u" ("_s + status.error + u')';
}

} // namespace

frmAddressBook::frmAddressBook(AddressBook &book, BookShell shell, Options &options, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , book_(book)
    , shell_(std::move(shell))
    , options_(options)
{
    setObjectName(u"frmAddressBook"_s);
    setWindowTitle(u"Tarvex Address Book"_s);
    setModal(true);

    auto *fraAlias = new QGroupBox(u"Address Alias"_s, this);
    fraAlias->setObjectName(u"fraAlias"_s);
    lstName_ = new QListWidget(fraAlias);
    lstName_->setObjectName(u"lstName"_s);
    lstName_->setSelectionMode(QAbstractItemView::SingleSelection);
    lblAddress_ = new QLabel(u"Address For Current Alias"_s, fraAlias);
    lblAddress_->setObjectName(u"lblAddress"_s);
    txtAddress_ = new QLineEdit(fraAlias);
    txtAddress_->setObjectName(u"txtAddress"_s);
    txtAddress_->setReadOnly(true);
    lblAddress_->setBuddy(txtAddress_);

    // The view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    lstName_->setItemDelegate(new StatusItemDelegate(lstName_));
    lstName_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *aliasLayout = new QVBoxLayout(fraAlias);
    aliasLayout->addWidget(lstName_, 1);
    aliasLayout->addWidget(lblAddress_);
    aliasLayout->addWidget(txtAddress_);

    fraPlayers_ = new PlayersPanel(this);
    fraPlayers_->list()->setMinimumHeight(130);

    cmdAdd_ = button(u"cmdAdd"_s, u"&Add"_s, this);
    cmdRemove_ = button(u"cmdRemove"_s, u"&Remove"_s, this);
    cmdEdit_ = button(u"cmdEdit"_s, u"Edit"_s, this);
    cmdRefresh_ = button(u"cmdRefresh"_s, u"Re&fresh"_s, this);
    cmdRefresh_->setToolTip(u"Ask every server in the book for its status again (F5)"_s);
    cmdFindServers_ = button(u"cmdFindServers"_s, u"Find &Servers..."_s, this);
    cmdFindServers_->setToolTip(u"Look for servers on the local network and the master servers (F6)"_s);
    // Stays hidden until setFindServers gets a function to call.
    cmdFindServers_->hide();
    cmdClose_ = button(u"cmdClose"_s, u"&Close"_s, this);
    // Enter in the list is no reason to close the book.
    for (QPushButton *b : { cmdAdd_, cmdRemove_, cmdEdit_, cmdRefresh_, cmdFindServers_, cmdClose_ })
        b->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : { cmdAdd_, cmdRemove_, cmdEdit_, cmdRefresh_, cmdFindServers_, cmdClose_ })
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(fraAlias, 1);
    left->addWidget(fraPlayers_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    fraAlias->setMinimumSize(340, 280);

    setTabOrder(lstName_, txtAddress_);
    setTabOrder(txtAddress_, fraPlayers_->list());
    setTabOrder(fraPlayers_->list(), cmdAdd_);
    setTabOrder(cmdAdd_, cmdRemove_);
    setTabOrder(cmdRemove_, cmdEdit_);
    setTabOrder(cmdEdit_, cmdRefresh_);
    setTabOrder(cmdRefresh_, cmdFindServers_);
    setTabOrder(cmdFindServers_, cmdClose_);

    // The batch is a child of the window, and its signals are connected before anything can start
    // it. Answers are matched by address and not by the batch's index, because rows can be added
    // or removed while a batch runs.
    batch_ = new StatusBatch(this);
    connect(batch_, &StatusBatch::entryFinished, this,
        [this](int, const QString &address, const ServerStatus &status) { statusArrived(address, status); });
    connect(batch_, &StatusBatch::finished, this, &frmAddressBook::queriesEnded);

    connect(lstName_, &QListWidget::itemSelectionChanged, this, &frmAddressBook::lstName_Click);
    connect(lstName_, &QListWidget::itemDoubleClicked, this, &frmAddressBook::lstName_DblClick);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmAddressBook::cmdAdd_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmAddressBook::cmdRemove_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmAddressBook::cmdEdit_Click);
    connect(cmdRefresh_, &QPushButton::clicked, this, &frmAddressBook::cmdRefresh_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmAddressBook::cmdClose_Click);
    // The shortcut clicks the button instead of calling the slot, so a disabled button also
    // disables its key.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, cmdRefresh_,
        &QPushButton::click);
    connect(cmdFindServers_, &QPushButton::clicked, this, &frmAddressBook::cmdFindServers_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, cmdFindServers_,
        &QPushButton::click);

    shell_.run().log().write(u"Opening address book"_s);
    // Fills the rows but asks no server yet: the window is not visible, and the first queries
    // start from showEvent.
    fillList();
}

int frmAddressBook::exec()
{
    // Done here and not in the constructor, so that the size takes in what was set up in between,
    // such as the Find Servers button made visible by setFindServers.
    FixAndCentre(this);
    return QDialog::exec();
}

void frmAddressBook::setStatusLimits(const StatusLimits &limits)
{
    batch_->setLimits(limits);
}

bool frmAddressBook::queryingStatus() const
{
    return batch_->isRunning();
}

void frmAddressBook::setFindServers(FindServers findServers)
{
    findServers_ = std::move(findServers);
    cmdFindServers_->setVisible(bool(findServers_));
}

void frmAddressBook::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; only a show made by the program starts queries.
    if (!event->spontaneous()) queryMissing();
}

void frmAddressBook::hideEvent(QHideEvent *event)
{
    // A closed book asks no server anything.
    if (!event->spontaneous()) {
        // The cleanup is called directly, so the busy cursor and asked_ are reset however the
        // batch reports a cancel.
        batch_->cancel();
        queriesEnded();
    }
    QDialog::hideEvent(event);
}

// Rebuilds the rows in book order, so that row i stands for book entry i. The other methods rely
// on this to get from a row to its address. Clearing the list also drops the selection, hence the
// button and player updates at the end.
void frmAddressBook::fillList()
{
    lstName_->clear();
    for (const AddressEntry &e : book_.AddressEntries())
        showStatusOf(new QListWidgetItem(e.Alias, lstName_), e.Address);
    enableEntryButtons();
    showPlayers();
}

// Asks for the addresses that have no entry in status_, each once even when several aliases share
// it. Answers already there are kept, so it can be called after any change to the book and costs
// nothing when all are known.
void frmAddressBook::queryMissing()
{
    if (!isVisible()) return;
    QStringList missing;
    for (const AddressEntry &e : book_.AddressEntries()) {
        if (!status_.contains(e.Address) && !missing.contains(e.Address)) missing.append(e.Address);
    }
    if (missing.isEmpty()) return;
    // A running batch that already covers every missing address is left to finish. If it asked for
    // A and B and only A has answered, B is still covered; adding C makes B and C missing, and
    // since C was not asked for, a new batch starts with both.
    if (batch_->isRunning() && std::all_of(missing.cbegin(), missing.cend(), [this](const QString &a) {
            return asked_.contains(a);
        }))
        return;
    asked_ = missing;
    shell_.run().log().write(
        u"\tasking for the status of "_s + QString::number(asked_.size()) + u" address(es)"_s);
    setCursor(Qt::BusyCursor);
    batch_->start(asked_);
}

void frmAddressBook::statusArrived(const QString &address, const ServerStatus &status)
{
    // Stored by address before the rows are redrawn, because showStatusOf and showPlayers both
    // read it from status_.
    status_.insert(address, status);
    // List and book can differ for a moment: an answer may arrive while the add dialog is open,
    // when the book has the new entry but the list has no row for it yet. The smaller count keeps
    // item(i) from being null.
    const int rows = qMin(lstName_->count(), int(book_.AddressCount()));
    for (int i = 0; i < rows; ++i) {
        // No early exit, since several aliases may share the address and each of their rows needs
        // the answer.
        if (book_.entry(i).Address == address) showStatusOf(lstName_->item(i), address);
    }
    // Another server's answer leaves the player list, and where it is scrolled to, alone.
    const QList<QListWidgetItem *> selected = lstName_->selectedItems();
    if (!selected.isEmpty() && book_.entry(lstName_->row(selected.first())).Address == address) showPlayers();
}

void frmAddressBook::showStatusOf(QListWidgetItem *item, const QString &address)
{
    const auto it = status_.constFind(address);
    const bool known = it != status_.cend();
    const QString detail = known ? statusDetail(*it) : kQuerying;
    item->setData(kStatusLineRole, known ? StatusLine(*it) : kQuerying);
    // The test of known comes first because the iterator must not be dereferenced at the end of
    // the map.
    item->setData(kStatusOnlineRole, known && it->online);
    item->setData(Qt::AccessibleDescriptionRole, detail);
    // Escaped and marked up, so that a host name that looks like markup shows as typed.
    item->setToolTip(u"<p>"_s + detail.toHtmlEscaped() + u"</p>"_s);
}

// Three cases: no selection empties the panel, a selected server without an answer shows the
// querying text, and an answered one shows its status line with its players.
void frmAddressBook::showPlayers()
{
    const QList<QListWidgetItem *> selected = lstName_->selectedItems();
    if (selected.isEmpty()) {
        fraPlayers_->clear();
        return;
    }
    const auto it = status_.constFind(book_.entry(lstName_->row(selected.first())).Address);
    if (it == status_.cend())
        fraPlayers_->setStatus(kQuerying);
    else
        fraPlayers_->setStatus(statusDetail(*it), it->playerList);
}

// Serves both the normal end of a batch and a hidden window. With asked_ empty, the next
// queryMissing cannot take an old batch's addresses for pending ones.
void frmAddressBook::queriesEnded()
{
    asked_.clear();
    unsetCursor();
}

void frmAddressBook::enableEntryButtons()
{
    // Both tests are needed: a list can have a current row that is not selected, and the slots
    // behind these buttons use currentRow as the book index.
    const bool selected = lstName_->currentRow() >= 0 && !lstName_->selectedItems().isEmpty();
    cmdRemove_->setEnabled(selected);
    cmdEdit_->setEnabled(selected);
}

void frmAddressBook::lstName_Click()
{
    enableEntryButtons();
    // With nothing selected the address text is left as it is; cmdEdit_Click relies on this when
    // it fills in the address and then rebuilds the list.
    if (!lstName_->selectedItems().isEmpty())
        txtAddress_->setText(book_.entry(lstName_->currentRow()).Address);
    showPlayers();
}

void frmAddressBook::lstName_DblClick()
{
    if (lstName_->selectedItems().isEmpty()) return;
    // A copy, so the alias stays valid even if the launch destroys this window.
    const AddressEntry e = book_.entry(lstName_->currentRow());
    // Hiding comes before the join, which also cancels the running queries through hideEvent.
    hide();
    // The launch may end the program and take this window with it.
    QPointer<frmAddressBook> self(this);
    JoinPicked(shell_, e.Alias, options_);
    QCoreApplication::processEvents();
    if (self) done(QDialog::Accepted);
}

void frmAddressBook::cmdAdd_Click()
{
    if (!RoomForAnother(book_)) return;
    frmNew dialog(book_, shell_.run().log(), this);
    // The old count is also the index of an entry appended by the dialog: with 4 entries before,
    // the new one is entry 4. A cancelled dialog leaves the count unchanged and adds no row.
    const int before = book_.AddressCount();
    dialog.exec();
    if (book_.AddressCount() > before) {
        const AddressEntry added = book_.entry(before);
        // One row is appended instead of rebuilding the list, which keeps the user's selection and
        // scroll position.
        showStatusOf(new QListWidgetItem(added.Alias, lstName_), added.Address);
        queryMissing();
    }
    enableEntryButtons();
}

void frmAddressBook::cmdRemove_Click()
{
    const int index = lstName_->selectedItems().isEmpty() ? -1 : lstName_->currentRow();
    if (index < 0) {
        platform::dialogs().message(
            u"You must select and alias to remove"_s, u"No Alias Selected!"_s, Icon::Information);
        return;
    }
    // Copied before the removal, since the question needs it while the entry is still in the book.
    const QString alias = book_.entry(index).Alias;
    const Answer a = platform::dialogs().message(
        u"Are you sure you want to remove"_s + u"\r\n"_s + alias + u" from your address book?"_s,
        u"Remove "_s + alias + u"?"_s, Icon::Question, Buttons::YesNo);
    if (a != Answer::Yes) return;
    // takeItem hands the item over to the caller, so it has to be deleted here. Row and entry go
    // together, otherwise every later row would point at the wrong entry.
    delete lstName_->takeItem(index);
    book_.remove(index);
    // Taking out the current row can make Qt move the selection to a neighbour and run
    // lstName_Click while the book still holds the old entry. Clearing everything after both
    // removals leaves no address, selection or players from that moment.
    txtAddress_->clear();
    lstName_->clearSelection();
    lstName_->setCurrentRow(-1);
    enableEntryButtons();
    showPlayers();
}

void frmAddressBook::cmdEdit_Click()
{
    if (lstName_->selectedItems().isEmpty()) return;
    const int index = lstName_->currentRow();
    frmEditAlias dialog(book_, index, shell_.run().log(), this);
    // Read by the index saved before the dialog, and ahead of fillList, which drops the selection.
    if (dialog.exec() == QDialog::Accepted) txtAddress_->setText(book_.entry(index).Address);
    fillList();
    // Only an address without a stored status is asked for, so changing just the alias sends no
    // query.
    queryMissing();
}

void frmAddressBook::cmdRefresh_Click()
{
    // The old batch is stopped before its results are dropped, so that its late answers do not mix
    // with the new round. With status_ empty every row falls back to the querying text, and
    // queryMissing then asks for every address in the book.
    batch_->cancel();
    asked_.clear();
    status_.clear();
    for (int i = 0; i < lstName_->count(); ++i)
        showStatusOf(lstName_->item(i), book_.entry(i).Address);
    showPlayers();
    queryMissing();
}

void frmAddressBook::cmdFindServers_Click()
{
    // F6 clicks the button even while it is hidden, so a window without the function has to be
    // caught here.
    if (!findServers_) return;
    // A join from there may end the program and take this window with it.
    QPointer<frmAddressBook> self(this);
    const bool joined = findServers_(this);
    // Nothing of the window, its members included, may be used after the call until this test has
    // passed.
    if (!self) return;
    if (joined) {
        done(QDialog::Accepted);
        return;
    }
    // Servers added to the book there show here too.
    if (lstName_->count() != book_.AddressCount()) fillList();
    queryMissing();
}

void frmAddressBook::cmdClose_Click()
{
    close();
}

void GoAddressBook(AddressBook &book, BookShell shell, Options &options, QWidget *parent,
    frmAddressBook::FindServers findServers)
{
    // The window is a child of the main window, which a launch from it may close.
    QPointer<frmAddressBook> dialog = new frmAddressBook(book, shell, options, parent);
    if (findServers) dialog->setFindServers(std::move(findServers));
    dialog->exec();
    // If the launch has already destroyed the window, the pointer is null and the delete does
    // nothing.
    delete dialog.data();
    // After the program has ended there is no window state left to update, so this test comes
    // before any other use of the shell.
    if (shell.programEnded()) return;
    // The state is fetched only now, because a join from the dialog may have changed the host box.
    // Removing the book's aliases before appending them keeps each from being listed twice.
    MainState state = shell.state();
    state.hostHistory = UpdateAddressCombo(RemoveAddressHosts(state.hostHistory, book), book);
    shell.applyState(state);
}
