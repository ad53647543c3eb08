// The checks before a launch: contradicting or surprising settings, and a leftover console log.
#pragma once

#include "launcher/launch/LaunchSnapshot.h"

#include <QString>
#include <functional>

class ShellActions;
struct Options;

// The decisions, each over the snapshot alone.
bool HasDemoMap(const LaunchSnapshot &s); // "+demomap" among the extra parameters
bool DemoWithMap(const LaunchSnapshot &s); // a demo asked for and a map chosen
bool JoinWithDemo(const LaunchSnapshot &s); // joining while a demo is asked for
bool ConsoleLogOn(const LaunchSnapshot &s); // the extra parameters turn the game's log on
bool NoMapForServer(const LaunchSnapshot &s); // hosting a multiplayer game without a map
enum class PasswordProblem { None, Empty, Invalid };
PasswordProblem CheckPassword(const LaunchSnapshot &s);

// What the checks may do to the window.
struct PreLaunchActions {
    std::function<void()> clearMap;
    // Opens the console-log window for the game folder; answers whether the launch goes on.
    std::function<bool(const QString &gameDir)> consoleLog;
    std::function<void()> focusPassword;
};

// The checks over the snapshot (the option and "/nocheck" are the caller's):
// asks through the dialogs seam and answers whether the launch may go on.
bool RunPreLaunchChecks(LaunchSnapshot &s, Options &options, const PreLaunchActions &actions);

// A map or host name that would break out of its quotes in the server config or
// the game's command line ("my \"big\" map", "srv\" +exec evil.cfg \"x") is refused
// with its message, whatever the checks option says, and so is such a password
// when "Password" is ticked. A packaged map keeps its subfolder ("ctf/castle"); a
// host keeps its port ("host:27910").
bool NamesAreSafe(const MainState &state);
// A double quote or a control character (a line break): text that would end its
// quotes or its line in a config the game executes.
bool HoldsQuoteOrControl(const QString &text);
// "Not A Valid Password!", the password shown masked.
void TellInvalidPassword(const QString &password);
// The checks of the Run command over the window's state; the window clears the
// map, opens the console-log window or takes the focus to the password box.
bool CheckOKRun(ShellActions &shell, Options &options);
