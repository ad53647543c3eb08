// The launcher's own switches: "/clean" before loading, the others after it,
// and the usual "--help" and "--version" before any window is built.
#include "launcher/shell/CommandLineSwitches.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/launch/ComString.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/launch/MapToUse.h"
#include "launcher/launch/ServerConfig.h"
#include "launcher/settings/ProfileFile.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"
#include "shared/NumberText.h"
#include "shared/RunContext.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Turns the launcher's slash switches into changes of MainState and Options, and answers the
// conventional dashed ones on standard output. PreLoadCommandLine acts on "/clean" alone;
// ProcessCommandLine works afterwards in a fixed order, so a later switch can override what an
// earlier one set, and "/go:" comes last so that a launch sees the rest. Its helpers share a Run
// holding references to the caller's objects. Changes gather in the state until applyState hands
// them to the shell. Where a step may end the program, the rest is skipped once it has.
const QString kCrLf = u"\r\n"_s;
const QString kTab = u"\t"_s;
// LaunchDelay is a 16-bit count.
constexpr double kLongestWait = 32767;

// The value after a switch, from the lower-cased command line.
QString switchValue(const RunContext &switches, const QString &key)
{
    return ValueAfterKey(key, switches.commandLine().toLower(), true);
}

// The value as it was given (the switch found ignoring case), for a path that is
// found as it stands before its folders are matched ignoring case.
QString switchValueAsGiven(const RunContext &switches, const QString &key)
{
    return ValueAfterKey(key, switches.commandLine(), true);
}

// The command line as the "/go:" tests read it: "/go:wait 10" given as one argument
// arrives as /go:"wait 10" and reads as the two arguments do.
QString goLine(const RunContext &switches)
{
    QString line = switches.commandLine().toLower();
    const QString quoted = u"/go:\""_s;
    const qsizetype at = line.indexOf(quoted);
    if (at < 0) return line;
    const qsizetype closing = line.indexOf(QLatin1Char('"'), at + quoted.size());
    if (closing >= 0) line.remove(closing, 1);
    line.remove(at + quoted.size() - 1, 1);
    return line;
}

// What the switches work on: the switches themselves, the window's state (shown
// before the window is asked to act), the options and the window.
struct Run {
    const RunContext &switches;
    MainState &state;
    Options &options;
    SwitchesShell shell;
    ModControlHost *modControl;
    // Set while another start's switches are applied in this open window: what would
    // end the program only stops their applying, "/end" stays with the start that
    // gave it, and launches go by the window's own switches (the shell's run).
    bool handed = false;
    bool stopped = false;

    bool has(const QString &switchText) const { return switches.has(switchText); }
    void log(const QString &text) const { switches.log().write(text); }
    QString value(const QString &key) const { return switchValue(switches, key); }

    bool ended() const { return stopped || shell.programEnded(); }
    // closing: the debug-log line of a path that ends the program, written only when it does.
    void endProgram(const QString &closing = QString())
    {
        shell.applyState(state);
        if (handed) {
            stopped = true;
            return;
        }
        if (!closing.isEmpty()) log(closing);
        shell.endProgram();
    }
    void runCommand()
    {
        shell.applyState(state);
        shell.runCommand();
        state = shell.state();
    }
    void waitToRun()
    {
        shell.applyState(state);
        shell.waitToRun(options.LaunchDelay);
        state = shell.state();
    }
    bool endsAfterLaunch() const
    {
        if (!has(u"/end"_s)) return false;
        if (handed) log(kTab + u"/end belongs to the start that handed its switches over"_s);
        return !handed;
    }
};

void useProfile(Run &run)
{
    run.log(kTab + u"/use: used..."_s);
    QString value = run.value(u"/use:"_s);
    // Only a file will do: a folder or a pattern would pass FileExists.
    auto isFile = [](const QString &path) {
        return !path.isEmpty() && QFileInfo(platform::resolvePath(path)).isFile();
    };
    if (!isFile(value) && value.right(4) != u".tvp"_s) value += u".tvp"_s;
    if (isFile(value)) {
        run.log(kTab + u"loading settings from file..."_s);
        GetSettingsFromFile(run.state, run.options, run.modControl, run.shell, value);
        return;
    }
    const platform::Answer answer = platform::dialogs().message(u"The "_s + app::kTitle
            + u" settings file specified in the command line"_s + kCrLf + u"does not exist ("_s + value
            + u")."_s,
        u"Settings File Does Not Exist"_s, platform::Icon::Error, platform::Buttons::OKCancel);
    // The line says "closing", so it is written only when the program ends.
    if (answer == platform::Answer::Cancel)
        run.endProgram(kTab + u"#/use: files not found, closing "_s + app::kTitle);
}

void selectMod(Run &run)
{
    const QString value = run.value(u"/mod:"_s);
    // A mod is one folder beside "base"; "..", paths and patterns name none.
    if (IsPlainFolderName(value) && FileExists(value)) {
        run.state.modName = value;
        run.log(kTab + u"setting command line mod..."_s);
        return;
    }
    const platform::Answer answer = platform::dialogs().message(u"The '"_s + value
            + u"' mod specified in the command line was not found"_s + kCrLf + u"in the Quake directory."_s,
        u"MOD Not Found"_s, platform::Icon::Error, platform::Buttons::OKCancel);
    if (answer == platform::Answer::Cancel)
        run.endProgram(kTab + u"#mod not found, closing "_s + app::kTitle);
}

void showWaitFailed()
{
    platform::dialogs().message(
        u"/go:wait x failed: unable to detremin delay"_s + kCrLf + u"Note x MUST be at least 1"_s,
        u"/go:wait x Failed!"_s, platform::Icon::Error, platform::Buttons::OK);
}

void goWait(Run &run)
{
    run.log(kTab + u"/go:wait used..."_s);
    const QString line = goLine(run.switches);
    const qsizetype at = line.indexOf(u"/go:wait "_s);
    if (at < 0) {
        if (!run.handed) run.log(kTab + kTab + u"#unable to work out wait time, closing "_s + app::kTitle);
        showWaitFailed();
        run.endProgram();
        return;
    }
    const double delay = std::nearbyint(LeadingNumberOrZero(line.mid(at + 9)));
    if (delay >= -kLongestWait - 1 && delay <= kLongestWait) run.options.LaunchDelay = int(delay);
    if (delay < 1) {
        showWaitFailed();
        return;
    }
    if (delay > kLongestWait) {
        // Too long for the count-down: refused like a delay that cannot be
        // worked out, and loading goes on.
        run.log(kTab + kTab + u"#wait time above 32767 seconds, not launching"_s);
        showWaitFailed();
        return;
    }
    run.log(kTab + kTab + u"Starting timer to launch "_s + app::kGame + u"..."_s);
    run.waitToRun();
}

void goSwitch(Run &run)
{
    const QString line = goLine(run.switches);
    if (Like(line, u"*/go:*now*"_s)) {
        run.log(kTab + u"/go:now used, launching "_s + app::kGame + u"..."_s);
        run.runCommand();
        if (run.ended()) return;
        if (run.endsAfterLaunch()) run.endProgram(kTab + u"/end used, closing "_s + app::kTitle + u"..."_s);
    } else if (Like(line, u"*/go:*ask*"_s)) {
        run.log(kTab + u"/go:ask used. asking to launch "_s + app::kGame + u"..."_s);
        const platform::Answer answer
            = platform::dialogs().message(u"Launch "_s + app::kGame + u" with these settings now?"_s,
                u"Start Now?"_s, platform::Icon::Question, platform::Buttons::YesNo);
        if (answer == platform::Answer::Yes) {
            run.log(kTab + kTab + u"YES - launching "_s + app::kGame + u"..."_s);
            run.runCommand();
            if (run.ended()) return;
            if (run.endsAfterLaunch())
                run.endProgram(kTab + kTab + u"/end used closing "_s + app::kTitle + u"..."_s);
        } else {
            run.log(kTab + kTab + u"NO - continueing to load "_s + app::kTitle + u"..."_s);
        }
    } else if (Like(line, u"*/go:wait*"_s)) {
        goWait(run);
    } else {
        run.log(kTab + u"invalid /go: command"_s);
        platform::dialogs().message(u"/go: command line option not understood. /go: usage is :"_s + kCrLf
                + u"/go:<now|ask|wait x>"_s + kCrLf + u"Where x is the number of seconds to wait"_s,
            app::kTitle, platform::Icon::None, platform::Buttons::OK);
    }
}

} // namespace

namespace {

// The folders the game-folder search could settle on, read before the settings
// that name one are gone: "/path:", the folder the launcher started in, the
// stored folder and the default one; each once, and only those that hold "base".
QStringList possibleGameFolders(const RunContext &run)
{
    QStringList candidates;
    if (run.has(u"/path:"_s)) {
        QString path = ValueAfterKey(u"/path:"_s, run.commandLine(), true);
        if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
        if (!path.isEmpty()) candidates << platform::resolvePath(path);
    }
    candidates << QDir::currentPath();
    const QString stored = platform::SettingsStore::get(app::kTitle, u"Settings"_s, app::kGame + u" Dir"_s);
    if (!stored.isEmpty()) candidates << platform::resolvePath(stored);
    candidates << platform::resolvePath(platform::defaultGameDir());
    QStringList folders;
    for (const QString &c : candidates) {
        const QString folder = QFileInfo(c).canonicalFilePath();
        if (!folder.isEmpty() && !folders.contains(folder)
            && QFileInfo(platform::resolvePathIn(folder, u"base"_s)).isDir())
            folders << folder;
    }
    return folders;
}

} // namespace

void PreLoadCommandLine(Options &options, ProgramLife &program)
{
    const RunContext &run = program.run();
    run.log().write(u"Pre-load command line check..."_s);
    if (!run.has(u"/clean"_s)) return;
    // The join config holds a stored setting too, the password of the last join.
    for (const QString &folder : possibleGameFolders(run))
        RemoveJoinConfig(platform::resolvePathIn(folder, JoinConfigPath(app::kTitle)), run.log());
    platform::SettingsStore::deleteApp(app::kTitle);
    // The password is a stored setting too, kept apart in the secret store.
    platform::SecretStore::remove(app::kTitle, u"Password"_s);
    platform::dialogs().message(app::kTitle + u" settings removed."_s, app::kTitle,
        platform::Icon::Information, platform::Buttons::OK);
    options.AlwaysSave = 0;
    program.endProgram();
}

namespace {

void processSwitches(Run &run)
{
    MainState &state = run.state;
    Options &options = run.options;
    SwitchesShell &shell = run.shell;
    run.log(u"Processing full command line..."_s);
    options.LaunchDelay = -1;

    if (run.has(u"/use:"_s)) {
        useProfile(run);
        if (run.ended()) return;
    }
    if (run.has(u"/dmflag:"_s)) {
        run.log(kTab + u"setting command line dmflags..."_s);
        SetDMFlags(state.flags, LeadingNumberOrZero(run.value(u"/dmflag:"_s)));
    }
    if (run.has(u"/mod:"_s)) {
        selectMod(run);
        if (run.ended()) return;
    }
    if (run.has(u"/fraglimit:"_s)) {
        run.log(kTab + u"setting command line fraglimit..."_s);
        state.fragLimit = run.value(u"/fraglimit:"_s);
    }
    if (run.has(u"/timelimit:"_s)) {
        run.log(kTab + u"setting command line time limit..."_s);
        state.timeLimit = run.value(u"/timelimit:"_s);
    }
    if (run.has(u"/maxclients:"_s)) {
        run.log(kTab + u"setting command line max clients..."_s);
        state.maxClients = run.value(u"/maxclients:"_s);
    }
    if (run.has(u"/hostname:"_s)) {
        run.log(kTab + u"setting command line host name and enabling multiplayer options"_s);
        state.hostName = run.value(u"/hostname:"_s);
        state.multiplayer = true;
    }
    // The option is selected whatever the multiplayer box said before; the mod
    // control learns of the choice only from a click.
    if (run.has(u"/joingame"_s)) {
        run.log(kTab + u"setting "_s + app::kTitle + u" for joining a game..."_s);
        state.host = false;
        state.multiplayer = true;
    }
    if (run.has(u"/hostgame"_s)) {
        run.log(kTab + u"setting "_s + app::kTitle + u" for hosting a game..."_s);
        state.host = true;
        state.multiplayer = true;
    }
    if (run.has(u"/multi:"_s)) {
        const QString value = run.value(u"/multi:"_s);
        if (value == u"no"_s || value == u"off"_s || value == u"false"_s) {
            state.multiplayer = false;
            run.log(kTab + u"forcing multiplayer options to OFF..."_s);
        } else {
            state.multiplayer = true;
            run.log(kTab + u"forcing multiplayer options to ON..."_s);
        }
    }
    if (run.has(u"/addcom:"_s)) {
        run.log(kTab + u"adding /addcom: text to "_s + app::kGame + u" command line..."_s);
        state.extraParams = run.value(u"/addcom:"_s);
    }
    if (run.has(u"/map:"_s)) {
        run.log(kTab + u"setting command line map..."_s);
        // A path is found as it was given, and each folder also ignoring case; a name
        // is lower-cased as every switch value is.
        QString value = switchValueAsGiven(run.switches, u"/map:"_s);
        if (!IsMapPath(value)) value = value.toLower();
        const MapChoice choice = ChooseMap(value, state.mapName, state.gameDir(), run.switches);
        if (choice.endProgram) {
            run.endProgram();
            return;
        }
        state.mapName = choice.map;
    }
    if (run.has(u"/port:"_s)) {
        state.port = run.value(u"/port:"_s);
        state.usePort = true;
    }
    if (run.has(u"/go:"_s)) {
        goSwitch(run);
        if (run.ended()) return;
    }
    shell.applyState(state);
    run.log(u"completed command line..."_s);
}

} // namespace

void ProcessCommandLine(MainState &state, Options &options, SwitchesShell shell, ModControlHost *modControl)
{
    // The window's own run, which outlives this.
    const RunContext &own = shell.run();
    Run run { own, state, options, std::move(shell), modControl };
    processSwitches(run);
}

void ProcessHandedSwitches(const QString &commandLine, MainState &state, Options &options,
    SwitchesShell shell, ModControlHost *modControl)
{
    const RunContext handed = shell.run().withCommandLine(commandLine);
    handed.log().write(u"Switches handed over by another start: "_s + commandLine);
    Run run { handed, state, options, std::move(shell), modControl, true };
    processSwitches(run);
}

QString UsageText()
{
    return u"Usage: Tarvex [switch ...]\n"
           "Switches are one word each, in any case.\n"
           "\n"
           "  /path:folder            use this folder as the game folder\n"
           "  /debug                  write the debug log; Run shows the command line\n"
           "  /forcerun               with /debug: start the game all the same\n"
           "  /go:now                 launch at once with no window\n"
           "  /go:ask                 ask, then launch\n"
           "  /go:wait n              launch after n seconds (1 to 32767)\n"
           "  /end                    end after a /go: launch\n"
           "  /use:file               load a profile (.tvp is added when missing)\n"
           "  /dmflag:n               set the deathmatch flag boxes from a number\n"
           "  /mod:folder             select a mod\n"
           "  /fraglimit:n            the frag limit\n"
           "  /timelimit:n            the time limit\n"
           "  /maxclients:n           the maximum number of clients\n"
           "  /hostname:text          the host name (and multiplayer on)\n"
           "  /joingame, /hostgame    join or host (and multiplayer on)\n"
           "  /multi:no               multiplayer off (any other value or none: on)\n"
           "  /addcom:text            the extra parameters\n"
           "  /map:name|path|?        the map; a path is copied into base/maps; ? asks\n"
           "  /port:n                 the port (and the Port box ticked)\n"
           "  /nomap, /nopak          list no maps; do not look inside the archives\n"
           "  /nocheck                skip the pre-launch checks\n"
           "  /nosin                  do everything but start the game\n"
           "  /delfile                delete a map given by path once it is copied\n"
           "  /dontsave, /noio        save nothing at the end of this run\n"
           "  /clean                  remove every stored setting, then end\n"
           "  --help                  print this text\n"
           "  --version               print the version\n"
           "  --query host[:port]     print the status of a game server, then end\n"
           "  --lan [--ports A-B] [--broadcast ADDRESS]\n"
           "                          print the servers of the local network, one a line\n"
           "  --master host[:port]    print the servers a master server lists, one a line\n"_s;
}

// The arguments are searched in order and the first match decides: "--version --help" prints the
// version. The comparison is exact, so "--HELP" is not recognised, and a program name in the first
// entry does no harm. When nothing matches, *exitCode is left untouched.
bool HandleConventionalSwitches(const QStringList &args, int *exitCode)
{
    for (const QString &arg : args) {
        if (arg == u"--help"_s || arg == u"-h"_s) {
            std::fputs(UsageText().toLocal8Bit().constData(), stdout);
            // The flush pushes the text out of the stdio buffer before the caller goes on to end
            // the program.
            std::fflush(stdout);
            // A caller that does not need the exit code may pass null.
            if (exitCode) *exitCode = 0;
            return true;
        }
        if (arg == u"--version"_s) {
            std::fputs((app::kTitle + u" "_s + app::kVersion + u"\n"_s).toLocal8Bit().constData(), stdout);
            std::fflush(stdout);
            if (exitCode) *exitCode = 0;
            return true;
        }
    }
    return false;
}
