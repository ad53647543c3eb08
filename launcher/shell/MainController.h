// What the main window does besides showing: the start-up sequence, the
// game-folder search, which control is on in which mode, the spin bars and the
// window's design values. The window asks it and shows the answer.
#pragma once

#include "launcher/core/MainState.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

// The window's controls as the enabling rules see them.
struct ModeInputs {
    bool multiplayer = true; // chkMPOptions
    bool host = true; // optHost(0); false: optHost(1)
    bool extraTicked = false; // chkExtraDMFlag
    bool passwordTicked = false; // chkPassword
    bool portTicked = false; // chkPort
    // A flag box whose "Tag" is "no" stays off in every mode.
    std::array<bool, kDMFlagCount> flagAvailable = [] {
        std::array<bool, kDMFlagCount> all {};
        all.fill(true);
        return all;
    }();
};

// One control (by object name) switched on or off. A mode sets the controls it
// names, in order, and leaves the others as they are.
struct ControlEnabled {
    QString control;
    bool on = false;

    friend bool operator==(const ControlEnabled &, const ControlEnabled &) = default;
};
using Enabling = QList<ControlEnabled>;

// What the multiplayer box shows for a mode.
struct ModeView {
    Enabling enabling;
    QString runCaption; // cmdRun
    bool firstTab = false; // the tab strip goes back to "Standard"
};

// The three spin bars beside the number boxes.
enum class SpinBar { MaxPlayers, Frag, Time };

// What moving a spin bar does to its box.
struct SpinChange {
    QString text; // the box's text: the bar's value
    // Hosting a multiplayer game: the box gets the focus (the frame and the box
    // switched on first for the limits); otherwise the bar itself goes off.
    bool focusBox = false;
    bool enableBox = false;
    bool disableBar = false;

    friend bool operator==(const SpinChange &, const SpinChange &) = default;
};

class ModFolderScan;
class RunContext;

// The start-up's steps that belong to the window, in the order Load takes them;
// frmMain does each, tests record them.
class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    virtual bool ended() const = 0;
    virtual void endProgram() = 0;
    // "/go:now": the window is never shown.
    virtual void setInterfaceHidden(bool hidden) = 0;
    virtual void setBusy(bool busy) = 0;
    // "/clean" (may end the program).
    virtual void preLoadSwitches() = 0;
    // The caption with the version, the busy pointer and the cover over the controls.
    virtual void coverWhileLoading() = 0;
    // The "Edit Config" button for the config found (none: the button is off).
    virtual void showEditConfig(const QString &configName) = 0;
    virtual void attachModControl() = 0;
    // The stored settings into the controls, ending with the mod control's LoadData.
    virtual void loadSettings() = 0;
    virtual void loadAddressBook() = 0;
    // The host history, the mods (listed meanwhile by modScan), the profile type,
    // the deathmatch caption; the map list starts reading.
    virtual void fillLists(ModFolderScan &modScan) = 0;
    // The launcher's switches (may launch and may end the program).
    virtual void processSwitches() = 0;
    virtual void cleanUpAfterLoad() = 0;
    // The cover goes (NormalForm).
    virtual void uncover() = 0;
    // The welcome window and the options on a first run.
    virtual void firstStart() = 0;
    // The window at its final size, centred, with the Run button focused.
    virtual void showWindow() = 0;
    // The map box's tooltip, held while loading, once the map list is in.
    virtual void releaseMapToolTip() = 0;
};

class MainController {
public:
    // The whole start-up, in frmMain's load handler. Returns with the window shown,
    // or with the program ended (a hidden run ends after its launch).
    // run: the switches it heeds and the log it writes.
    static void Load(StartupWindow &window, const RunContext &run);

    // "Multiplayer Game" ticked or not (MultiPlayer); joining shows what Start_Game(false) shows.
    static ModeView MultiPlayer(bool on, const ModeInputs &controls);
    // "Host Game" or "Join Game" chosen (Start_Game).
    static ModeView StartGame(bool host, const ModeInputs &controls);

    static SpinChange SpinBarChanged(SpinBar bar, int value, bool host, bool multiplayer);

    // The window's controls as designed, before anything is loaded: MainState's
    // values with "Multiplayer Game" and "Close On Run" ticked.
    static MainState DesignState();

    // Finds the game folder and makes it the current folder: "/path:" from the
    // launcher's command line, then the folder the launcher was started in, then
    // the stored folder, else the folder browser. Asks again until "base" is
    // there. False when the user gave up (Cancel, no folder picked): the
    // program ends. programEnded stops the search once a quit request came.
    static bool FindGame(const RunContext &run, const std::function<bool()> &programEnded);
};
