// Launching the game on a sample installation: what the stand-in game receives,
// the debug display, the switches that change the launch, and the failures.
#include "launcher/launch/RunSiN.h"

#include "launcher/core/Options.h"
#include "shared/DebugLog.h"
#include "tests/launcher/launch/RunSiNFixture.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"
#include "tools/SampleInstall.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using testsupport::FakeDialogs;

namespace {

using launchtest::RunSiNTest;

TEST_F(RunSiNTest, HostingStartsTheGameWithTheComposedArguments)
{
    host();
    // Ticking the port is what adds "+set port 22450"; a hosting line without it goes straight
    // from "+set listen 1" to "+exec", as the debug test below shows.
    shell.current.usePort = true;
    FakeDialogs dialogs;
    run();
    const auto runs = launches(1);
    // launches() gives back what it has when its wait runs out, possibly nothing, so the count
    // must stop the test before runs[0] is read.
    ASSERT_EQ(runs.size(), 1);
    // The map dm1 chosen by host() is not among the arguments. It reaches the game through the
    // config named after +exec, where ServerConfigText writes the map line.
    EXPECT_EQ(runs[0],
        (QStringList { u"+set"_s, u"listen"_s, u"1"_s, u"+set"_s, u"port"_s, u"22450"_s, u"+exec"_s,
            u"TarvexServer.cfg"_s }));
    EXPECT_TRUE(QFileInfo(game() + u"/base/TarvexServer.cfg"_s).isFile());
    EXPECT_TRUE(shell.enabled);
    // Qt returns null here when no override cursor is set, so a busy cursor left behind by the
    // launch would fail this.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(RunSiNTest, JoiningAndSinglePlayer)
{
    shell.current.multiplayer = true;
    shell.current.host = false;
    shell.current.hostName = u"MyServer"_s;
    FakeDialogs dialogs;
    run();
    // Waiting for the first record before the second run keeps the two entries in order, which the
    // checks on runs[0] and runs[1] rely on.
    ASSERT_EQ(launches(1).size(), 1);

    shell.current.multiplayer = false;
    // host stays true while multiplayer is false: the arguments must then be those of a
    // single-player game, with no +exec and no listen.
    shell.current.host = true;
    shell.current.modName = u"Redemption"_s;
    shell.current.mapName = u"ReDM1"_s;
    // The double space leaves no trace in the record: the text arrives as the three arguments
    // +set, cheats and 1, placed between the mod and the map.
    shell.current.extraParams = u"+set  cheats 1"_s;
    run();
    const auto runs = launches(2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"MyServer"_s }));
    // The map name is lowered, ReDM1 becoming redm1, while the mod name Redemption keeps its
    // capitals.
    EXPECT_EQ(runs[1],
        (QStringList {
            u"+set"_s, u"game"_s, u"Redemption"_s, u"+set"_s, u"cheats"_s, u"1"_s, u"+map"_s, u"redm1"_s }));
    // Joining writes no server config; the single-player run with "Host Game" selected does.
    EXPECT_TRUE(QFileInfo(game() + u"/base/TarvexServer.cfg"_s).isFile());
}

TEST_F(RunSiNTest, CloseOnRunEndsAfterTheLaunch)
{
    shell.current.closeOnRun = true;
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    run();
    EXPECT_EQ(launches(1).size(), 1);
    EXPECT_EQ(shell.endCalls, 1);
}

// Neither closeOnRun nor /end is set here, so the single end call comes from /go:now alone.
TEST_F(RunSiNTest, GoNowEndsEvenWithoutEnd)
{
    shell.context = RunContext::FromCommandLine(u"/go:now"_s);
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    run();
    EXPECT_EQ(launches(1).size(), 1);
    EXPECT_EQ(shell.endCalls, 1);
}

TEST_F(RunSiNTest, GoAskLeavesEndingToTheSwitches)
{
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    shell.context = RunContext::FromCommandLine(u"/go:ask"_s);
    run();
    EXPECT_EQ(shell.endCalls, 0);
    // Adding /end changes nothing for /go:ask: the counter runs on over both launches and must
    // still be 0.
    shell.context = RunContext::FromCommandLine(u"/go:ask /end"_s);
    run();
    // Nothing waited for the first game, so the two records may come in either order. Only their
    // number is compared, which makes that harmless.
    EXPECT_EQ(launches(2).size(), 2);
    EXPECT_EQ(shell.endCalls, 0) << "/go:ask never matches */go:*now*";
}

TEST_F(RunSiNTest, DebugShowsTheLineAndOffersTheClipboardInsteadOfLaunching)
{
    // The command line is empty: a debug log that is on is enough to have the line displayed
    // instead of launched.
    shell.context = RunContext(QString(), DebugLog::On());
    host();
    FakeDialogs dialogs;
    dialogs.answer(Answer::Yes);
    // Emptied first, so that a line left on the clipboard by something else cannot satisfy the
    // comparison below.
    QGuiApplication::clipboard()->clear();
    run();
    const QString line = u"SiN.exe +set listen 1 +exec TarvexServer.cfg"_s;
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, line + u"\r\n\r\nCopy Command Line To Clipboard?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Command line"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.calls()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
    EXPECT_TRUE(shell.enabled);
    // The config is made before the line is displayed, even though no game follows. Only the end
    // of the log is compared, which leaves earlier entries free to change.
    const QByteArray tail = QByteArray("Making TarvexServer.cfg file...\r\nDisplaying command line (")
        + line.toUtf8() + QByteArray(")\r\n");
    EXPECT_TRUE(readLog().endsWith(tail)) << readLog().constData();
}

TEST_F(RunSiNTest, DebugWithForcerunLaunchesAndLogsTheLine)
{
    // With the debug log on, /forcerun is what turns the display back into a real launch; compare
    // the test above, which has the log on without it.
    shell.context = RunContext(u"/debug /forcerun"_s, DebugLog::On());
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    run();
    EXPECT_EQ(launches(1).size(), 1);
    // The logged line shows the map in quotes, yet the game in the single-player test receives
    // redm1 without any: the quotes belong to the line as text, not to the argument.
    EXPECT_TRUE(readLog().endsWith("Setting SiN command line before launch...\r\n"
                                   "Making TarvexServer.cfg file...\r\n"
                                   "Launching SiN with command line : SiN.exe +map \"dm1\"\r\n"
                                   "...SiN launched\r\n"));
}

TEST_F(RunSiNTest, NosinDoesEverythingButStartTheGame)
{
    shell.context = RunContext(u"/debug /forcerun /NoSin"_s, DebugLog::On());
    host();
    shell.current.closeOnRun = true;
    FakeDialogs dialogs;
    run();
    EXPECT_TRUE(QFileInfo(game() + u"/base/TarvexServer.cfg"_s).isFile());
    // The log reports a launch even under /NoSin, so it cannot tell whether a game started. The
    // missing launches.log below is what tells.
    EXPECT_TRUE(readLog().endsWith("...SiN launched\r\n"));
    EXPECT_EQ(shell.endCalls, 1);
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
}

TEST_F(RunSiNTest, RefusedChecksLeaveTheWindowAsItWas)
{
    host();
    // The password is ticked but the test gives none, which the checks made by RunCommand refuse
    // before the launch begins.
    shell.current.usePassword = true;
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"No Password!"_s);
    EXPECT_EQ(shell.focusPasswordCalls, 1) << "to the box that takes the password";
    EXPECT_TRUE(shell.enabled);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s)) << "nothing composed";
}

TEST_F(RunSiNTest, MissingGameGivesTheUnknownError)
{
    shell.context = RunContext(u"/debug /forcerun"_s, DebugLog::On());
    ASSERT_TRUE(QFile::remove(game() + u"/SiN.exe"_s));
    shell.current.mapName = u"dm1"_s;
    // Set to show that a failed start outweighs "Close On Run": the launcher must still be there
    // after the message, so endCalls stays 0.
    shell.current.closeOnRun = true;
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"An Unknown Error Ocoured!\r\n"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"An Unknown Error Ocoured Running SiN!"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(readLog().endsWith("#Unknown error running SiN\r\n"));
    EXPECT_TRUE(shell.enabled);
    EXPECT_EQ(shell.endCalls, 0) << "the launcher stays";
    // The failure path has to put the cursor back too, not only the path where the game starts.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(RunSiNTest, UnwritableBaseTellsAndTheGameStillStarts)
{
    host();
    const QString cfg = game() + u"/base/TarvexServer.cfg"_s;
    // Two ways to make the same write fail. Root gets a folder in the config's place, holding a
    // child so that it is not empty; other users lose the write permission on base, which TearDown
    // gives back so the temporary folder can be removed.
    if (geteuid() == 0)
        ASSERT_TRUE(QDir().mkpath(cfg + u"/in-the-way"_s)); // root writes into read-only folders
    else
        ASSERT_TRUE(QFile::setPermissions(game() + u"/base"_s, QFile::ReadOwner | QFile::ExeOwner));
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"Error Writing Settings File"_s);
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    // The game is still told to run the config by +exec, although this launch could not write it.
    EXPECT_EQ(runs[0].join(QLatin1Char(' ')), u"+set listen 1 +exec TarvexServer.cfg"_s);
}

TEST_F(RunSiNTest, OversizedExtraFlagIsToldOnlyWhenTheServerConfigIsWritten)
{
    shell.current.flags.extraTicked = true;
    shell.current.multiplayer = true;
    shell.current.host = false;
    shell.current.closeOnRun = false;
    {
        // Joining computes no flags sum: neither the checks nor the line may speak of it.
        shell.current.flags.extraText = u"2E308"_s;
        FakeDialogs dialogs;
        run();
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(shell.current.flags.extraText, u"2E308"_s);
    }
    host();
    // The first FakeDialogs ended with its block, so this one counts the messages of the hosting
    // run alone.
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"Value To Big"_s);
    EXPECT_EQ(shell.current.flags.extraText, u"0"_s) << "the window shows the reset value";
    // The message does not stop the launch: the joining run and the hosting run both reach the
    // game.
    EXPECT_EQ(launches(2).size(), 2);
}

TEST_F(RunSiNTest, JoiningWithAPasswordGivesItThroughAPrivateConfig)
{
    shell.current.multiplayer = true;
    shell.current.host = false;
    shell.current.hostName = u"MyServer"_s;
    shell.current.usePassword = true;
    shell.current.password = u"s3cret!"_s;
    FakeDialogs dialogs;
    run();
    auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    // The password itself is not among the arguments, only the name of the file that sets it. The
    // +exec stands before +connect, so the password is set by the time the game connects.
    EXPECT_EQ(runs[0],
        (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+exec"_s, u"TarvexJoin.cfg"_s, u"+connect"_s,
            u"MyServer"_s }));
    const QString cfg = game() + u"/base/TarvexJoin.cfg"_s;
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("set password \"s3cret!\"\r\n"));
    // Qt reports the current user's rights beside the owner's. Those are masked out, and what is
    // left must be exactly read and write for the owner, with nothing for group or others.
    EXPECT_EQ(QFileInfo(cfg).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
        QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s));

    // Unticked, the join line is what it always was.
    shell.current.usePassword = false;
    run();
    runs = launches(2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1], (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"MyServer"_s }));
    // The password is no longer wanted: it does not stay on disk.
    EXPECT_FALSE(QFileInfo::exists(cfg));

    // Nor once the next run hosts.
    shell.current.usePassword = true;
    run();
    ASSERT_EQ(launches(3).size(), 3);
    // The file has to be back on disk first, or its absence after the hosting run would prove
    // nothing.
    ASSERT_TRUE(QFileInfo::exists(cfg));
    shell.current.host = true;
    shell.current.mapName = u"dm1"_s;
    run();
    ASSERT_EQ(launches(4).size(), 4);
    EXPECT_FALSE(QFileInfo::exists(cfg));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RunSiNTest, APasswordThatWouldEndItsQuotesIsRefused)
{
    shell.current.multiplayer = true;
    shell.current.host = false;
    shell.current.usePassword = true;
    // From a hand-made profile: the rest would run as game commands.
    shell.current.password = u"x\" +exec evil.cfg \""_s;
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    RunSiN(shell, options, nullptr, QString()); // the Run menu's entry: no checks
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The message shows one asterisk for each character, 19 for this password, so the password is
    // not displayed.
    EXPECT_EQ(dialogs.calls()[0].text,
        QString(shell.current.password.size(), QLatin1Char('*')) + u" is not a valid password!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Not A Valid Password!"_s);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexJoin.cfg"_s));
    // A game started by mistake might not have written its record yet. Waiting until none runs
    // makes the missing log below mean that none was started.
    ASSERT_TRUE(noGameRunning());
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
}

// Both missing-runner messages end with this text. It begins with an empty line because it is
// appended straight to the sentence before it.
const QString kInOptions = u"\r\n\r\nAnother program can be named in the options "
                           u"(\"Program that starts Windows programs such as SiN.exe\")."_s;

TEST_F(RunSiNTest, AMissingRunnerIsToldBeforeAnythingIsWritten)
{
    windowsProgram(game() + u"/SiN.exe"_s);
    QTemporaryDir emptyBin;
    // PATH holds one empty folder, so "wine" is not found even on a machine that has it installed.
    env.set("PATH", QFile::encodeName(emptyBin.path()));
    host();
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK).answer(Answer::OK).answer(Answer::OK);
    run();
    // Another runner, from the Run button's menu (no checks), and a hidden run.
    options.Runner = u"/opt/none/run"_s;
    RunSiN(shell, options, nullptr, QString());
    EXPECT_EQ(shell.endCalls, 0) << "the launcher stays";
    shell.hidden = true;
    run();
    EXPECT_EQ(shell.endCalls, 1) << "a hidden run ends";

    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"SiN.exe is a Windows program, started through \"wine\", which is not installed.\r\n\r\n"
        u"To install Wine on Debian:\r\n"
        u"sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install wine wine32:i386"_s
            + kInOptions);
    EXPECT_EQ(dialogs.calls()[0].title, u"Cannot Start SiN"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
    // The install advice belongs to wine only: a runner named in the options gets the sentence and
    // the hint, without the Debian commands.
    EXPECT_EQ(dialogs.calls()[1].text,
        u"SiN.exe is a Windows program, started through \"/opt/none/run\", which is not installed."_s
            + kInOptions);
    EXPECT_EQ(dialogs.calls()[2].text, dialogs.calls()[1].text);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s)) << "nothing written";
    EXPECT_TRUE(shell.enabled);
}

TEST_F(RunSiNTest, ARunnerThatEndsWithAnErrorShowsItsLastLines)
{
    windowsProgram(game() + u"/SiN.exe"_s);
    QTemporaryDir bin;
    // Stands in for Wine: it writes two lines to its error output and ends with code 1 without
    // starting anything.
    options.Runner = script(bin.filePath(u"wine"_s),
        "echo 'wine: could not load kernel32.dll' >&2\n"
        "echo 'it looks like wine32 is missing, you should install it.' >&2\n"
        "exit 1\n");
    host();
    shell.current.closeOnRun = false;
    FakeDialogs dialogs;
    shell.dialogs = &dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The script ends its lines with a bare line feed; the message joins them with \r\n and drops
    // the last line end.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"\""_s + options.Runner
            + u"\" ended with an error (exit code 1) right after starting SiN.exe. "
              u"Its last lines of error output:\r\n\r\n"
              u"wine: could not load kernel32.dll\r\n"
              u"it looks like wine32 is missing, you should install it."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Did Not Start"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(shell.enabled);
    EXPECT_EQ(shell.endCalls, 0);
    EXPECT_EQ(shell.hideCalls, 0);

    // "Close On Run": the window stays until the game runs, so after the failure it is
    // there, usable, with the message: the runner or the game folder can be put right.
    dialogs.clearCalls();
    dialogs.answer(Answer::OK);
    shell.current.closeOnRun = true;
    run();
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(shell.hideCalls, 0);
    EXPECT_EQ(shell.endCalls, 0);
    EXPECT_TRUE(shell.enabled);
    EXPECT_EQ(shell.exitCode, 0);
    // Both runs set the busy text and clear it with an empty string, so a failed start leaves no
    // "Starting" text behind.
    EXPECT_EQ(shell.busyTexts,
        (QStringList {
            u"Starting SiN through Wine..."_s, QString(), u"Starting SiN through Wine..."_s, QString() }));
}

TEST_F(RunSiNTest, CloseOnRunHidesTheWindowWhileTheRunnerStartsTheGame)
{
    windowsProgram(game() + u"/SiN.exe"_s);
    QTemporaryDir bin;
    options.Runner = recorder(bin.filePath(u"wine"_s));
    host();
    shell.current.closeOnRun = true;
    FakeDialogs dialogs;
    run();
    // The runner gets the full path of SiN.exe first, then the same arguments the game would get
    // directly. recorded() waits for the .out file, which the script moves into place only when it
    // is complete.
    EXPECT_EQ(recorded(options.Runner),
        (QStringList { QFileInfo(game() + u"/SiN.exe"_s).absoluteFilePath(), u"+set"_s, u"listen"_s, u"1"_s,
            u"+exec"_s, u"TarvexServer.cfg"_s }));
    EXPECT_EQ(shell.hideCalls, 1);
    EXPECT_EQ(shell.endCalls, 1);
}

} // namespace
