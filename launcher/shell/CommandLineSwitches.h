// The launcher's own switches: "/clean" before loading, the others after it,
// and the usual "--help" and "--version" before any window is built.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QString>
#include <QStringList>
#include <functional>

class ModControlHost;
struct MainState;
struct Options;

// Before loading: "/clean" removes every stored setting and ends the program.
void PreLoadCommandLine(Options &options, ProgramLife &program);
// What the switches ask of the window: its state, its end, a launch, a profile's load.
using SwitchesShell = ShellParts<StateAccess, ProgramLife, LaunchSteps, StartupSteps, WindowPresence>;

// After loading: every other switch, in order, on the window's state (shown in
// the window when done, and before the window launches or ends); it may launch
// and may end.
void ProcessCommandLine(MainState &state, Options &options, SwitchesShell shell, ModControlHost *modControl);
// Another start's switches (its command-line text), handed to this open window: applied
// as ProcessCommandLine applies a start's, except that the window is never ended by
// them ("/end", a Cancel that would end, stay with the other start: the applying
// stops there), and that a launch they ask for goes by this window's own switches.
void ProcessHandedSwitches(const QString &commandLine, MainState &state, Options &options,
    SwitchesShell shell, ModControlHost *modControl);
// For main() before the window exists: "--help" prints the switches, "--version"
// the title and version; both answer true with *exitCode 0. args may hold the
// program as its first entry.
bool HandleConventionalSwitches(const QStringList &args, int *exitCode);
QString UsageText();
