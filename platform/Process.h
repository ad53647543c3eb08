// Starting programs from an argument list, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The Windows rules for splitting a command-line text into arguments
// (quotes, blanks inside quotes, backslashes before quotes, empty quotes).
QStringList splitWindowsCommandLine(const QString &commandLine);

// Starts program (a name in workingDir, found ignoring case, else on PATH; or a path) with
// the command-line text split by the Windows rules, workingDir as its working
// folder, not waited for. A Windows program ("MZ") runs through the runner
// (setting "Settings"/"Runner" of application runnerApp, default "wine").
bool startProgram(const QString &program, const QString &commandLine, const QString &workingDir,
    const QString &runnerApp = QStringLiteral("Tarvex"));
// The same with the runner given (a name on the search path, or a path), so a runner
// changed in this run's options is used before it is stored.
bool startProgramWithRunner(
    const QString &program, const QString &commandLine, const QString &workingDir, const QString &runner);

// Shell "open" on a document, folder, address or program. Above 32 is success.
// folder (a game path, found ignoring case) is the working folder of what the
// shell starts; empty, or a folder that does not exist, leaves the current one.
int shellOpen(const QString &target, const QString &folder = QString());

// The launcher's own command-line text rebuilt from its arguments (without the
// program): joined by blanks, an argument with a blank written /key:"value",
// or wholly quoted when it has no /key:.
QString commandLineText(const QStringList &argsWithoutProgram);

} // namespace platform
