// The checks before a launch: contradicting or surprising settings, and a leftover console log.
#pragma once

#include "launcher/core/ShellActions.h"
#include "launcher/launch/LaunchSnapshot.h"

#include <QString>
#include <functional>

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
bool RunPreLaunchChecks(
    LaunchSnapshot &s, Options &options, const PreLaunchActions &actions, const DebugLog &log);

// The names of a launch that reach the game's commands. The game joins its
// arguments into one text and starts a command at each "+"; its configs end a
// command at ";" and at a line end, and quotes hold a value together. None may
// hold a character Windows-1252 lacks: the configs are written in it, and a file
// name that did not decode ("caf\xe9" on a UTF-8 system) would name another map.
enum class GameName {
    Map, // no double quote, control character, "+" or ";", and ValidMapName but for a subfolder's "/"
    Mod, // as a map name, without the subfolder
    JoinAddress, // no blank, "+", ";", double quote or control character ("host:27910" keeps its port)
    ServerName, // in quotes in the server config: free text but a double quote or a control character
    Password, // in quotes in a config: no double quote or control character
};
bool IsSafeGameName(const QString &text, GameName kind);
// "... is not a valid map name!" and its like; the password shown masked.
void TellUnsafeGameName(const QString &text, GameName kind, const DebugLog &log);

// The names the window would launch with, refused with their message, whatever
// the checks option says (they are safety, not checks): the map, the mod, the
// host name (the server's name when hosting, the address, an alias's included,
// when joining), the map cycle list's maps when hosting, and the password
// wherever a config holds it.
bool NamesAreSafe(const MainState &state, const DebugLog &log, const QList<AddressAlias> &addressBook = {});
// The server config's own names, told the same way: a config is never written
// with a value that would end its quotes or its line.
bool ServerConfigNamesAreSafe(const LaunchSnapshot &s, const DebugLog &log);
// A double quote or a control character (a line break): text that would end its
// quotes or its line in a config the game executes.
bool HoldsQuoteOrControl(const QString &text);
// "Not A Valid Password!", the password shown masked.
void TellInvalidPassword(const QString &password, const DebugLog &log);
// The checks of the Run command over the window's state; the window clears the
// map, opens the console-log window or takes the focus to the password box.
using ChecksShell = ShellParts<StateAccess, WindowPresence, LaunchSteps>;
// run: the switches ("/nocheck") and the log.
bool CheckOKRun(ChecksShell shell, Options &options, const RunContext &run);
