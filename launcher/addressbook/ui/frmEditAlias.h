// The edit dialog of the address book: one entry's alias and address, taken as typed.
#pragma once

#include "shared/DebugLog.h"

#include <QDialog>

class AddressBook;
class QLineEdit;
class QPushButton;

class frmEditAlias : public QDialog {
    Q_OBJECT
public:
    // log: the run's debug log.
    frmEditAlias(AddressBook &book, int index, DebugLog log, QWidget *parent = nullptr);

    int exec() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    // The Escape key: the same as "&Cancel".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AddressBook &book_;
    int index_;
    const DebugLog log_;
    QLineEdit *txtNewName_ = nullptr;
    QLineEdit *txtNewAddress_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};
