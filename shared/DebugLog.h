// The debug log and the test for the launcher's own switches.
#pragma once

#include <QDateTime>
#include <QLocale>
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
// A moment as the debug log's start and closing lines show it: the regional
// short date and long time of locale (the system's by default), e.g.
// "2/1/24 10:05:03 PM" in the United States, "01.02.24 22:05:03" in Germany.
QString LogDateTime(const QDateTime &moment, const QLocale &locale);
QString LogDateTime(const QDateTime &moment = QDateTime::currentDateTime());
// Where the debug log lives ($XDG_STATE_HOME/Tarvex/Tarvex.log on Linux).
QString DebugLogPath();
