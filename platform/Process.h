// Starting programs from an argument list, never through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace platform {

// The Windows rules for splitting a command-line text into arguments
// (quotes, blanks inside quotes, backslashes before quotes, empty quotes).
QStringList splitWindowsCommandLine(const QString &commandLine);

// A command line as Windows reads its program: the first word (from a leading double
// quote to the next one, else up to the first blank or tab) without its quotes, and
// the rest of the line after it, untouched.
struct ProgramWord {
    QString program;
    QString arguments;
};
ProgramWord splitProgramWord(const QString &commandLine);

// The file that program names: a name in workingDir (found ignoring case) or, when
// searchPath and it is a bare name not there, on PATH; a path is taken against
// workingDir (ignoring case). Empty when it names no file.
QString findProgram(const QString &program, const QString &workingDir, bool searchPath = true);
// A Windows program starts with "MZ" and needs the runner.
bool isWindowsProgram(const QString &path);
// The runner's executable: a name on the search path, or a path. Empty when it is not installed.
QString findRunner(const QString &runner);

// What became of a start.
struct StartResult {
    enum class Outcome {
        Started,
        NotFound, // no such program
        RunnerMissing, // a Windows program, and the runner is not installed
        NotStarted, // the program or the runner could not be run
        EndedWithError, // the runner ended with an error before the game ran
    };
    // How the follow of a runner ended.
    enum class Follow {
        NotFollowed,
        GameRunning, // a process of the runner holds a file of the game's folders open
        RunnerEnded, // the runner ended by itself (Outcome tells how)
        StillStarting, // the bound passed with the runner still at work
    };
    Outcome outcome = Outcome::NotFound;
    Follow follow = Follow::NotFollowed;
    int exitCode = 0; // EndedWithError: its exit code, -1 when it crashed
    QString errorOutput; // EndedWithError: the last lines it wrote to its error output
    QString output; // EndedWithError: the last lines it wrote to its standard output
    QString gameFile; // GameRunning: the file seen, relative to the working folder ("base/pak0.sin")
    explicit operator bool() const { return outcome == Outcome::Started; }
};

// Starts program (as findProgram finds it) with the command-line text split by the
// Windows rules, workingDir as its working folder, not waited for. A Windows program
// ("MZ") runs through the runner (setting "Settings"/"Runner" of application
// runnerApp, default "wine").
bool startProgram(const QString &program, const QString &commandLine, const QString &workingDir,
    const QString &runnerApp = QStringLiteral("Tarvex"));
// The same with the runner given (a name on the search path, or a path), so a runner
// changed in this run's options is used before it is stored. With followMs, the
// runner is followed (window events go on meanwhile) until the game runs (on Linux:
// one of the runner's processes holds open a file in a folder of workingDir, as the
// game does with its archives), until it ends, or for followMs at most. One that ends
// with an error by then (Wine without its 32-bit part, a Wine folder it could not
// prepare) is EndedWithError with the end of both its outputs. A runner still
// running then is left running, also past our own end.
StartResult startProgramWithRunner(const QString &program, const QString &commandLine,
    const QString &workingDir, const QString &runner, int followMs = 0);

// Shell "open" on a document, folder, address or program. Above 32 is success.
// folder (a game path, found ignoring case) is the working folder of what the
// shell starts; empty, or a folder that does not exist, leaves the current one.
int shellOpen(const QString &target, const QString &folder = QString());

// Shows folder in the desktop's file manager, not waited for. On Linux through
// xdg-open, which is followed for a few seconds: done(false, why) when it found no
// program that shows folders or failed otherwise, done(true, {}) once it showed the
// folder or is still at it (a file manager that stays in front). Without xdg-open,
// done(false, why) at once. done runs on this thread, and only while context lives.
void showFolder(
    const QString &folder, QObject *context, const std::function<void(bool shown, const QString &why)> &done);

// The launcher's own command-line text rebuilt from its arguments (without the
// program): joined by blanks, an argument with a blank written /key:"value",
// or wholly quoted when it has no /key:.
QString commandLineText(const QStringList &argsWithoutProgram);

} // namespace platform
