// The launcher's rules on a state and a window double, with no window code linked.
#include "launcher/commands/CustomCommands.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/RunSiN.h"
#include "launcher/settings/ProfileFile.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::FakeShell;

namespace {

// Checks command-line handling, stored settings and launching against a shell double instead of a
// window. The fixture makes a temporary game folder with base and ctf, each with a maps folder,
// and makes it the current one. The rules read the state from the shell and hand changes back to
// it, so tests set shell.current beforehand and read it and the call counters afterwards. Hooks
// such as onRun and onConsoleLog let a test look or step in halfway through a rule. Launch tests
// put a small shell script in the game's place.
class RulesOnState : public ::testing::Test {
protected:
    RulesOnState()
    {
        QDir(game.path()).mkpath(u"base/maps"_s);
        QDir(game.path()).mkpath(u"ctf/maps"_s);
    }

    void process(const QString &line)
    {
        shell.context = RunContext::FromCommandLine(line);
        // A copy of the state, so what tests later find in shell.current was handed back through
        // the shell and not merely changed in s.
        MainState s = shell.state();
        ProcessCommandLine(s, options, shell, nullptr);
    }

    // The game folder's SiN.exe as a script of these lines.
    bool writeGame(const char *body)
    {
        QFile script(game.path() + u"/SiN.exe"_s);
        if (!script.open(QIODevice::WriteOnly)) return false;
        // The first line makes the system run the file with /bin/sh, whatever its .exe name says.
        script.write(QByteArray("#!/bin/sh\n") + body);
        script.close();
        // Without the owner's execute permission the script could not be started.
        return script.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // Has to stay below game, whose path it is built from.
    testsupport::CurrentDirGuard cwd { game.path() };
    FakeShell shell;
    Options options;
};

TEST_F(RulesOnState, ALaterHostSwitchHostsWhatAJoiningProfileSet)
{
    shell.current.mapName = u"dm1"_s;
    shell.current.modName = u"ctf"_s;
    shell.current.multiplayer = true;
    shell.current.host = false;
    const QString profile = game.path() + u"/lan.tvp"_s;
    ASSERT_TRUE(PutSettingsInFile(shell.current, options, nullptr, profile));
    // Clears the state, so the values checked below can only come from the profile.
    shell.current = MainState();

    // The path is quoted because it may hold blanks. The profile says join, and the switch after
    // it turns that to host while the mod and multiplayer stay as loaded.
    process(u"/use:\""_s + profile + u"\" /hostgame"_s);
    EXPECT_EQ(shell.stateLoadedCalls, 1);
    EXPECT_EQ(shell.current.modName, u"ctf"_s);
    EXPECT_TRUE(shell.current.multiplayer);
    EXPECT_TRUE(shell.current.host);
}

TEST_F(RulesOnState, JoinSwitchSelectsJoiningWhateverTheMultiplayerBoxSaid)
{
    // Starts from the opposite value, so the switch itself must turn multiplayer on.
    shell.current.multiplayer = false;
    process(u"/joingame"_s);
    EXPECT_FALSE(shell.current.host);
    EXPECT_TRUE(shell.current.multiplayer);
}

TEST_F(RulesOnState, TheWindowShowsTheSwitchesBeforeItLaunches)
{
    // This check runs at the moment of launch, when the map from the switches must already be in
    // the shell's state.
    shell.onRun = [this] { EXPECT_EQ(shell.current.mapName, u"dm7"_s); };
    process(u"/map:dm7 /fraglimit:20 /go:now"_s);
    // Also proves that the hook ran; otherwise the check inside it would be skipped unnoticed.
    EXPECT_EQ(shell.runCalls, 1);
    EXPECT_EQ(shell.current.fragLimit, u"20"_s);
    EXPECT_EQ(shell.endCalls, 0) << "without /end the program stays";
}

TEST_F(RulesOnState, SettingsRoundTripThroughTheStoreAsTheStateHeldThem)
{
    MainState saved;
    saved.mapName = u"dm3"_s;
    saved.modName = u"ctf"_s;
    saved.multiplayer = true;
    saved.host = false;
    saved.dedicated = true;
    saved.hostName = u"lan.example"_s;
    saved.hostHistory = { u"lan.example"_s, u"10.0.0.2"_s };
    saved.extraParams = u"+set cheats 1"_s;
    saved.commandHistory = { u"+set cheats 1"_s };
    saved.maxClients = u"16"_s;
    saved.flags.ticked[2] = true;
    saved.flags.extraTicked = true;
    saved.flags.extraText = u"65536"_s;
    saved.usePort = true;
    saved.port = u"27000"_s;
    saved.closeOnRun = true;
    Options savedOptions;
    CustomCommands savedCommands;
    savedCommands.setCommands(savedOptions, { u"+set developer 1"_s });
    // Saving and loading use separate objects, so the store is the only way the values can get
    // across.
    SaveStuff(RunContext(), saved, savedOptions, nullptr, &savedCommands);

    MainState loaded;
    Options loadedOptions;
    CustomCommands loadedCommands;
    ASSERT_TRUE(LoadStuff(DebugLog(), loaded, loadedOptions, nullptr, &loadedCommands));
    // Compares the states as a whole. A newly added setting should get a value other than its
    // default above, or a failure to store it would not show here.
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loadedOptions.CustomCommandCount, 1);
    EXPECT_EQ(loadedCommands.commands(loadedOptions), QStringList { u"+set developer 1"_s });
    EXPECT_EQ(loadedOptions.FirstRun, 0);
}

TEST_F(RulesOnState, RunEndsWithCloseOnRunAndKeepsTheWindowOtherwise)
{
    ASSERT_TRUE(writeGame("exit 0\n"));
    options.CheckAllErrors = 0;
    RunCommand(shell, options, nullptr);
    EXPECT_EQ(shell.endCalls, 0);
    EXPECT_TRUE(shell.enabled);
    // Only this setting changes between the two runs, so the end call counted below is due to it.
    shell.current.closeOnRun = true;
    RunCommand(shell, options, nullptr);
    EXPECT_EQ(shell.endCalls, 1);
}

TEST_F(RulesOnState, AQuitWhileTheConsoleLogWindowIsOpenLaunchesNothing)
{
    QFile log(game.path() + u"/base/qconsole.log"_s);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    // Asks the game to write a log, which together with the file already in base brings up the
    // console-log question.
    shell.current.extraParams = u"+set logfile 1"_s;
    // The window is asked to end (a logout) while it is up, then closes.
    shell.onConsoleLog = [this](const QString &) {
        shell.ended = true;
        // True is the answer for going on, so the launch can only be stopped by the end flag set
        // just before.
        return true;
    };
    RunCommand(shell, options, nullptr);
    EXPECT_EQ(shell.consoleLogDirs, QStringList { u"base"_s });
    EXPECT_FALSE(QFile::exists(game.path() + u"/base/TarvexServer.cfg"_s)) << "nothing composed";
    EXPECT_TRUE(shell.enabled);
}

TEST_F(RulesOnState, AQuitHandledAsTheLaunchBeginsStartsNoProgram)
{
    // The script leaves a file behind as a trace, so a start can be seen from the game folder.
    ASSERT_TRUE(writeGame("touch started\n"));
    // Set before the call: the launch has to notice the quit itself and start nothing.
    shell.ended = true;
    RunSiN(shell, options, nullptr, u"SiN.exe +map dm1"_s);
    EXPECT_FALSE(QFile::exists(game.path() + u"/started"_s));
    EXPECT_TRUE(shell.enabled) << "the window is left as it was";
}

} // namespace
