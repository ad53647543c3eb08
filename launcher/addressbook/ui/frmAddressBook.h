// The address book window: the aliases in book order, each with its server's
// live status, the address and players of the one selected, add, remove, edit,
// refresh, and joining a server by a double click.
#pragma once

#include "launcher/core/ShellActions.h"
#include "launcher/serverstatus/ServerStatus.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>

class AddressBook;
class PlayersPanel;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class StatusBatch;
struct Options;

// What a join from the list asks of the window.
using BookShell = ShellParts<StateAccess, ProgramLife, WindowPresence, LaunchSteps, HostLists>;

class frmAddressBook : public QDialog {
    Q_OBJECT
public:
    frmAddressBook(AddressBook &book, BookShell shell, Options &options, QWidget *parent = nullptr);

    // Centred on the screen at its fixed size.
    int exec() override;

    // How hard each status query tries; takes effect with the next query.
    void setStatusLimits(const StatusLimits &limits);
    // A batch of status queries is out.
    bool queryingStatus() const;
    // What "Find &Servers..." opens (over this window): true when the user joined
    // a server there. Without it the button is not shown.
    using FindServers = std::function<bool(QWidget *over)>;
    void setFindServers(FindServers findServers);

    void lstName_Click();
    void lstName_DblClick();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdEdit_Click();
    void cmdRefresh_Click();
    void cmdFindServers_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fillList();
    void enableEntryButtons();
    // Queries every address in the book that has no status yet; a batch
    // already asking for all of them is left to run.
    void queryMissing();
    void statusArrived(const QString &address, const ServerStatus &status);
    void showStatusOf(QListWidgetItem *item, const QString &address);
    void showPlayers();
    void queriesEnded();

    AddressBook &book_;
    BookShell shell_;
    Options &options_;
    QListWidget *lstName_ = nullptr;
    QLabel *lblAddress_ = nullptr;
    QLineEdit *txtAddress_ = nullptr;
    PlayersPanel *fraPlayers_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdRemove_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdRefresh_ = nullptr;
    QPushButton *cmdFindServers_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    FindServers findServers_;

    StatusBatch *batch_ = nullptr;
    // By the address as the book holds it: two aliases of one server share one query.
    QHash<QString, ServerStatus> status_;
    // What the running batch asks for.
    QStringList asked_;
};

// The main window's "&Open Address Book" and "&Address Book...": the book
// modally, then the host box list refreshed (aliases taken out, then listed again).
// findServers is what the book's "Find &Servers..." opens.
void GoAddressBook(AddressBook &book, BookShell shell, Options &options, QWidget *parent,
    frmAddressBook::FindServers findServers = {});
