// The add dialog of the address book: one new alias with its address.
#pragma once

#include "shared/DebugLog.h"

#include <QDialog>

class AddressBook;
class QLineEdit;
class QPushButton;

class frmNew : public QDialog {
    Q_OBJECT
public:
    // log: the run's debug log.
    frmNew(AddressBook &book, DebugLog log, QWidget *parent = nullptr);

    int exec() override;

    // The texts the boxes open with (a server found elsewhere); the checks of "&OK" stay.
    void setEntry(const QString &alias, const QString &address);

    void cmdOK_Click();
    void cmdCancel_Click();
    // The Escape key: the same as "&Cancel".
    void reject() override;

private:
    AddressBook &book_;
    const DebugLog log_;
    QLineEdit *txtNewName_ = nullptr;
    QLineEdit *txtNewAddress_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

// False, once the user is told so, when the book holds as many entries as it may.
bool RoomForAnother(const AddressBook &book);
