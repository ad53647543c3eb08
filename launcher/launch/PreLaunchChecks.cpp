// The checks before a launch: contradicting or surprising settings, and a leftover console log.
#include "launcher/launch/PreLaunchChecks.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/launch/ComString.h"
#include "launcher/maps/MapCycle.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

QString extra(const LaunchSnapshot &s)
{
    // Lower case makes the searches below ignore case, so the texts they look for must be written
    // in lower case.
    return s.extraParams.toLower();
}

} // namespace

bool HasDemoMap(const LaunchSnapshot &s)
{
    return extra(s).contains(u"+demomap"_s);
}

bool DemoWithMap(const LaunchSnapshot &s)
{
    // mapText is not trimmed here, so a map box holding only blanks still counts as a map, while
    // NoMapForServer treats it as empty.
    return HasDemoMap(s) && !s.mapText.isEmpty();
}

bool JoinWithDemo(const LaunchSnapshot &s)
{
    // A demo can be asked for in two ways, by "+demomap" in the extra parameters or by a ".dm2"
    // name in the map box, and either one clashes with joining.
    return (HasDemoMap(s) || s.mapText.toLower().endsWith(u".dm2"_s)) && s.join;
}

bool ConsoleLogOn(const LaunchSnapshot &s)
{
    // The test is on plain text: "+set logfile 2" turns the log on, while "+set logfile 0"
    // anywhere in the line makes the result false, even beside another value.
    return extra(s).contains(u"+set logfile"_s) && !extra(s).contains(u"+set logfile 0"_s);
}

bool NoMapForServer(const LaunchSnapshot &s)
{
    // A demo counts as something to start on, so only a multiplayer host with neither map nor demo
    // gets the question.
    return TrimSpaces(s.mapText).isEmpty() && !HasDemoMap(s) && !s.join && s.multiplayer;
}

// An empty password is told apart from an invalid one because each has its own message. With the
// option off the text is not looked at, so a leftover bad password does not stop a launch.
PasswordProblem CheckPassword(const LaunchSnapshot &s)
{
    if (!s.usePassword) return PasswordProblem::None;
    if (s.password.isEmpty()) return PasswordProblem::Empty;
    if (s.password.contains(QLatin1Char(' ')) || !ValidMapName(s.password)) return PasswordProblem::Invalid;
    return PasswordProblem::None;
}

// The checks run in a fixed order, and each question can end the launch at once by returning
// false. The password check comes last and only sets answer, since it has no question to ask. The
// snapshot is changed on the way, so later checks see what the user chose in earlier ones.
bool RunPreLaunchChecks(
    LaunchSnapshot &s, Options &options, const PreLaunchActions &actions, const DebugLog &log)
{
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    platform::Dialogs &d = platform::dialogs();
    bool answer = true;

    log.write(u"Checking for any posible problems with "_s + s.title + u" setup before launching SiN..."_s);
    try {
        if (DemoWithMap(s)) {
            log.write(u"\t! +demomap and map name"_s);
            const Answer a = d.message(u"You have chosen to play a demo.\r\n"
                                       u"But you have also chosen a map.\r\n"
                                       u"SiN will start on the map and not play the demo.\r\n"
                                       u"Do you want to clear the map name?"_s,
                u"Clear Map Name?"_s, Icon::Question, Buttons::YesNoCancel);
            // Cancel stops the launch, No goes on with the map kept, and Yes goes on without it.
            if (a == Answer::Cancel) return false;
            if (a == Answer::Yes) {
                // The name is held twice: the snapshot's copy is cleared for the checks that
                // follow, and the callback clears the window's.
                s.mapText.clear();
                if (actions.clearMap) actions.clearMap();
            }
        }

        if (JoinWithDemo(s)) {
            log.write(u"\t! join game and demo is set in map box"_s);
            const Answer a = d.message(u"You have selected to join a game, but\r\n"
                                       u"you are also attempting to play a demo.Continue running SiN?"_s,
                u"Join Game And Playdemo, Continue?"_s, Icon::Question, Buttons::YesNo);
            if (a != Answer::Yes) return false;
        }

        // The log file is looked for only when logging is on, as otherwise an old one does not
        // matter to this launch.
        if (ConsoleLogOn(s) && FileExists(s.currentGameDir() + u"\\qconsole.log"_s)) {
            log.write(u"\t! old qconsole.log file and -condebug in command line"_s);
            // The folder must be stored before the callback runs, because it is passed on from
            // here.
            options.ConsoleLogDir = s.currentGameDir();
            const bool goOn
                = actions.consoleLog ? actions.consoleLog(options.ConsoleLogDir) : options.ContinueLaunch;
            // ContinueLaunch is read after the callback, so either its result or the option can
            // stop the launch. Without a callback the option alone decides.
            if (!goOn || !options.ContinueLaunch) return false;
        }

        if (NoMapForServer(s)) {
            log.write(u"\t! no map for multiplayer server"_s);
            const Answer a = d.message(u"No map selected!\r\nAre you sure you want to continue?"_s,
                u"No Map, Continue?"_s, Icon::Question, Buttons::YesNo);
            if (a != Answer::Yes) return false;
        }

        switch (CheckPassword(s)) {
        case PasswordProblem::None:
            break;
        case PasswordProblem::Empty:
            log.write(u"\t! pasword enabled but none entered"_s);
            d.message(u"You must enter a password or disable the password option"_s, u"No Password!"_s,
                Icon::Information);
            answer = false;
            if (s.passwordBoxEnabled && actions.focusPassword) actions.focusPassword();
            break;
        case PasswordProblem::Invalid:
            TellInvalidPassword(s.password, log);
            answer = false;
            if (s.passwordBoxEnabled && actions.focusPassword) actions.focusPassword();
            break;
        }
    } catch (...) {
        // An exception skips the remaining checks but does not itself refuse the launch: answer
        // keeps the value it had, which is true unless the password check had already failed.
        log.write(u"\t# unknow fatal error in "_s + s.title);
        d.message(u"An unknown non-fatal error occoured"_s, u"Non-Fatal Error"_s, Icon::Error);
    }
    return answer;
}

bool HoldsQuoteOrControl(const QString &text)
{
    for (const QChar c : text) {
        // Other_Control covers tabs, line ends and the other control characters. A quote would
        // close a quoted value early, and a line end would begin a new config line.
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) return true;
    }
    return false;
}

void TellInvalidPassword(const QString &password, const DebugLog &log)
{
    log.write(u"\t! not vallid password"_s);
    // One star is shown for each character, so "abcd" appears as "****". The log line leaves the
    // password out as well.
    platform::dialogs().message(QString(password.size(), QLatin1Char('*')) + u" is not a valid password!"_s,
        u"Not A Valid Password!"_s, platform::Icon::Information);
}

// Quotes, control characters and characters outside code page 1252 are refused for every kind; the
// switch then adds the stricter rules of each kind.
bool IsSafeGameName(const QString &text, GameName kind)
{
    if (HoldsQuoteOrControl(text) || !platform::charactersNot1252(text).isEmpty()) return false;
    const auto holds = [&text](const char16_t *chars) {
        // The list ends at its terminating zero.
        for (const char16_t *c = chars; *c; ++c) {
            if (text.contains(QChar(*c))) return true;
        }
        return false;
    };
    switch (kind) {
    case GameName::Map: {
        QString map = text;
        // A packaged map may have a folder in its name, so "ctf/castle" is judged as "ctf_castle".
        // Only this copy changes, and a backslash is left for ValidMapName to judge.
        map.replace(QLatin1Char('/'), QLatin1Char('_'));
        return !holds(u"+;") && ValidMapName(map);
    }
    case GameName::Mod:
        return !holds(u"+;") && ValidMapName(text);
    case GameName::JoinAddress:
        // Unlike the other kinds, an address may hold no space, but it is not put through
        // ValidMapName.
        return !holds(u" +;");
    case GameName::ServerName:
    case GameName::Password:
        // Spaces, "+" and ";" are allowed in these two; the common test above has already refused
        // quotes and line ends.
        return true;
    }
    return false;
}

void TellUnsafeGameName(const QString &text, GameName kind, const DebugLog &log)
{
    platform::Dialogs &d = platform::dialogs();
    switch (kind) {
    case GameName::Map:
        log.write(u"\t! not a valid map name"_s);
        d.message(
            text + u" is not a valid map name!"_s, u"Not A Valid Map Name!"_s, platform::Icon::Information);
        return;
    case GameName::Mod:
        log.write(u"\t! not a valid mod name"_s);
        d.message(
            text + u" is not a valid mod name!"_s, u"Not A Valid Mod Name!"_s, platform::Icon::Information);
        return;
    case GameName::JoinAddress:
    case GameName::ServerName:
        log.write(u"\t! not a valid host name"_s);
        d.message(
            text + u" is not a valid host name!"_s, u"Not A Valid Host Name!"_s, platform::Icon::Information);
        return;
    case GameName::Password:
        // A password goes through the starred message, while the other kinds show the refused text
        // itself.
        TellInvalidPassword(text, log);
        return;
    }
}

namespace {

// The first name that may not reach the game, told; true when there is none.
bool allSafe(const QList<std::pair<QString, GameName>> &names, const DebugLog &log)
{
    for (const auto &[text, kind] : names) {
        if (!IsSafeGameName(text, kind)) {
            TellUnsafeGameName(text, kind, log);
            // Stopping at the first bad name gives the user one message at a time, in the order
            // the caller listed the names.
            return false;
        }
    }
    return true;
}

// The maps of the stored cycle list, which the server config holds unquoted.
QList<std::pair<QString, GameName>> cycleMaps(const QString &mapList)
{
    QList<std::pair<QString, GameName>> maps;
    for (const QString &map : SplitMapList(mapList)) {
        // Empty entries in the list are skipped and not refused.
        if (!map.isEmpty()) maps.append({ map, GameName::Map });
    }
    return maps;
}

} // namespace

// The names checked depend on what the launch will use: a host has its server name and cycle maps
// checked, a multiplayer joiner the address. Map and mod names are checked in both cases, but only
// when filled in.
bool NamesAreSafe(const MainState &state, const DebugLog &log, const QList<AddressAlias> &addressBook)
{
    QList<std::pair<QString, GameName>> names;
    if (!state.mapName.isEmpty()) names.append({ state.mapName, GameName::Map });
    if (!state.modName.isEmpty()) names.append({ state.modName, GameName::Mod });
    if (state.host) {
        // Written into the server config whenever "Host Game" is selected.
        names.append({ state.hostName, GameName::ServerName });
        names.append(cycleMaps(ReadMapList()));
    } else if (state.multiplayer) {
        // An alias is turned into its address first, so the rules apply to the text the game would
        // get and not to the alias.
        const QString address = JoinAddress(state.hostName, addressBook);
        if (!address.isEmpty()) names.append({ address, GameName::JoinAddress });
    }
    // The password goes into the config the game executes: the server config when
    // hosting, the join config (in quotes) when joining.
    if (state.usePassword && (state.host || state.multiplayer))
        names.append({ state.password, GameName::Password });
    return allSafe(names, log);
}

// This works from the snapshot alone, including the cycle list gathered with it, whereas
// NamesAreSafe reads the stored list again.
bool ServerConfigNamesAreSafe(const LaunchSnapshot &s, const DebugLog &log)
{
    QList<std::pair<QString, GameName>> names { { s.hostName, GameName::ServerName } };
    if (!s.mapText.isEmpty()) names.append({ s.mapText, GameName::Map });
    names.append(cycleMaps(s.mapList));
    if (s.usePassword) names.append({ s.password, GameName::Password });
    return allSafe(names, log);
}

bool CheckOKRun(ChecksShell shell, Options &options, const RunContext &run)
{
    if (options.CheckAllErrors == 0 || run.has(u"/nocheck"_s)) return true;
    MainState state = shell.state();
    // ControlsOnly returns before the flags sum and the mod texts are gathered. That is why no mod
    // control is needed here, and the message about a too large extra value cannot appear during
    // the checks.
    LaunchSnapshot s = SnapshotOf(state, options, nullptr, SnapshotParts::ControlsOnly);
    PreLaunchActions actions;
    actions.clearMap = [&shell] {
        // The state is fetched again when the user answers, so applying it changes the map name
        // without writing back the older copy taken above.
        MainState now = shell.state();
        now.mapName.clear();
        shell.applyState(now);
    };
    actions.focusPassword = [&shell] { shell.focusPassword(); };
    actions.consoleLog = [&shell](const QString &gameDir) { return shell.consoleLog(gameDir); };
    return RunPreLaunchChecks(s, options, actions, run.log());
}
