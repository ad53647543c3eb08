// The checks before a launch: contradicting or surprising settings, and a leftover console log.
#include "launcher/launch/PreLaunchChecks.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "platform/Dialogs.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

namespace {

// Lower-cases the extra parameters so that the substring searches below ignore case: "+DemoMap" is
// found as "+demomap".
QString extra(const LaunchSnapshot &s)
{
    return s.extraParams.toLower();
}

} // namespace

bool HasDemoMap(const LaunchSnapshot &s)
{
    return extra(s).contains(u"+demomap"_s);
}

bool DemoWithMap(const LaunchSnapshot &s)
{
    return HasDemoMap(s) && !s.mapText.isEmpty();
}

// A demo counts when it comes from the extra parameters or from the map box, so "Demo1.DM2" in the
// box with join ticked is enough, even with no extra parameters.
bool JoinWithDemo(const LaunchSnapshot &s)
{
    return (HasDemoMap(s) || s.mapText.toLower().endsWith(u".dm2"_s)) && s.join;
}

// The first search also matches the form that turns the log off, so the second one takes it out:
// "+set logfile 2" gives true, "+set logfile 0" gives false. A zero form anywhere in the text wins
// over another value.
bool ConsoleLogOn(const LaunchSnapshot &s)
{
    return extra(s).contains(u"+set logfile"_s) && !extra(s).contains(u"+set logfile 0"_s);
}

// A map box holding only spaces counts as empty. A demo or a join needs no map here, so neither
// raises the question.
bool NoMapForServer(const LaunchSnapshot &s)
{
    return TrimSpaces(s.mapText).isEmpty() && !HasDemoMap(s) && !s.join && s.multiplayer;
}

// The order decides the message: an unticked password is not looked at, and an empty one is told
// apart before the character tests. "my pass" is Invalid because of its space.
PasswordProblem CheckPassword(const LaunchSnapshot &s)
{
    if (!s.usePassword) return PasswordProblem::None;
    if (s.password.isEmpty()) return PasswordProblem::Empty;
    if (s.password.contains(QLatin1Char(' ')) || !ValidMapName(s.password)) return PasswordProblem::Invalid;
    return PasswordProblem::None;
}

// Refusing a question returns at once, so the later ones are not asked. The password comes last
// and only lowers the answer.
bool RunPreLaunchChecks(LaunchSnapshot &s, Options &options, const PreLaunchActions &actions)
{
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    platform::Dialogs &d = platform::dialogs();
    bool answer = true;

    WriteLog(u"Checking for any posible problems with "_s + s.title + u" setup before launching SiN..."_s);
    try {
        if (DemoWithMap(s)) {
            WriteLog(u"\t! +demomap and map name"_s);
            const Answer a = d.message(u"You have chosen to play a demo.\r\n"
                                       u"But you have also chosen a map.\r\n"
                                       u"SiN will start on the map and not play the demo.\r\n"
                                       u"Do you want to clear the map name?"_s,
                u"Clear Map Name?"_s, Icon::Question, Buttons::YesNoCancel);
            // No falls through here: the launch goes on with both the demo and the map set.
            if (a == Answer::Cancel) return false;
            if (a == Answer::Yes) {
                // Both copies are cleared: the snapshot for the checks that follow, and the window
                // because RunCommand composes the command line from its state afterwards.
                s.mapText.clear();
                if (actions.clearMap) actions.clearMap();
            }
        }

        if (JoinWithDemo(s)) {
            WriteLog(u"\t! join game and demo is set in map box"_s);
            const Answer a = d.message(u"You have selected to join a game, but\r\n"
                                       u"you are also attempting to play a demo.Continue running SiN?"_s,
                u"Join Game And Playdemo, Continue?"_s, Icon::Question, Buttons::YesNo);
            if (a != Answer::Yes) return false;
        }

        if (ConsoleLogOn(s) && FileExists(s.currentGameDir() + u"\\qconsole.log"_s)) {
            WriteLog(u"\t! old qconsole.log file and -condebug in command line"_s);
            options.ConsoleLogDir = s.currentGameDir();
            // Without a consoleLog action the ContinueLaunch option alone decides; with one,
            // either of the two being false stops the launch.
            const bool goOn
                = actions.consoleLog ? actions.consoleLog(options.ConsoleLogDir) : options.ContinueLaunch;
            if (!goOn || !options.ContinueLaunch) return false;
        }

        if (NoMapForServer(s)) {
            WriteLog(u"\t! no map for multiplayer server"_s);
            const Answer a = d.message(u"No map selected!\r\nAre you sure you want to continue?"_s,
                u"No Map, Continue?"_s, Icon::Question, Buttons::YesNo);
            if (a != Answer::Yes) return false;
        }

        switch (CheckPassword(s)) {
        case PasswordProblem::None:
            break;
        case PasswordProblem::Empty:
            WriteLog(u"\t! pasword enabled but none entered"_s);
            d.message(u"You must enter a password or disable the password option"_s, u"No Password!"_s,
                Icon::Information);
            answer = false;
            if (s.passwordBoxEnabled && actions.focusPassword) actions.focusPassword();
            break;
        case PasswordProblem::Invalid:
            TellInvalidPassword(s.password);
            answer = false;
            if (s.passwordBoxEnabled && actions.focusPassword) actions.focusPassword();
            break;
        }
    } catch (...) {
        // An exception ends the remaining checks but not the launch: the answer keeps the value it
        // had, true unless a password problem had already lowered it.
        WriteLog(u"\t# unknow fatal error in "_s + s.title);
        d.message(u"An unknown non-fatal error occoured"_s, u"Non-Fatal Error"_s, Icon::Error);
    }
    return answer;
}

bool HoldsQuoteOrControl(const QString &text)
{
    // The control category takes in tab, CR and LF. Empty text passes.
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) return true;
    }
    return false;
}

void TellInvalidPassword(const QString &password)
{
    WriteLog(u"\t! not vallid password"_s);
    // One asterisk stands for each character unit, so "a b" is shown as "***"; the log line above
    // leaves the password out too.
    platform::dialogs().message(QString(password.size(), QLatin1Char('*')) + u" is not a valid password!"_s,
        u"Not A Valid Password!"_s, platform::Icon::Information);
}

bool NamesAreSafe(const MainState &state)
{
    platform::Dialogs &d = platform::dialogs();
    QString map = state.mapName;
    // Only this copy is changed, so that a subfolder passes ValidMapName: "ctf/castle" is tested
    // as "ctf_castle". The quote test and the message use the name as typed, and an empty name is
    // accepted.
    map.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (!state.mapName.isEmpty() && (HoldsQuoteOrControl(state.mapName) || !ValidMapName(map))) {
        WriteLog(u"\t! not a valid map name"_s);
        d.message(state.mapName + u" is not a valid map name!"_s, u"Not A Valid Map Name!"_s,
            platform::Icon::Information);
        return false;
    }
    // The host name is tested for multiplayer only; elsewhere a bad one does not stop the launch.
    if (state.multiplayer && HoldsQuoteOrControl(state.hostName)) {
        WriteLog(u"\t! not a valid host name"_s);
        d.message(state.hostName + u" is not a valid host name!"_s, u"Not A Valid Host Name!"_s,
            platform::Icon::Information);
        return false;
    }
    // The password goes into the config the game executes: the server config when
    // hosting, the join config (in quotes) when joining.
    const bool passwordWritten = state.usePassword && (state.host || state.multiplayer);
    if (passwordWritten && HoldsQuoteOrControl(state.password)) {
        TellInvalidPassword(state.password);
        return false;
    }
    return true;
}

bool CheckOKRun(ShellActions &shell, Options &options)
{
    // Leaves before the window's state is read, so no question is asked. RunCommand calls
    // NamesAreSafe separately, and that test still applies.
    if (options.CheckAllErrors == 0 || CommandLineHas(u"/nocheck"_s)) return true;
    MainState state = shell.state();
    LaunchSnapshot s = SnapshotOf(state, options, nullptr, SnapshotParts::ControlsOnly);
    PreLaunchActions actions;
    actions.clearMap = [&shell] {
        // The state is read afresh when the action runs, so that only the map name changes and the
        // rest goes back as the window holds it.
        MainState now = shell.state();
        now.mapName.clear();
        shell.applyState(now);
    };
    actions.focusPassword = [&shell] { shell.focusPassword(); };
    actions.consoleLog = [&shell](const QString &gameDir) { return shell.consoleLog(gameDir); };
    return RunPreLaunchChecks(s, options, actions);
}
