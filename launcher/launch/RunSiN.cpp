// Starting the game: the Run command, RunSiN, the Run button's menu and its wiring.
#include "launcher/launch/RunSiN.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/launch/ComString.h"
#include "launcher/launch/LaunchFiles.h"
#include "launcher/launch/LaunchSnapshot.h"
#include "launcher/launch/PreLaunchChecks.h"
#include "launcher/launch/ServerConfig.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/RunContext.h"
#include "shared/TextFunctions.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kGameProgram = u"SiN.exe"_s;
// How long the runner is followed at most: Wine preparing a fresh folder takes tens of
// seconds before the game starts; a runner still at work then is taken as starting it.
constexpr int kRunnerFollowSeconds = 60;

// The file the line's first word starts: "SiN.exe" is the game of the game folder
// (never one on the search path); any other name is found in the game folder or on
// the search path; a path is taken as it stands.
QString programPath(const QString &word)
{
    const bool game = word.compare(kGameProgram, Qt::CaseInsensitive) == 0;
    return platform::findProgram(word, QDir::currentPath(), !game);
}

bool isWineName(const QString &runner)
{
    return runner.trimmed().isEmpty() || QFileInfo(runner.trimmed()).fileName().startsWith(u"wine"_s);
}

void tellUnknownError(const DebugLog &log)
{
    platform::dialogs().message(u"An Unknown Error Ocoured!\r\n"_s,
        u"An Unknown Error Ocoured Running SiN!"_s, platform::Icon::Error);
    log.write(u"#Unknown error running SiN"_s);
}

void unknownError(WindowPresence &shell, const DebugLog &log)
{
    tellUnknownError(log);
    shell.setWindowEnabled(true);
}

// True, after telling the user, when the line's program is a Windows program and the
// runner that starts it is not installed.
bool runnerMissing(const QString &word, const Options &options, const DebugLog &log)
{
    const QString path = programPath(word);
    if (path.isEmpty() || !platform::isWindowsProgram(path)
        || !platform::findRunner(options.Runner).isEmpty())
        return false;
    const QString runner = options.Runner.trimmed();
    log.write(u"#runner not installed: "_s + runner);
    const QString name = QFileInfo(path).fileName();
    QString text = name;
    if (runner.isEmpty())
        text += u" is a Windows program, and no program to start Windows programs is set."_s;
    else
        text += u" is a Windows program, started through \""_s + runner + u"\", which is not installed."_s;
    if (isWineName(runner))
        text
            += u"\r\n\r\nTo install Wine on Debian:\r\n"
               u"sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install wine wine32:i386"_s;
    text += u"\r\n\r\nAnother program can be named in the options "
            u"(\"Program that starts Windows programs such as SiN.exe\")."_s;
    platform::dialogs().message(text, u"Cannot Start "_s + app::kGame, platform::Icon::Error);
    return true;
}

// The runner's name as the busy text gives it: "Wine" for Wine, else its file name.
QString runnerName(const QString &runner)
{
    return isWineName(runner) ? u"Wine"_s : QFileInfo(runner.trimmed()).fileName();
}

// A message in the debug log, its first line marked as a failure, each further line a detail.
void logMessage(const QString &text, const DebugLog &log)
{
    const QStringList lines = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i)
        log.write((i == 0 ? u"#"_s : u"\t"_s) + lines.at(i));
}

void runnerFailed(
    const platform::StartResult &result, const QString &path, const Options &options, const DebugLog &log)
{
    const QString runner = options.Runner.trimmed();
    log.write(u"#"_s + runner + u" ended with an error starting SiN"_s);
    const QString name = QFileInfo(path).fileName();
    QString text = u"\""_s + runner + u"\""_s;
    if (result.exitCode < 0)
        text += u" crashed right after starting "_s + name + u"."_s;
    else
        text += u" ended with an error (exit code "_s + QString::number(result.exitCode)
            + u") right after starting "_s + name + u"."_s;
    // Wine writes some of its errors to its standard output: both are shown.
    if (result.errorOutput.isEmpty() && result.output.isEmpty()) text += u"\r\nIt wrote no output."_s;
    if (!result.errorOutput.isEmpty())
        text += u" Its last lines of error output:\r\n\r\n"_s + result.errorOutput;
    if (!result.output.isEmpty())
        text += (result.errorOutput.isEmpty() ? u" "_s : u"\r\n\r\n"_s)
            + u"Its last lines of standard output:\r\n\r\n"_s + result.output;
    logMessage(text, log);
    platform::dialogs().message(text, app::kGame + u" Did Not Start"_s, platform::Icon::Error);
}

// What the follow of the runner found, for the debug log.
void logFollow(const platform::StartResult &result, const QString &runner, const DebugLog &log)
{
    using Follow = platform::StartResult::Follow;
    switch (result.follow) {
    case Follow::GameRunning:
        log.write(u"\t"_s + app::kGame + u" is running (it holds "_s + result.gameFile + u" open)"_s);
        break;
    case Follow::StillStarting:
        log.write(u"\t"_s + runner + u" still at work after "_s + QString::number(kRunnerFollowSeconds)
            + u" seconds: taken as starting "_s + app::kGame);
        break;
    case Follow::RunnerEnded:
        if (result) log.write(u"\t"_s + runner + u" ended without an error"_s);
        break;
    case Follow::NotFollowed:
        break;
    }
}

bool goNow(const RunContext &run)
{
    return Like(run.commandLine().toLower(), u"*/go:now*"_s);
}

} // namespace

QString ComString(MainState &state, const Options &options, ModControlHost *modControl, const DebugLog &log,
    const QList<AddressAlias> &addressBook)
{
    log.write(u"Setting SiN command line before launch..."_s);
    const LaunchSnapshot s
        = SnapshotOf(state, options, modControl, SnapshotParts::ForCommandLine, addressBook);
    if (!s.join) MakeServerConfig(ServerConfigPath(s.title), s, log);
    if (s.join && s.multiplayer && s.usePassword)
        MakeJoinConfig(JoinConfigPath(s.title), s, log);
    else
        // A password no longer wanted does not stay on disk.
        RemoveJoinConfig(JoinConfigPath(s.title), log);
    return ComString(s);
}

namespace {

// The line of the window as it stands; a too large extra value reset on the way shows at once.
QString composeFromWindow(ShellParts<StateAccess, HostLists> shell, const Options &options,
    ModControlHost *modControl, const DebugLog &log)
{
    MainState state = shell.state();
    const QString line = ComString(state, options, modControl, log, shell.addressAliases());
    shell.applyState(state);
    return line;
}

} // namespace

void RunSiN(LaunchShell shell, Options &options, ModControlHost *modControl, const QString &commandLine)
{
    const RunContext &run = shell.run();
    const DebugLog &log = run.log();
    if (commandLine.isEmpty()) {
        // The names are checked with the password the keyring hands over, not the box before it came.
        if (shell.state().usePassword && !shell.waitForPassword()) return;
        const MainState current = shell.state();
        if (!CheckModName(TrimSpaces(current.modName)) || !NamesAreSafe(current, log, shell.addressAliases()))
            return;
        // A link planted in the game folder must not aim the config at another file.
        if (!LaunchFilesWritable(current, log)) return;
    }
    const bool startGame = !run.has(u"/nosin"_s);
    // A runner that is not installed is told before anything is composed or written.
    const QString word
        = commandLine.isEmpty() ? kGameProgram : platform::splitProgramWord(commandLine).program;
    if (startGame && runnerMissing(word, options, log)) {
        if (shell.interfaceHidden()) shell.setExitCode(1);
        return;
    }
    const QString line
        = commandLine.isEmpty() ? composeFromWindow(shell, options, modControl, log) : commandLine;

    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // A quit request handled just now ends the program, not the launch.
    if (shell.programEnded()) return;
    shell.setWindowEnabled(false);
    BusyPointer busy;

    const MainState state = shell.state();
    if (!CopyAutoexecFromBase(state, options, log)) {
        unknownError(shell, log);
        return;
    }
    bool throughRunner = false;
    if (startGame) {
        MODStartGame(modControl, state.gameDir());
        // The user may have typed another program first: the line runs as it stands.
        const platform::ProgramWord parts = platform::splitProgramWord(line);
        const QString path = programPath(parts.program);
        throughRunner = !path.isEmpty() && platform::isWindowsProgram(path);
        // The runner is followed until the game runs: a fresh Wine folder takes its time,
        // and a failure meanwhile comes back to the window that can put it right.
        const QString busyText
            = u"Starting "_s + app::kGame + u" through "_s + runnerName(options.Runner) + u"..."_s;
        if (throughRunner) {
            log.write(u"\t"_s + busyText);
            shell.showBusyText(busyText);
        }
        const platform::StartResult started = path.isEmpty()
            ? platform::StartResult()
            : platform::startProgramWithRunner(
                path, parts.arguments, QDir::currentPath(), options.Runner, kRunnerFollowSeconds * 1000);
        if (throughRunner) shell.showBusyText(QString());
        if (shell.programEnded()) return;
        logFollow(started, options.Runner.trimmed(), log);
        if (!started) {
            if (started.outcome == platform::StartResult::Outcome::EndedWithError)
                runnerFailed(started, path, options, log);
            else
                tellUnknownError(log);
            // A run without a window ends after this; it tells that the game did not start.
            if (shell.interfaceHidden()) shell.setExitCode(1);
            shell.setWindowEnabled(true);
            return;
        }
    }
    log.write(u"...SiN launched"_s);

    if (state.closeOnRun) {
        // Out of sight at once: the shutdown that follows saves before the window goes.
        if (throughRunner) shell.hideWindow();
        shell.endProgram();
        return;
    }
    const QString own = run.commandLine().toLower();
    if (Like(own, u"*/go:*now*"_s) && Like(own, u"*/end*"_s)) {
        shell.endProgram();
        return;
    }
    shell.setWindowEnabled(true);
}

void RunCommand(LaunchShell shell, Options &options, ModControlHost *modControl)
{
    const RunContext &run = shell.run();
    const DebugLog &log = run.log();
    options.ContinueLaunch = true;
    // A mod folder removed while the window was open is named as the mod box names it;
    // names that would break the game's quoting never reach the line.
    // The names and the checks see the password the keyring hands over, not the box before it came.
    bool fine = !shell.state().usePassword || shell.waitForPassword();
    const MainState current = shell.state();
    fine = fine && CheckModName(TrimSpaces(current.modName))
        && NamesAreSafe(current, log, shell.addressAliases()) && LaunchFilesWritable(current, log);
    // Only a launch that starts the game needs the runner; it is told before the checks ask anything.
    const bool display = run.debugMode() && !run.has(u"/forcerun"_s);
    if (fine && !display && !run.has(u"/nosin"_s) && runnerMissing(kGameProgram, options, log)) {
        fine = false;
        if (shell.interfaceHidden()) shell.setExitCode(1);
    }
    if (!fine || !CheckOKRun(shell, options, run) || !options.ContinueLaunch) {
        if (shell.interfaceHidden()) shell.endProgram();
        return;
    }
    // A quit request answered while a check's window was open ends the program, not the launch.
    if (shell.programEnded()) return;

    shell.setWindowEnabled(false);
    {
        BusyPointer busy;
        const QString line = composeFromWindow(shell, options, modControl, log);
        if (display) {
            log.write(u"Displaying command line ("_s + line + u")"_s);
            const platform::Answer a
                = platform::dialogs().message(line + u"\r\n\r\nCopy Command Line To Clipboard?"_s,
                    u"SiN Command line"_s, platform::Icon::Information, platform::Buttons::YesNo);
            if (a == platform::Answer::Yes) QGuiApplication::clipboard()->setText(line);
        } else {
            log.write(u"Launching SiN with command line : "_s + line);
            RunSiN(shell, options, modControl, line);
            if (shell.programEnded()) return;
        }
    }
    if (goNow(run)) {
        shell.endProgram();
        return;
    }
    shell.setWindowEnabled(true);
}
