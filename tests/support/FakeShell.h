// A stand-in for the main window as the rules see it: a state, and a record of
// what the rules asked of the window.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QStringList>
#include <functional>

namespace testsupport {

class FakeShell : public ShellActions {
public:
    MainState current;
    bool ended = false;
    bool hidden = false;
    bool enabled = true;
    int endCalls = 0;
    int runCalls = 0;
    int findGameCalls = 0;
    int stateLoadedCalls = 0;
    int focusPasswordCalls = 0;
    int exitCode = 0;
    // Every busy text shown, an empty one when it went.
    QStringList busyTexts;
    QStringList consoleLogDirs;
    // What the window does on these requests; the defaults only count them.
    std::function<void()> onRun;
    std::function<void()> onStateLoaded;
    std::function<bool(const QString &)> onConsoleLog;
    std::function<void(int &)> onWait;

    MainState state() const override { return current; }
    void applyState(const MainState &s) override { current = s; }
    void endProgram() override
    {
        ++endCalls;
        ended = true;
    }
    bool programEnded() const override { return ended; }
    bool interfaceHidden() const override { return hidden; }
    void runCommand() override
    {
        ++runCalls;
        if (onRun) onRun();
    }
    void findGame() override { ++findGameCalls; }
    void stateLoaded() override
    {
        ++stateLoadedCalls;
        if (onStateLoaded) onStateLoaded();
    }
    void setWindowEnabled(bool on) override { enabled = on; }
    void showBusyText(const QString &text) override { busyTexts.append(text); }
    void setExitCode(int code) override { exitCode = code; }
    void focusPassword() override { ++focusPasswordCalls; }
    bool consoleLog(const QString &gameDir) override
    {
        consoleLogDirs.append(gameDir);
        return onConsoleLog ? onConsoleLog(gameDir) : true;
    }
    void waitToRun(int &launchDelay) override
    {
        if (onWait) onWait(launchDelay);
    }
};

} // namespace testsupport
