// The add dialog of the address book.
#include "launcher/addressbook/ui/frmNew.h"

#include "launcher/addressbook/AddressBook.h"
#include "launcher/uicommon/FixedDialog.h"
#include "platform/Dialogs.h"
#include "shared/DebugLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Icon;

// Asks for an alias and an address and adds them to the book as a new entry. The boxes start empty
// unless setEntry fills them before exec() runs the dialog. cmdOK_Click is the one path that
// changes the book, and it stays open while either text is empty. RoomForAnother stands apart from
// the dialog: it is the capacity test to make before opening one, since cmdOK_Click does not
// repeat it.
frmNew::frmNew(AddressBook &book, DebugLog log, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , book_(book)
    , log_(log)
{
    setObjectName(u"frmNew"_s);
    setWindowTitle(u"Add New Alias"_s);
    setModal(true);

    auto *lblAlias = new QLabel(u"Alias :"_s, this);
    lblAlias->setObjectName(u"lblAlias"_s);
    auto *lblAddress = new QLabel(u"Address :"_s, this);
    lblAddress->setObjectName(u"lblAddress"_s);
    for (QLabel *l : { lblAlias, lblAddress })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    // Enter in either box presses "&OK", whose checks say what is still missing.
    cmdOK_->setDefault(true);

    connect(cmdOK_, &QPushButton::clicked, this, &frmNew::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNew::cmdCancel_Click);

    // Written at construction, so it precedes the indented outcome line that either button adds.
    log_.write(u"Adding new alias..."_s);
}

int frmNew::exec()
{
    FixAndCentre(this);
    return QDialog::exec();
}

void frmNew::setEntry(const QString &alias, const QString &address)
{
    txtNewName_->setText(alias);
    txtNewAddress_->setText(address);
    // With the suggested alias selected, typing in that box replaces it whole, while the address
    // stays as given.
    txtNewName_->selectAll();
}

void frmNew::cmdOK_Click()
{
    // The alias is checked first, and each failed check returns without done(), which keeps the
    // window and its texts. With both boxes empty the user hears about the alias now and about the
    // address on the next "&OK".
    if (txtNewName_->text().isEmpty()) {
        platform::dialogs().message(
            u"You must enter an alias for this address!"_s, u"No Alias!"_s, Icon::Error);
        txtNewName_->setFocus();
        return;
    }
    if (txtNewAddress_->text().isEmpty()) {
        platform::dialogs().message(u"You must enter an address!"_s, u"No Address!"_s, Icon::Error);
        txtNewAddress_->setFocus();
        return;
    }
    book_.add(AddressEntry { txtNewName_->text(), txtNewAddress_->text() });
    log_.write(u"\tnew alias saved"_s);
    done(QDialog::Accepted);
}

void frmNew::cmdCancel_Click()
{
    log_.write(u"\tnew alias canceled"_s);
    done(QDialog::Rejected);
}

// Escape and the title bar's close button both arrive here through QDialog, so each way of giving
// up writes the same log line. cmdCancel_Click must leave through done(), as reject() would call
// it again without end.
void frmNew::reject()
{
    cmdCancel_Click();
}

bool RoomForAnother(const AddressBook &book)
{
    // With room left it answers without a message, so a caller can use it directly as a condition.
    if (!book.isFull()) return true;
    platform::dialogs().message(u"Sorry, maximum number of etries ("_s + u" "_s
            + QString::number(book.AddressCount()) + u") reached"_s,
        u"Maximum entries reached."_s, Icon::Information);
    return false;
}
