// What the main window does besides showing: the game-folder search, which
// control is on in which mode, the spin bars and the window's design values.
// The window asks it and shows the answer.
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

class MainController {
public:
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
    static bool FindGame(const std::function<bool()> &programEnded);
};
