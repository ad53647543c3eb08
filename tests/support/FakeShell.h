// Stand-ins for the main window's parts as the rules see them, one for each part:
// each records what the rules asked of it, and answers from values the test sets
// or through a hook the test gives. FakeShell is all of them at once, for a rule
// that takes several parts.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace testsupport {

// The controls' state, written back as given; the stored password is there (or
// never comes, as the test sets).
class FakeStateAccess : public StateAccess {
public:
    MainState current;
    int applied = 0;
    bool passwordArrives = true;
    int passwordWaits = 0;
    // After each write-back.
    std::function<void()> onApply;

    MainState state() const override { return current; }
    void applyState(const MainState &s) override
    {
        current = s;
        ++applied;
        if (onApply) onApply();
    }
    bool waitForPassword() override
    {
        ++passwordWaits;
        return passwordArrives;
    }
};

// The program's run: an end asked for is remembered, never carried out.
class FakeProgramLife : public ProgramLife {
public:
    bool ended = false;
    // "/go:now": the window is never shown.
    bool hidden = false;
    int endCalls = 0;
    int exitCode = 0;
    // The run's switches and debug log, as the test sets them.
    RunContext context;
    // After each end asked for.
    std::function<void()> onEnd;

    void endProgram() override
    {
        ++endCalls;
        ended = true;
        if (onEnd) onEnd();
    }
    bool programEnded() const override { return ended; }
    bool interfaceHidden() const override { return hidden; }
    void setExitCode(int code) override { exitCode = code; }
    const RunContext &run() const override { return context; }
};

// The window on the screen: whether it takes input, each change of that in
// order, how often it was hidden, its busy texts and where the focus was sent.
class FakeWindowPresence : public WindowPresence {
public:
    bool enabled = true;
    QList<bool> enabledCalls;
    int hideCalls = 0;
    QStringList busyTexts;
    int focusPasswordCalls = 0;
    QList<Focus> broughtForward;
    // After the window was hidden, and after it was brought forward.
    std::function<void()> onHide;
    std::function<void(Focus)> onBringForward;

    void setWindowEnabled(bool on) override
    {
        enabled = on;
        enabledCalls.append(on);
    }
    void hideWindow() override
    {
        ++hideCalls;
        if (onHide) onHide();
    }
    void showBusyText(const QString &text) override { busyTexts.append(text); }
    void focusPassword() override { ++focusPasswordCalls; }
    void bringForward(Focus focus) override
    {
        broughtForward.append(focus);
        if (onBringForward) onBringForward(focus);
    }
};

// The launch steps the window takes; without a hook each is only counted (a
// leftover console log lets the launch go on).
class FakeLaunchSteps : public LaunchSteps {
public:
    int runCalls = 0;
    QStringList consoleLogDirs;
    std::function<void()> onRun;
    std::function<void(int &)> onWait;
    std::function<bool(const QString &)> onConsoleLog;

    void runCommand() override
    {
        ++runCalls;
        if (onRun) onRun();
    }
    void waitToRun(int &launchDelay) override
    {
        if (onWait) onWait(launchDelay);
    }
    bool consoleLog(const QString &gameDir) override
    {
        consoleLogDirs.append(gameDir);
        return onConsoleLog ? onConsoleLog(gameDir) : true;
    }
};

// What a load hands back to the window; the custom commands are the test's own
// (none unless it sets them).
class FakeStartupSteps : public StartupSteps {
public:
    int findGameCalls = 0;
    int stateLoadedCalls = 0;
    CustomCommands *commands = nullptr;
    std::function<void()> onStateLoaded;

    void findGame() override { ++findGameCalls; }
    void stateLoaded() override
    {
        ++stateLoadedCalls;
        if (onStateLoaded) onStateLoaded();
    }
    CustomCommands *customCommands() override { return commands; }
};

// The host box beside the address book: the book's aliases as the test sets them,
// each choice of hosting (true) or joining in order, the refills of the box.
class FakeHostLists : public HostLists {
public:
    QList<AddressAlias> aliases;
    QList<bool> hostChanges;
    int addressComboUpdates = 0;
    std::function<void(bool host)> onHostChanged;
    std::function<void()> onUpdateAddressCombo;

    QList<AddressAlias> addressAliases() const override { return aliases; }
    void hostChanged(bool host) override
    {
        hostChanges.append(host);
        if (onHostChanged) onHostChanged(host);
    }
    void updateAddressCombo() override
    {
        ++addressComboUpdates;
        if (onUpdateAddressCombo) onUpdateAddressCombo();
    }
};

// The map box's list: entries taken out are noted, a rebuild gives what rebuild
// makes (the list stays as it is without one).
class FakeMapBoxList : public MapBoxList {
public:
    QStringList maps;
    QList<int> removed;
    int refreshes = 0;
    // Before each rebuild, and the rebuild itself.
    std::function<void()> onRefresh;
    std::function<QStringList()> rebuild;

    QStringList mapList() const override { return maps; }
    void removeMapEntry(int index) override
    {
        removed.append(index);
        maps.removeAt(index);
    }
    void refreshMaps() override
    {
        ++refreshes;
        if (onRefresh) onRefresh();
        if (rebuild) maps = rebuild();
    }
};

// Every part at once.
class FakeShell : public FakeStateAccess,
                  public FakeProgramLife,
                  public FakeWindowPresence,
                  public FakeLaunchSteps,
                  public FakeStartupSteps,
                  public FakeHostLists,
                  public FakeMapBoxList { };

} // namespace testsupport
