// What the rules ask of the main window: implemented by frmMain, doubled in tests.
#pragma once

#include "launcher/core/MainState.h"

class ShellActions {
public:
    virtual ~ShellActions() = default;

    // The main window's controls as they stand now, and the same written back.
    virtual MainState state() const = 0;
    virtual void applyState(const MainState &state) = 0;

    // Ends the program the way every "ends the program" does (the shutdown saves).
    virtual void endProgram() = 0;
    // True once the program was asked to end; the caller stops its remaining steps.
    virtual bool programEnded() const = 0;
    // "/go:now": the window is never shown.
    virtual bool interfaceHidden() const = 0;
    // The Run button, as a click runs it.
    virtual void runCommand() = 0;
    // Finds the game folder and makes it the current folder (may end the program).
    virtual void findGame() = 0;
    // After a stored state was applied: the checks and captions of a fresh start.
    virtual void stateLoaded() = 0;
    // The host or join option changed without a click (a switch): the mod control hears of it.
    virtual void hostChanged(bool host) = 0;

    // Joining from the address book: the main window comes forward with the keyboard focus here.
    enum class Focus { HostName, RunButton };
    virtual void bringForward(Focus focus) = 0;
};
