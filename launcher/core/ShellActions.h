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

    // Map management: the map box's list as it stands (sorted ignoring case, duplicates
    // kept), one entry taken out of it, its rebuild, and the window held still meanwhile.
    virtual QStringList mapList() const = 0;
    virtual void removeMapEntry(int index) = 0;
    // UpdateAllMaps: rebuilds the list from the selected game folder and "base", keeping the text.
    virtual void refreshMaps() = 0;
    // False disables the main window with the hourglass pointer; true undoes it.
    virtual void setWindowEnabled(bool enabled) = 0;
};
