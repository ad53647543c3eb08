// Starting the game: the Run command and RunSiN.
#pragma once

#include "launcher/core/AddressAlias.h"

#include <QList>
#include <QString>

class ModControlHost;
class ShellActions;
struct MainState;
struct Options;

// The Run button: checks, composes, shows (debug) or starts, and may end the program.
void RunCommand(ShellActions &shell, Options &options, ModControlHost *modControl);
// Starts the game with commandLine (composed afresh when empty); no checks.
void RunSiN(ShellActions &shell, Options &options, ModControlHost *modControl, const QString &commandLine);
// The command line from the state; writes the server config when hosting.
QString ComString(MainState &state, const Options &options, ModControlHost *modControl,
    const QList<AddressAlias> &addressBook = {});
