// The address book window: the aliases in book order, the address of the one
// selected, add, remove, edit, and joining a server by a double click.
#pragma once

#include <QDialog>

class AddressBook;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ShellActions;
struct Options;

class frmAddressBook : public QDialog {
    Q_OBJECT
public:
    frmAddressBook(AddressBook &book, ShellActions &shell, Options &options, QWidget *parent = nullptr);

    // Centred on the screen at its fixed size.
    int exec() override;

    void lstName_Click();
    void lstName_DblClick();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdEdit_Click();
    void cmdClose_Click();

private:
    void fillList();
    void enableEntryButtons();

    AddressBook &book_;
    ShellActions &shell_;
    Options &options_;
    QListWidget *lstName_ = nullptr;
    QLabel *lblAddress_ = nullptr;
    QLineEdit *txtAddress_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdRemove_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
};

// The main window's "&Open Address Book" and "&Address Book...": the book
// modally, then the host box list refreshed (aliases taken out, then listed again).
void GoAddressBook(AddressBook &book, ShellActions &shell, Options &options, QWidget *parent);
