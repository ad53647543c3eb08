// The launcher's main window: its controls, menus, start-up and shutdown.
#pragma once

/*
Object names of the main window's controls, laid out in frmMain.ui (tests find
them with findChild<T*>(u"name"_s); control arrays are "name(index)", which
Designer cannot name, so the window names them after setupUi). Rules never do:
they read and write a MainState, which MainStateBinding takes from the controls
and puts back.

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
  mnuRMBOpenGameDir          QAction  "Open '" + mod + "' &Directory" (with a mod only)
  mnuRMBOpenBaseDir          QAction  "Open '&base' Directory"
  mnuRMBRefresh              QMenu    "&Refresh/Display"
  mnuRefreshMods             QAction  "&Mods List"
  mnuRefreshAllMaps          QAction  "&All Maps" (with a mod only)
  mnuRefreshBaseMaps         QAction  "Maps in '&base'"
  mnuRefreshModMaps          QAction  "Maps &in '" + mod + "'" (with a mod only)
  mnuRMBOptions              QAction  "&Options..."
  mnuRMBAddressBook          QAction  "&Address Book..."
  mnuLoadProfile             QAction  "&Load Profile..."
  mnuSaveProfile             QAction  "&Save Profile..."
  mnuRMBExit                 QAction  "E&xit" (shows F10)
  mnuRMBExitWithoutSaving    QAction  "&Exit Without Saving"
  The ">" popup of cmdInsertCommand (InsertCommandMenu) holds the custom items mnuRMB_UserCom(0..20).

Function keys F1, F2, F5 and F10 are the window's own shortcuts (not its dialogs').
The Run button's menu (RunMenu) is mnuRunSiN: mnuRunSiNRun (the button's caption)
and mnuRunSiNViewCommandLine "&View Command Line...".
The editable boxes cboMapName, cboHostName and cboAddidCommand offer their entries
in a popup (PopupCompleter "<box>Completer"); cboMODName offers none.
*/

#include "launcher/addressbook/AddressBook.h"
#include "launcher/commands/CustomCommands.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/shell/MainController.h"
#include "launcher/shell/MainLists.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class BackgroundProfileAssociation;
class ConfigMenus;
class InsertCommandMenu;
class MapListLoader;
class MapPopup;
class ModControlHost;
class QCheckBox;
class QEventLoop;
class QLineEdit;
class QScrollBar;
class QTimer;
class QMouseEvent;
class QMenu;
class QRadioButton;
namespace Ui {
class frmMain;
}

class frmMain : public QWidget, public ShellActions {
    Q_OBJECT
public:
    // run: what the program was started with (its switches and its debug log).
    explicit frmMain(RunContext run = RunContext(), QWidget *parent = nullptr);
    ~frmMain() override;

    // What the rules ask of the window.
    MainState state() const override;
    void applyState(const MainState &state) override;
    void endProgram() override { EndProgram(); }
    bool programEnded() const override { return ended_; }
    bool interfaceHidden() const override { return interfaceHidden_; }
    const RunContext &run() const override { return run_; }
    void runCommand() override;
    void findGame() override { CheckForSiN(); }
    void stateLoaded() override { CleanUpAfterLoad(); }
    void setWindowEnabled(bool on) override { setEnabled(on); }
    void hideWindow() override { hide(); }
    void showBusyText(const QString &text) override;
    void setExitCode(int code) override { exitCode_ = code; }
    void focusPassword() override;
    bool waitForPassword() override;
    bool consoleLog(const QString &gameDir) override;
    void waitToRun(int &launchDelay) override;
    void hostChanged(bool host) override;
    QList<AddressAlias> addressAliases() const override;
    CustomCommands *customCommands() override { return &customCommands_; }
    void updateAddressCombo() override;
    void bringForward(Focus focus) override;
    QStringList mapList() const override;
    void removeMapEntry(int index) override;
    void refreshMaps() override;

    Options &options() { return options_; }
    ModControlHost *modControl() const { return modHost_; }
    // The libraries the mod control is looked for in; tests point it elsewhere
    // before Load.
    void setModControlLibraries(const QStringList &libraries);

    // The whole start-up. Returns with the window shown, or with Ended() true.
    void Load();
    // Its last step: the window shown, centred, at the size it keeps, painted once.
    void ShowMain();
    // Runs the shutdown once (save, closing log lines), then announces programEnded.
    // Safe before the event loop runs and from inside dialogs.
    void EndProgram();
    // Ends at once: nothing saved, no log lines.
    void ExitWithoutSaving();
    // Another start's switches (that start ended after handing them over): applied once
    // the window is shown and free (no dialog open, no launch under way), one start at
    // a time, with the window brought to the front.
    void TakeSwitches(const QString &commandLine);
    bool InterfaceHidden() const { return interfaceHidden_; }
    bool Ended() const { return ended_; }
    // What the program ends with: 0, or what a failed launch set.
    int ExitCode() const { return exitCode_; }

    // Start-up steps, also used by profile loading.
    void CheckForSiN();
    void CleanUpAfterLoad();
    void NormalForm();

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
    // The Menu key and Shift+F10: the focused control's own menu (the Run button,
    // "Edit Config", "About", the ">" buttons), elsewhere the main menu at the control.
    void ShowRMBMenuAtFocus();
    // The Run button's menu at a point of the screen (its right button, the keyboard).
    void ShowRunSiNPopup(const QPoint &globalPos);
    QMenu *RMBMenu() const;
    void OpenGameDirectory();
    void OpenBaseDirectory();
    // F5: busy window while the mods and maps are read again.
    void RefreshLists();

    // The mod control fills the second tab; without one the tab goes and the user is told.
    void AttachModControl();
    // The same with a plug-in's root object already at hand (a library loaded elsewhere).
    void AttachModControl(QObject *pluginInstance, const QString &libraryPath);
    void SetModControlPage(QWidget *control);
    void RemoveModControlTab();
    // The deathmatch caption; blankAfterColon false gives the extra-value controls' form.
    void RefreshDMFlags(bool blankAfterColon = true);
    // The map and mod lists from the game folder, as F5 builds them (start-up
    // reads the map list while the window comes up: MapLoader).
    void UpdateAllMaps();
    MapListLoader *MapLoader() const { return mapLoader_; }
    void FindMOD();

signals:
    // Emitted once when the program has ended; main() quits the event loop on it.
    void finished(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Startup;

    void setupControls();
    void connectHandlers();
    void connectDMFlags();
    void connectDiscovery();
    void connectSubsystems();
    void connectMaps();
    void hostBoxChanged();
    void placeModControl(bool created);
    bool leaveModBox(bool byMouse);
    void refreshModsList();
    void optHost_Selected(bool host);
    void chkMPOptions_Click();
    void setBusy(bool busy);
    bool handleFunctionKey(int key);
    ModeInputs modeInputs() const;
    void showMode(const ModeView &view);
    void spinBarChanged(SpinBar bar, QLineEdit *box, QScrollBar *scroll);
    bool opensRMBMenu(QWidget *receiver) const;
    bool openOwnMenu(QWidget *control, const QPoint &globalPos);
    // Runs the leave rule of the window's box that has the keyboard focus (as
    // moving the focus away would) and gives the box the focus back. False when
    // the rule kept the focus there, refusing the text.
    bool leaveFocusedBox();
    bool rightClick(QWidget *w, QMouseEvent *mouse, bool press);
    void applyHandedSwitches();
    void releaseMapToolTip();
    void passwordRead(const std::optional<QString> &secret);
    void settlePassword();

    const RunContext run_;
    bool interfaceHidden_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    bool busy_ = false;
    bool checkingPassword_ = false;
    // The password box's text while the stored password is on its way (Options::PasswordPending).
    QString pendingPassword_;
    QEventLoop *passwordWait_ = nullptr;

    Options options_;
    ModControlHost *modHost_ = nullptr;
    ConfigMenus *configMenus_ = nullptr;
    InsertCommandMenu *insertMenu_ = nullptr;
    MapPopup *mapPopup_ = nullptr;
    QPointer<QObject> mapBoxEvents_;
    MapListLoader *mapLoader_ = nullptr;
    AddressBook book_;
    CustomCommands customCommands_;
    QStringList modLibraries_;
    std::unique_ptr<BackgroundProfileAssociation> profileAssociation_;
    QStringList handedSwitches_;
    QTimer *handedTimer_ = nullptr;

    // The lists the boxes show (they outlive no box: a list gone leaves its box empty).
    MainLists lists_;
    // The controls and menus of frmMain.ui; the control arrays also by index.
    std::unique_ptr<Ui::frmMain> ui_;
    // The controls by object name, as the mode tables name them.
    QHash<QString, QWidget *> controls_;
    QRadioButton *optHost_[2] = { nullptr, nullptr };
    QCheckBox *chkDMFlag_[15] = {};
};
