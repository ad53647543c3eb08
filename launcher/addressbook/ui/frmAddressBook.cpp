// The address book window and the main window's way into it.
#include "launcher/addressbook/ui/frmAddressBook.h"

#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/HostBox.h"
#include "launcher/addressbook/ui/FixedDialog.h"
#include "launcher/addressbook/ui/frmEditAlias.h"
#include "launcher/addressbook/ui/frmNew.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

frmAddressBook::frmAddressBook(AddressBook &book, ShellActions &shell, Options &options, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , book_(book)
    , shell_(shell)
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

    auto *aliasLayout = new QVBoxLayout(fraAlias);
    aliasLayout->addWidget(lstName_, 1);
    aliasLayout->addWidget(lblAddress_);
    aliasLayout->addWidget(txtAddress_);

    cmdAdd_ = button(u"cmdAdd"_s, u"&Add"_s, this);
    cmdRemove_ = button(u"cmdRemove"_s, u"&Remove"_s, this);
    cmdEdit_ = button(u"cmdEdit"_s, u"Edit"_s, this);
    cmdClose_ = button(u"cmdClose"_s, u"&Close"_s, this);
    // Enter in the list is no reason to close the book.
    for (QPushButton *b : { cmdAdd_, cmdRemove_, cmdEdit_, cmdClose_ })
        b->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : { cmdAdd_, cmdRemove_, cmdEdit_, cmdClose_ })
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(fraAlias, 1);
    layout->addLayout(buttons);
    fraAlias->setMinimumSize(220, 240);

    setTabOrder(lstName_, txtAddress_);
    setTabOrder(txtAddress_, cmdAdd_);
    setTabOrder(cmdAdd_, cmdRemove_);
    setTabOrder(cmdRemove_, cmdEdit_);
    setTabOrder(cmdEdit_, cmdClose_);

    connect(lstName_, &QListWidget::itemSelectionChanged, this, &frmAddressBook::lstName_Click);
    connect(lstName_, &QListWidget::itemDoubleClicked, this, &frmAddressBook::lstName_DblClick);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmAddressBook::cmdAdd_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmAddressBook::cmdRemove_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmAddressBook::cmdEdit_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmAddressBook::cmdClose_Click);

    WriteLog(u"Opening address book"_s);
    fillList();
}

int frmAddressBook::exec()
{
    FixAndCentre(this);
    return QDialog::exec();
}

void frmAddressBook::fillList()
{
    lstName_->clear();
    for (const AddressEntry &e : book_.AddressEntries())
        lstName_->addItem(e.Alias);
    enableEntryButtons();
}

void frmAddressBook::enableEntryButtons()
{
    const bool selected = lstName_->currentRow() >= 0 && !lstName_->selectedItems().isEmpty();
    cmdRemove_->setEnabled(selected);
    cmdEdit_->setEnabled(selected);
}

void frmAddressBook::lstName_Click()
{
    enableEntryButtons();
    if (!lstName_->selectedItems().isEmpty())
        txtAddress_->setText(book_.entry(lstName_->currentRow()).Address);
}

void frmAddressBook::lstName_DblClick()
{
    if (lstName_->selectedItems().isEmpty()) return;
    const AddressEntry e = book_.entry(lstName_->currentRow());
    hide();
    MainState state = shell_.state();
    state.hostName = e.Alias;
    state.host = false;
    shell_.applyState(state);
    shell_.hostChanged(false);
    shell_.bringForward(ShellActions::Focus::HostName);
    // The launch may end the program and take this window with it.
    QPointer<frmAddressBook> self(this);
    if (options_.AutoJoin != 0)
        shell_.runCommand();
    else
        shell_.bringForward(ShellActions::Focus::RunButton);
    QCoreApplication::processEvents();
    if (self) done(QDialog::Accepted);
}

void frmAddressBook::cmdAdd_Click()
{
    if (book_.isFull()) {
        platform::dialogs().message(u"Sorry, maximum number of etries ("_s + u" "_s
                + QString::number(book_.AddressCount()) + u") reached"_s,
            u"Maximum entries reached."_s, Icon::Information);
        return;
    }
    frmNew dialog(book_, this);
    const int before = book_.AddressCount();
    dialog.exec();
    if (book_.AddressCount() > before) lstName_->addItem(book_.entry(before).Alias);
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
    const QString alias = book_.entry(index).Alias;
    const Answer a = platform::dialogs().message(
        u"Are you sure you want to remove"_s + u"\r\n"_s + alias + u" from your address book?"_s,
        u"Remove "_s + alias + u"?"_s, Icon::Question, Buttons::YesNo);
    if (a != Answer::Yes) return;
    delete lstName_->takeItem(index);
    book_.remove(index);
    txtAddress_->clear();
    lstName_->clearSelection();
    lstName_->setCurrentRow(-1);
    enableEntryButtons();
}

void frmAddressBook::cmdEdit_Click()
{
    if (lstName_->selectedItems().isEmpty()) return;
    const int index = lstName_->currentRow();
    frmEditAlias dialog(book_, index, this);
    if (dialog.exec() == QDialog::Accepted) txtAddress_->setText(book_.entry(index).Address);
    fillList();
}

void frmAddressBook::cmdClose_Click()
{
    close();
}

void GoAddressBook(AddressBook &book, ShellActions &shell, Options &options, QWidget *parent)
{
    // The window is a child of the main window, which a launch from it may close.
    QPointer<frmAddressBook> dialog = new frmAddressBook(book, shell, options, parent);
    dialog->exec();
    delete dialog.data();
    if (shell.programEnded()) return;
    MainState state = shell.state();
    state.hostHistory = UpdateAddressCombo(RemoveAddressHosts(state.hostHistory, book), book);
    shell.applyState(state);
}
