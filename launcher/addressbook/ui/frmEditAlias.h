// The edit dialog of the address book: one entry's alias and address, taken as typed.
#pragma once

#include <QDialog>

class AddressBook;
class QLineEdit;
class QPushButton;

class frmEditAlias : public QDialog {
    Q_OBJECT
public:
    frmEditAlias(AddressBook &book, int index, QWidget *parent = nullptr);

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
    QLineEdit *txtNewName_ = nullptr;
    QLineEdit *txtNewAddress_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};
