// The "Find Servers" window: the servers of the local network, those the master
// servers list and the address book's, in one live list with their status;
// sorting, a filter, joining a server and adding it to the address book.
#pragma once

#include "launcher/core/ShellActions.h"
#include "launcher/serverbrowser/ServerFinder.h"

#include <QDialog>
#include <QTimer>
#include <functional>

class AddressBook;
class PlayersPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class ServerFilter;
class ServerListModel;
struct Options;

// What a join from the list asks of the window.
using FinderShell = ShellParts<StateAccess, ProgramLife, WindowPresence, LaunchSteps, HostLists>;

class frmFindServers : public QDialog {
    Q_OBJECT
public:
    frmFindServers(AddressBook &book, FinderShell shell, Options &options, QWidget *parent = nullptr);
    ~frmFindServers() override;

    // Centred over its owner.
    int exec() override;

    // How hard the queries try; takes effect with the next search.
    void setLimits(const FinderLimits &limits) { finder_->setLimits(limits); }
    bool searching() const { return finder_->isRunning(); }
    // The user joined a server from this window.
    bool joined() const { return joined_; }
    // An entry was added to the address book from this window.
    bool bookChanged() const { return bookChanged_; }
    // What the search found so far, in the order found.
    const ServerFinder &finder() const { return *finder_; }

    void cmdJoin_Click();
    void cmdAddToBook_Click();
    void cmdRefresh_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void search();
    void sync();
    void searchEnded();
    void showProgress();
    void showPlayers();
    void enableButtons();
    // The finder's line of the selected row, or -1.
    int selectedLine() const;
    void showMenu(const QPoint &globalPos);

    AddressBook &book_;
    FinderShell shell_;
    Options &options_;
    ServerFinder *finder_ = nullptr;
    ServerListModel *model_ = nullptr;
    ServerFilter *filter_ = nullptr;
    QTimer syncTimer_;
    FinderRequest request_;
    QStringList notes_;

    QLineEdit *txtFilter_ = nullptr;
    QCheckBox *chkHideEmpty_ = nullptr;
    QCheckBox *chkHideFull_ = nullptr;
    QTreeView *lstServers_ = nullptr;
    PlayersPanel *fraPlayers_ = nullptr;
    QLabel *lblProgress_ = nullptr;
    QProgressBar *prgSearch_ = nullptr;
    QLabel *lblSources_ = nullptr;
    QPushButton *cmdJoin_ = nullptr;
    QPushButton *cmdAddToBook_ = nullptr;
    QPushButton *cmdRefresh_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    QMenu *mnuServer_ = nullptr;
    bool joined_ = false;
    bool bookChanged_ = false;
};

// Opens the window modally over parent; true when the user joined a server
// from it. When the book changed, the host box's list takes its aliases afresh.
bool GoFindServers(AddressBook &book, FinderShell shell, Options &options, QWidget *parent);

// The main menu's entry "&Find Servers..." (F6 from anywhere in the window),
// put after the entry after; open runs the window.
QAction *AddFindServersEntry(QMenu *menu, QAction *after, QWidget *window, std::function<void()> open);
