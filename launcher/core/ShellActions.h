// What the rules ask of the main window, in small parts: each rule takes the parts
// it uses (one by reference, several as a ShellParts), frmMain implements them all
// (ShellActions), tests take the shared doubles of tests/support/FakeShell.h. No
// part has a default: a window or a double that leaves a request out does not build.
#pragma once

#include "launcher/core/AddressAlias.h"
#include "launcher/core/MainState.h"
#include "shared/RunContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <tuple>
#include <type_traits>

struct CustomCommands;

// The main window's controls as they stand now, and the same written back.
class StateAccess {
public:
    virtual ~StateAccess() = default;
    virtual MainState state() const = 0;
    virtual void applyState(const MainState &state) = 0;
    // Before a launch or a profile takes the password: while the keyring has not
    // handed the stored one over yet, waits for it (busy pointer, a time limit);
    // false, after saying so, when it did not come.
    virtual bool waitForPassword() = 0;
};

// The program's run as a whole.
class ProgramLife {
public:
    virtual ~ProgramLife() = default;
    // Ends the program the way every "ends the program" does (the shutdown saves).
    virtual void endProgram() = 0;
    // True once the program was asked to end; the caller stops its remaining steps.
    virtual bool programEnded() const = 0;
    // "/go:now": the window is never shown.
    virtual bool interfaceHidden() const = 0;
    // The exit code the program ends with (a hidden run whose game did not start: 1).
    virtual void setExitCode(int code) = 0;
    // What the run was started with: its own switches and its debug log.
    virtual const RunContext &run() const = 0;
};

// The window on the screen: whether it takes input, is seen, says what it is busy
// with, and where the keyboard focus goes.
class WindowPresence {
public:
    virtual ~WindowPresence() = default;
    // While a launch or a long step runs the window takes no input.
    virtual void setWindowEnabled(bool on) = 0;
    // "Close On Run" with the game started through the runner: the window goes out of
    // sight once the game runs, as the program ends.
    virtual void hideWindow() = 0;
    // What the window is busy with while a launch is followed ("Starting SiN through
    // Wine..."); empty when it is done.
    virtual void showBusyText(const QString &text) = 0;
    // The keyboard focus to the password box (after its check failed).
    virtual void focusPassword() = 0;
    // Joining from the address book: the main window comes forward with the keyboard focus here.
    enum class Focus { HostName, RunButton };
    virtual void bringForward(Focus focus) = 0;
};

// The steps of a launch the window takes.
class LaunchSteps {
public:
    virtual ~LaunchSteps() = default;
    // The Run button, as a click runs it.
    virtual void runCommand() = 0;
    // The count-down of "/go:wait" (launchDelay seconds, counted down in place):
    // runs the launch when it ends, unless cancelled.
    virtual void waitToRun(int &launchDelay) = 0;
    // The console-log window for a leftover log in gameDir; answers whether the launch goes on.
    virtual bool consoleLog(const QString &gameDir) = 0;
};

// What a load of stored settings hands back to the window.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    // Finds the game folder and makes it the current folder (may end the program).
    virtual void findGame() = 0;
    // After a stored state was applied: the checks and captions of a fresh start.
    virtual void stateLoaded() = 0;
    // The window's custom commands, which a load of the stored settings fills too.
    virtual CustomCommands *customCommands() = 0;
};

// The host box beside the address book.
class HostLists {
public:
    virtual ~HostLists() = default;
    // The address book's aliases, which a join replaces by their addresses.
    virtual QList<AddressAlias> addressAliases() const = 0;
    // The user chose hosting or joining elsewhere than on the option buttons (the
    // address book): the mod control hears of it as of a click.
    virtual void hostChanged(bool host) = 0;
    // The options dialog's "Clear Hostname History": the address book's aliases go back
    // into the host box's list after it was emptied (UpdateAddressCombo).
    virtual void updateAddressCombo() = 0;
};

// Map management: the map box's list as it stands (sorted ignoring case, duplicates
// kept), one entry taken out of it, and its rebuild from the selected game folder
// and "base", keeping the text.
class MapBoxList {
public:
    virtual ~MapBoxList() = default;
    virtual QStringList mapList() const = 0;
    virtual void removeMapEntry(int index) = 0;
    virtual void refreshMaps() = 0;
};

// The whole window as the rules see it: what frmMain implements. No rule takes it
// whole; each names its parts.
class ShellActions : public StateAccess,
                     public ProgramLife,
                     public WindowPresence,
                     public LaunchSteps,
                     public StartupSteps,
                     public HostLists,
                     public MapBoxList { };

// One part handed on: it answers as the part it was made from does.
template <class Part> class PartOf;

template <> class PartOf<StateAccess> : public StateAccess {
public:
    explicit PartOf(StateAccess &to)
        : to_(&to)
    {
    }
    MainState state() const override { return to_->state(); }
    void applyState(const MainState &state) override { to_->applyState(state); }
    bool waitForPassword() override { return to_->waitForPassword(); }
    StateAccess &target() const { return *to_; }

private:
    StateAccess *to_;
};

template <> class PartOf<ProgramLife> : public ProgramLife {
public:
    explicit PartOf(ProgramLife &to)
        : to_(&to)
    {
    }
    void endProgram() override { to_->endProgram(); }
    bool programEnded() const override { return to_->programEnded(); }
    bool interfaceHidden() const override { return to_->interfaceHidden(); }
    void setExitCode(int code) override { to_->setExitCode(code); }
    const RunContext &run() const override { return to_->run(); }
    ProgramLife &target() const { return *to_; }

private:
    ProgramLife *to_;
};

template <> class PartOf<WindowPresence> : public WindowPresence {
public:
    explicit PartOf(WindowPresence &to)
        : to_(&to)
    {
    }
    void setWindowEnabled(bool on) override { to_->setWindowEnabled(on); }
    void hideWindow() override { to_->hideWindow(); }
    void showBusyText(const QString &text) override { to_->showBusyText(text); }
    void focusPassword() override { to_->focusPassword(); }
    void bringForward(Focus focus) override { to_->bringForward(focus); }
    WindowPresence &target() const { return *to_; }

private:
    WindowPresence *to_;
};

template <> class PartOf<LaunchSteps> : public LaunchSteps {
public:
    explicit PartOf(LaunchSteps &to)
        : to_(&to)
    {
    }
    void runCommand() override { to_->runCommand(); }
    void waitToRun(int &launchDelay) override { to_->waitToRun(launchDelay); }
    bool consoleLog(const QString &gameDir) override { return to_->consoleLog(gameDir); }
    LaunchSteps &target() const { return *to_; }

private:
    LaunchSteps *to_;
};

template <> class PartOf<StartupSteps> : public StartupSteps {
public:
    explicit PartOf(StartupSteps &to)
        : to_(&to)
    {
    }
    void findGame() override { to_->findGame(); }
    void stateLoaded() override { to_->stateLoaded(); }
    CustomCommands *customCommands() override { return to_->customCommands(); }
    StartupSteps &target() const { return *to_; }

private:
    StartupSteps *to_;
};

template <> class PartOf<HostLists> : public HostLists {
public:
    explicit PartOf(HostLists &to)
        : to_(&to)
    {
    }
    QList<AddressAlias> addressAliases() const override { return to_->addressAliases(); }
    void hostChanged(bool host) override { to_->hostChanged(host); }
    void updateAddressCombo() override { to_->updateAddressCombo(); }
    HostLists &target() const { return *to_; }

private:
    HostLists *to_;
};

template <> class PartOf<MapBoxList> : public MapBoxList {
public:
    explicit PartOf(MapBoxList &to)
        : to_(&to)
    {
    }
    QStringList mapList() const override { return to_->mapList(); }
    void removeMapEntry(int index) override { to_->removeMapEntry(index); }
    void refreshMaps() override { to_->refreshMaps(); }
    MapBoxList &target() const { return *to_; }

private:
    MapBoxList *to_;
};

template <class... Parts> class ShellParts;

template <class T> struct IsShellParts : std::false_type {
};
template <class... Parts> struct IsShellParts<ShellParts<Parts...>> : std::true_type {
};

// Several parts of the window as one value that is each of them: made from one
// object that is all of them (the window, or a test's double made of the shared
// ones), from a wider set, or part by part. It holds references only: what it was
// made from outlives it. A rule that needs more parts than its caller holds does
// not build.
template <class... Parts> class ShellParts : public PartOf<Parts>... {
public:
    // Not explicit: the window is handed on as its parts where a rule asks for them.
    template <class Shell>
    requires(!IsShellParts<std::remove_cv_t<Shell>>::value && (std::is_base_of_v<Parts, Shell> && ...))
        ShellParts(Shell &shell)
        : PartOf<Parts>(static_cast<Parts &>(shell))...
    {
    }
    // A wider set is handed on as a narrower one.
    template <class... Wider>
    ShellParts(const ShellParts<Wider...> &wider)
        : PartOf<Parts>(wider.template part<Parts>())...
    {
    }
    explicit ShellParts(Parts &...parts)
        : PartOf<Parts>(parts)...
    {
    }

    // The object a part was made from.
    template <class Part> Part &part() const { return static_cast<const PartOf<Part> &>(*this).target(); }
};
