// What the rules ask of the main window: implemented by frmMain, doubled in tests.
#pragma once

#include "launcher/core/AddressAlias.h"
#include "launcher/core/MainState.h"

#include <QList>
#include <QString>

struct CustomCommands;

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

    // The user chose hosting or joining elsewhere than on the option buttons (the
    // address book): the mod control hears of it as of a click.
    virtual void hostChanged(bool host) { (void)host; }
    // The window's custom commands, which a load of the stored settings fills too.
    virtual CustomCommands *customCommands() { return nullptr; }
    // The address book's aliases, which a join replaces by their addresses.
    virtual QList<AddressAlias> addressAliases() const { return {}; }
    // While the launch runs the window takes no input.
    virtual void setWindowEnabled(bool on) { (void)on; }

    // "Close On Run" with the game started through the runner: the window goes out of
    // sight once the game runs, as the program ends.
    virtual void hideWindow() { }
    // What the window is busy with while a launch is followed ("Starting SiN through
    // Wine..."); empty when it is done.
    virtual void showBusyText(const QString &text) { (void)text; }
    // The exit code the program ends with (a hidden run whose game did not start: 1).
    virtual void setExitCode(int code) { (void)code; }
    // The keyboard focus to the password box (after its check failed).
    virtual void focusPassword() { }
    // Before a launch or a profile takes the password: while the keyring has not
    // handed the stored one over yet, waits for it (busy pointer, a time limit);
    // false, after saying so, when it did not come.
    virtual bool waitForPassword() { return true; }
    // The console-log window for a leftover log in gameDir; answers whether the launch goes on.
    virtual bool consoleLog(const QString &gameDir)
    {
        (void)gameDir;
        return true;
    }
    // The count-down of "/go:wait" (launchDelay seconds, counted down in place):
    // runs the launch when it ends, unless cancelled.
    virtual void waitToRun(int &launchDelay) { (void)launchDelay; }

    // The options dialog's "Clear Hostname History": the address book's aliases go back
    // into the host box's list after it was emptied (UpdateAddressCombo).
    virtual void updateAddressCombo() { }

    // Joining from the address book: the main window comes forward with the keyboard focus here.
    enum class Focus { HostName, RunButton };
    virtual void bringForward(Focus focus) { (void)focus; }

    // Map management: the map box's list as it stands (sorted ignoring case, duplicates
    // kept), one entry taken out of it, and its rebuild from the selected game folder
    // and "base", keeping the text.
    virtual QStringList mapList() const { return {}; }
    virtual void removeMapEntry(int index) { (void)index; }
    virtual void refreshMaps() { }
};
