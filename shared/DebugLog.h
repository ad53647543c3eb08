// The debug log and the test for the launcher's own switches.
#pragma once

#include <QString>

// Set once at start-up from "/debug"; the add-in never sets it.
extern bool DebugMode;

// The launcher's own command-line text (without the program), set once by main().
void SetLauncherCommandLine(const QString &text);
const QString &LauncherCommandLine();

// Appends text + CR LF to the debug log when DebugMode is on; a line that cannot
// be written is dropped.
void WriteLog(const QString &text);
// True when the lower-cased command line matches "*" + lower-cased switch + "*".
bool CommandLineHas(const QString &switchText);
// Where the debug log lives ($XDG_STATE_HOME/Tarvex/Tarvex.log on Linux).
QString DebugLogPath();
