// Starting the game: the Run command and RunSiN.
#pragma once

#include "launcher/core/AddressAlias.h"
#include "launcher/core/ShellActions.h"

#include <QList>
#include <QString>

class ModControlHost;
struct MainState;
struct Options;

// What a launch asks of the window.
using LaunchShell = ShellParts<StateAccess, ProgramLife, WindowPresence, LaunchSteps, HostLists>;

// The Run button: checks, composes, shows (debug) or starts, and may end the program.
void RunCommand(LaunchShell shell, Options &options, ModControlHost *modControl);
// Starts the game with commandLine (composed afresh when empty); no checks.
void RunSiN(LaunchShell shell, Options &options, ModControlHost *modControl, const QString &commandLine);
// The command line from the state; writes the server config when hosting.
QString ComString(MainState &state, const Options &options, ModControlHost *modControl, const DebugLog &log,
    const QList<AddressAlias> &addressBook = {});
