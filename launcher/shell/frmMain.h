// The launcher's main window: its controls, menus, start-up and shutdown.
#pragma once

/*
Object names of the main window's controls (find them with
main->findChild<T*>(u"name"_s); control arrays are "name(index)").

Window
  frmMain            QWidget       the window itself; caption "Tarvex v1.2.3" after start-up
  fraCover           QFrame        cover panel over everything while loading
  List1, List2       QListWidget   hidden, unsorted scratch lists

Map frame (top)
  fraMapName         QGroupBox     "Map" (tooltip "Click to selectet a random map")
  cboMapName         QComboBox     editable map box (fillers keep it sorted: model()->sort(0))
  cmdRenameMap       QPushButton   "&Rename"
  cmdDeleteMap       QPushButton   "&Delete"
  cmdInsertMap       QPushButton   ">"  (map popup)

Tab strip
  tabGameType        QTabWidget    tab 0 "Standard", tab 1 "ReDeMpTiOn"
  tabStandard        QWidget       page of tab 0
  ModControlPage     QWidget       page of tab 1 (QVBoxLayout, no margins); see SetModControlPage

On the "Standard" page
  MPSetings          QGroupBox     "Multiplayer Settings"
  fraServer          QGroupBox     "Sever"
  DedicatedServer    QRadioButton  "Dedicated"
  ListenServer       QRadioButton  "Listen" (default)
  chkPort            QCheckBox     "Port"
  txtPort            QLineEdit     "22450"
  chkPassword        QCheckBox     "Password"
  fraPassword        QFrame        caption-less frame holding the password box
  txtPassword        QLineEdit     masked (Password echo mode)
  lblPassword        QLabel        caption-less label over txtPassword (shown while the box is disabled)
  fraHostname        QGroupBox     "Hostname"
  lblHostMessage     QLabel        "Host A Game As" / "Join A Game At"
  cboHostName        QComboBox     editable host name box
  cmdClearHost       QPushButton   "X"
  cmdAddressBook     QPushButton   "&Open Address Book"
  optHost(0)         QRadioButton  "Host Game" (default)
  optHost(1)         QRadioButton  "Join Game"
  lblMaxPlayers      QLabel        "Max Clients"
  txtMaxPlayers      QLineEdit     "8"
  vsMaxPlayers       QScrollBar    vertical, 2..256, largest at the top
  lblFrag            QLabel        "Frag Limit (0=none)"
  txtFrag            QLineEdit     "0"
  vsFrag             QScrollBar    vertical, 0..32767, largest at the top
  lblTime            QLabel        "Time Limit (0=none)"
  txtTime            QLineEdit     "0"
  vsTime             QScrollBar    vertical, 0..32767, largest at the top
  fraDMFlags         QGroupBox     "Deathmatch Flags"
  chkDMFlag(0)..chkDMFlag(14)  QCheckBox  the 15 flag boxes; dynamic property "Tag" = "yes"/"no"
  chkExtraDMFlag     QCheckBox     caption-less extra-value box
  txtExtraDMFlag     QLineEdit     "0"

Below the tab strip
  chkMPOptions       QCheckBox     "&Multiplayer Game"
  chkCloseOnRun      QCheckBox     "&Close On Run"
  fraAddCommand      QGroupBox     "Additonal Command Line Paramaters "
  lblGameDir         QLabel        "Game dir"
  cboMODName         QComboBox     editable mod box (fillers keep it sorted)
  cboAddidCommand    QComboBox     editable parameters box (unsorted history)
  cmdInsertCommand   QPushButton   ">"  (command menu)
  cmdEditConf        QPushButton   "Edit Config" (NOT "cmdEditConfig"); caption set at start-up
  cmdAbout           QPushButton   "About"
  cmdRun             QPushButton   "Run SiN" / "Run &SiN" / "Host &Game" / "Join &Game"

Menus (QMenu / QAction objects owned by the window)
  mnuRMB                     QMenu    the right-click main menu (ShowRMBMenu)
  mnuRMBOpenGameDir          QAction  "Open '" + mod + "' Directory" (with a mod only)
  mnuRMBOpenBaseDir          QAction  "Open 'base' Directory"
  mnuRMBRefresh              QMenu    "Refresh/Display"
  mnuRefreshMods             QAction  "Mods List"                  (connected by discovery)
  mnuRefreshAllMaps          QAction  "All Maps" (with a mod only) (connected by discovery)
  mnuRefreshBaseMaps         QAction  "Maps in 'base'"             (connected by discovery)
  mnuRefreshModMaps          QAction  "Maps in '" + mod + "'" (with a mod only) (connected by discovery)
  mnuRMBOptions              QAction  "&Options..."
  mnuRMBAddressBook          QAction  "&Address Book..."
  mnuLoadProfile             QAction  "&Load Profile..."   (connected by the integrator)
  mnuSaveProfile             QAction  "&Save Profile..."   (connected by the integrator)
  mnuRMBExit                 QAction  "E&xit"
  mnuRMBExitWithoutSaving    QAction  "&Exit Without Saving"
  mnuRMB_UserCom(0)..mnuRMB_UserCom(20)  QAction  hidden custom-command items, caption "UserCommand"

Function keys F1, F2, F5 and F10 are taken by an application event filter while
this window (not one of its dialogs) is active.
*/

#include <QPoint>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The whole start-up. Returns with the window shown, or with Ended() true.
    void Load();
    // Runs the shutdown once (save, closing log lines), then announces programEnded.
    // Safe before the event loop runs and from inside dialogs.
    void EndProgram();
    // Ends at once: nothing saved, no log lines.
    void ExitWithoutSaving();
    bool InterfaceHidden() const { return interfaceHidden_; }
    bool Ended() const { return ended_; }

    // Start-up steps, also used by profile loading.
    void CheckForSiN();
    void CleanUpAfterLoad();
    void NormalForm();
    void CheckPreviousVersion();

    // Multiplayer modes and the checks made when a box loses the focus.
    void MultiPlayer(bool on);
    void Start_Game(bool host);
    void chkPort_Click();
    void chkPassword_Click();
    void lblPassword_Click();
    void txtMaxPlayers_LostFocus();
    void txtFrag_LostFocus();
    void txtTime_LostFocus();
    void txtPassword_LostFocus();
    void vsMaxPlayers_Change();
    void vsFrag_Change();
    void vsTime_Change();

    // The right-click main menu: PrepareRMBMenu sets captions and visibility,
    // ShowRMBMenu prepares it and opens it at the mouse position.
    void PrepareRMBMenu();
    void ShowRMBMenu();
    QMenu *RMBMenu() const { return mnuRMB_; }
    void OpenGameDirectory();
    void OpenBaseDirectory();
    // F5: busy window while the mods and maps are read again.
    void RefreshLists();

    // The mod control fills the second tab; without one the tab goes.
    void SetModControlPage(QWidget *control);
    void RemoveModControlTab();

signals:
    // Emitted once when the program has ended; main() quits the event loop on it.
    void programEnded(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void optHost_Selected(bool host);
    void chkMPOptions_Click();
    void setBusy(bool busy);
    bool handleFunctionKey(int key);
    void setFlagBoxesEnabled(bool on);
    void runCaption();
    bool opensRMBMenu(QWidget *receiver) const;
    void centreOnScreen();

    bool interfaceHidden_ = false;
    bool ended_ = false;
    bool busy_ = false;
    bool checkingPassword_ = false;

    QFrame *fraCover_ = nullptr;
    QListWidget *List1_ = nullptr;
    QListWidget *List2_ = nullptr;
    QGroupBox *fraMapName_ = nullptr;
    QComboBox *cboMapName_ = nullptr;
    QPushButton *cmdRenameMap_ = nullptr;
    QPushButton *cmdDeleteMap_ = nullptr;
    QPushButton *cmdInsertMap_ = nullptr;
    QTabWidget *tabGameType_ = nullptr;
    QWidget *tabStandard_ = nullptr;
    QWidget *ModControlPage_ = nullptr;
    QGroupBox *MPSetings_ = nullptr;
    QGroupBox *fraServer_ = nullptr;
    QRadioButton *DedicatedServer_ = nullptr;
    QRadioButton *ListenServer_ = nullptr;
    QCheckBox *chkPort_ = nullptr;
    QLineEdit *txtPort_ = nullptr;
    QCheckBox *chkPassword_ = nullptr;
    QFrame *fraPassword_ = nullptr;
    QLineEdit *txtPassword_ = nullptr;
    QLabel *lblPassword_ = nullptr;
    QGroupBox *fraHostname_ = nullptr;
    QLabel *lblHostMessage_ = nullptr;
    QComboBox *cboHostName_ = nullptr;
    QPushButton *cmdClearHost_ = nullptr;
    QPushButton *cmdAddressBook_ = nullptr;
    QRadioButton *optHost_[2] = {nullptr, nullptr};
    QLabel *lblMaxPlayers_ = nullptr;
    QLineEdit *txtMaxPlayers_ = nullptr;
    QScrollBar *vsMaxPlayers_ = nullptr;
    QLabel *lblFrag_ = nullptr;
    QLineEdit *txtFrag_ = nullptr;
    QScrollBar *vsFrag_ = nullptr;
    QLabel *lblTime_ = nullptr;
    QLineEdit *txtTime_ = nullptr;
    QScrollBar *vsTime_ = nullptr;
    QGroupBox *fraDMFlags_ = nullptr;
    QCheckBox *chkDMFlag_[15] = {};
    QCheckBox *chkExtraDMFlag_ = nullptr;
    QLineEdit *txtExtraDMFlag_ = nullptr;
    QCheckBox *chkMPOptions_ = nullptr;
    QCheckBox *chkCloseOnRun_ = nullptr;
    QGroupBox *fraAddCommand_ = nullptr;
    QLabel *lblGameDir_ = nullptr;
    QComboBox *cboMODName_ = nullptr;
    QComboBox *cboAddidCommand_ = nullptr;
    QPushButton *cmdInsertCommand_ = nullptr;
    QPushButton *cmdEditConf_ = nullptr;
    QPushButton *cmdAbout_ = nullptr;
    QPushButton *cmdRun_ = nullptr;

    QMenu *mnuRMB_ = nullptr;
    QMenu *mnuRMBRefresh_ = nullptr;
    QAction *mnuRMBOpenGameDir_ = nullptr;
    QAction *mnuRMBOpenBaseDir_ = nullptr;
    QAction *mnuRefreshMods_ = nullptr;
    QAction *mnuRefreshAllMaps_ = nullptr;
    QAction *mnuRefreshBaseMaps_ = nullptr;
    QAction *mnuRefreshModMaps_ = nullptr;
};

// The one main window; nullptr before it is built and after it is gone.
frmMain *MainForm();
