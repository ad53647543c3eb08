// The launcher's own switches: "/clean" before loading, the others after it,
// and the usual "--help" and "--version" before any window is built.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ModControlHost;
class ShellActions;
struct MainState;
struct Options;

// Before loading: "/clean" removes every stored setting and ends the program.
void PreLoadCommandLine(Options &options, ShellActions &shell);
// After loading: every other switch, in order, on the window's state (shown in
// the window when done, and before the window launches or ends); it may launch
// and may end.
void ProcessCommandLine(MainState &state, Options &options, ShellActions &shell, ModControlHost *modControl);
// Another start's switches (its command-line text), handed to this open window: applied
// as ProcessCommandLine applies a start's, except that the window is never ended by
// them ("/end", a Cancel that would end, stay with the other start: the applying
// stops there), and that a launch they ask for goes by this window's own switches.
void ProcessHandedSwitches(const QString &commandLine, MainState &state, Options &options,
    ShellActions &shell, ModControlHost *modControl);
// For main() before the window exists: "--help" prints the switches, "--version"
// the title and version; both answer true with *exitCode 0. args may hold the
// program as its first entry.
bool HandleConventionalSwitches(const QStringList &args, int *exitCode);
QString UsageText();
