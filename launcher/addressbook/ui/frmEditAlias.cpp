// The edit dialog of the address book.
#include "launcher/addressbook/ui/frmEditAlias.h"

#include "launcher/addressbook/AddressBook.h"
#include "launcher/uicommon/FixedDialog.h"
#include "shared/DebugLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Edits one address book entry in a modal dialog. The constructor builds the boxes and fills them
// from the entry at the given index; the book stays unchanged until cmdOK_Click writes both texts
// back to that same index. Both buttons end in done(), so exec() returns Accepted or Rejected, and
// each logs its outcome after the line written when the window is shown. The index must go on
// naming the same entry while the dialog is open.
frmEditAlias::frmEditAlias(AddressBook &book, int index, DebugLog log, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , book_(book)
    , index_(index)
    , log_(log)
{
    setObjectName(u"frmEditAlias"_s);
    setWindowTitle(u"Edit Alias"_s);
    setModal(true);

    auto *lblAlias = new QLabel(u"Alias :"_s, this);
    lblAlias->setObjectName(u"lblAlias"_s);
    auto *lblAddress = new QLabel(u"Address :"_s, this);
    lblAddress->setObjectName(u"lblAddress"_s);
    txtNewName_ = new QLineEdit(this);
    txtNewName_->setObjectName(u"txtNewName"_s);
    txtNewAddress_ = new QLineEdit(this);
    txtNewAddress_->setObjectName(u"txtNewAddress"_s);
    txtNewName_->setMinimumWidth(220);
    lblAlias->setBuddy(txtNewName_);
    lblAddress->setBuddy(txtNewAddress_);
    cmdOK_ = new QPushButton(u"&OK"_s, this);
    cmdOK_->setObjectName(u"cmdOK"_s);
    cmdCancel_ = new QPushButton(u"&Cancel"_s, this);
    cmdCancel_->setObjectName(u"cmdCancel"_s);

    auto *grid = new QGridLayout;
    grid->addWidget(lblAlias, 0, 0);
    grid->addWidget(txtNewName_, 0, 1);
    grid->addWidget(lblAddress, 1, 0);
    grid->addWidget(txtNewAddress_, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    setTabOrder(txtNewName_, txtNewAddress_);
    setTabOrder(txtNewAddress_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    // Enter in either box presses "&OK".
    cmdOK_->setDefault(true);

    connect(cmdOK_, &QPushButton::clicked, this, &frmEditAlias::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmEditAlias::cmdCancel_Click);

    // The boxes are filled from a copy, so typing leaves the book alone and a cancel has nothing
    // to undo.
    const AddressEntry e = book_.entry(index_);
    txtNewName_->setText(e.Alias);
    txtNewAddress_->setText(e.Address);
}

int frmEditAlias::exec()
{
    FixAndCentre(this);
    return QDialog::exec();
}

void frmEditAlias::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    log_.write(u"Editing alias..."_s);
    // The address box takes the focus on show, although the alias box comes first in the tab
    // order.
    txtNewAddress_->setFocus();
}

void frmEditAlias::cmdOK_Click()
{
    book_.replace(index_, AddressEntry { txtNewName_->text(), txtNewAddress_->text() });
    log_.write(u"...Changes accepted"_s);
    done(QDialog::Accepted);
}

void frmEditAlias::cmdCancel_Click()
{
    log_.write(u"...Changes canceled"_s);
    done(QDialog::Rejected);
}

// QDialog also calls this when the window is closed from its title bar, so that is logged as a
// cancel too. cmdCancel_Click has to end in done(): calling reject() there would come straight
// back here.
void frmEditAlias::reject()
{
    cmdCancel_Click();
}
