// Starting the game: the Run command, RunSiN, the Run button's menu and its wiring.
#include "launcher/launch/RunSiN.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/launch/BusyCursor.h"
#include "launcher/launch/ComString.h"
#include "launcher/launch/LaunchSnapshot.h"
#include "launcher/launch/PreLaunchChecks.h"
#include "launcher/launch/ServerConfig.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/TextFunctions.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

// The program is always the game in the game folder; the line's first word
// names it and is left out of the arguments when it does.
QString argumentsOf(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    if (end < line.size() && line[end] == QLatin1Char('"')) {
        end = line.indexOf(QLatin1Char('"'), end + 1);
        end = end < 0 ? line.size() : end + 1;
    } else {
        while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t'))
            ++end;
    }
    QString first = line.mid(i, end - i);
    first.remove(QLatin1Char('"'));
    first.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (FileNamePart(first).compare(u"SiN.exe"_s, Qt::CaseInsensitive) == 0) return line.mid(end);
    return line;
}

void unknownError(ShellActions &shell)
{
    platform::dialogs().message(u"An Unknown Error Ocoured!\r\n"_s,
        u"An Unknown Error Ocoured Running SiN!"_s, platform::Icon::Error);
    WriteLog(u"#Unknown error running SiN"_s);
    shell.setWindowEnabled(true);
}

bool goNow()
{
    return Like(LauncherCommandLine().toLower(), u"*/go:now*"_s);
}

} // namespace

QString ComString(MainState &state, const Options &options, ModControlHost *modControl,
    const QList<AddressAlias> &addressBook)
{
    WriteLog(u"Setting SiN command line before launch..."_s);
    const LaunchSnapshot s
        = SnapshotOf(state, options, modControl, SnapshotParts::ForCommandLine, addressBook);
    if (!s.join) MakeServerConfig(ServerConfigPath(s.title), s);
    return ComString(s);
}

namespace {

// The line of the window as it stands; a too large extra value reset on the way shows at once.
QString composeFromWindow(ShellActions &shell, const Options &options, ModControlHost *modControl)
{
    MainState state = shell.state();
    const QString line = ComString(state, options, modControl, shell.addressAliases());
    shell.applyState(state);
    return line;
}

} // namespace

void RunSiN(ShellActions &shell, Options &options, ModControlHost *modControl, const QString &commandLine)
{
    if (commandLine.isEmpty()) {
        const MainState current = shell.state();
        if (!CheckModName(TrimSpaces(current.modName)) || !NamesAreSafe(current)) return;
    }
    const QString line = commandLine.isEmpty() ? composeFromWindow(shell, options, modControl) : commandLine;

    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    shell.setWindowEnabled(false);
    BusyCursor busy;

    const MainState state = shell.state();
    if (!CopyAutoexecFromBase(state, options)) {
        unknownError(shell);
        return;
    }
    if (!CommandLineHas(u"/nosin"_s)) {
        MODStartGame(modControl, state.gameDir());
        if (!platform::startProgramWithRunner(
                u"SiN.exe"_s, argumentsOf(line), QDir::currentPath(), options.Runner)) {
            unknownError(shell);
            return;
        }
    }
    WriteLog(u"...SiN launched"_s);

    if (state.closeOnRun) {
        shell.endProgram();
        return;
    }
    const QString own = LauncherCommandLine().toLower();
    if (Like(own, u"*/go:*now*"_s) && Like(own, u"*/end*"_s)) {
        shell.endProgram();
        return;
    }
    shell.setWindowEnabled(true);
}

void RunCommand(ShellActions &shell, Options &options, ModControlHost *modControl)
{
    options.ContinueLaunch = true;
    // A mod folder removed while the window was open is named as the mod box names it;
    // names that would break the game's quoting never reach the line.
    const MainState current = shell.state();
    const bool namesFine = CheckModName(TrimSpaces(current.modName)) && NamesAreSafe(current);
    if (!namesFine || !CheckOKRun(shell, options) || !options.ContinueLaunch) {
        if (shell.interfaceHidden()) shell.endProgram();
        return;
    }

    shell.setWindowEnabled(false);
    {
        BusyCursor busy;
        const QString line = composeFromWindow(shell, options, modControl);
        if (DebugMode && !CommandLineHas(u"/forcerun"_s)) {
            WriteLog(u"Displaying command line ("_s + line + u")"_s);
            const platform::Answer a
                = platform::dialogs().message(line + u"\r\n\r\nCopy Command Line To Clipboard?"_s,
                    u"SiN Command line"_s, platform::Icon::Information, platform::Buttons::YesNo);
            if (a == platform::Answer::Yes) QGuiApplication::clipboard()->setText(line);
        } else {
            WriteLog(u"Launching SiN with command line : "_s + line);
            RunSiN(shell, options, modControl, line);
            if (shell.programEnded()) return;
        }
    }
    if (goNow()) {
        shell.endProgram();
        return;
    }
    shell.setWindowEnabled(true);
}
