// Launching the game on a sample installation: what the stand-in game receives,
// the debug display, the switches that change the launch, and the failures.
#include "launcher/launch/RunSiN.h"

#include "launcher/core/Options.h"
#include "launcher/launch/ui/RunMenu.h"
#include "launcher/launch/ui/frmComLine.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using testsupport::FakeDialogs;

namespace {

class RunSiNTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
        options.AutoCreateAutoexec = false;
    }
    void TearDown() override
    {
        SetLauncherCommandLine(QString());
        DebugMode = false;
        QFile::setPermissions(game() + u"/base"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    QString launchesLog() const { return game() + u"/launches.log"_s; }

    // The argument lists the stand-in game recorded, waiting (bounded) for count of them.
    QList<QStringList> launches(int count)
    {
        QList<QStringList> runs;
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            runs.clear();
            QFile f(launchesLog());
            if (f.open(QIODevice::ReadOnly)) {
                QStringList current;
                const QList<QByteArray> lines = f.readAll().split('\n');
                for (const QByteArray &line : lines) {
                    if (line == "--") {
                        runs.append(current);
                        current.clear();
                    } else if (!line.isEmpty()) {
                        current.append(QString::fromUtf8(line));
                    }
                }
            }
            if (runs.size() >= count) return runs;
            QThread::msleep(20);
        }
        return runs;
    }
    static QByteArray readLog()
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void host()
    {
        shell.current.multiplayer = true;
        shell.current.host = true;
        shell.current.mapName = u"dm1"_s;
    }
    void run() { RunCommand(shell, options, nullptr); }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    testsupport::FakeShell shell;
    Options options;
};

TEST_F(RunSiNTest, HostingStartsTheGameWithTheComposedArguments)
{
    host();
    shell.current.usePort = true;
    FakeDialogs dialogs;
    run();
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0],
        (QStringList { u"+set"_s, u"listen"_s, u"1"_s, u"+set"_s, u"port"_s, u"22450"_s, u"+exec"_s,
            u"TarvexServer.cfg"_s }));
    EXPECT_TRUE(QFileInfo(game() + u"/base/TarvexServer.cfg"_s).isFile());
    EXPECT_TRUE(shell.enabled);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(RunSiNTest, JoiningAndSinglePlayer)
{
    shell.current.multiplayer = true;
    shell.current.host = false;
    shell.current.hostName = u"MyServer"_s;
    FakeDialogs dialogs;
    run();
    ASSERT_EQ(launches(1).size(), 1);

    shell.current.multiplayer = false;
    shell.current.host = true;
    shell.current.modName = u"Redemption"_s;
    shell.current.mapName = u"ReDM1"_s;
    shell.current.extraParams = u"+set  cheats 1"_s;
    run();
    const auto runs = launches(2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"MyServer"_s }));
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

TEST_F(RunSiNTest, GoNowEndsEvenWithoutEnd)
{
    SetLauncherCommandLine(u"/go:now"_s);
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
    SetLauncherCommandLine(u"/go:ask"_s);
    run();
    EXPECT_EQ(shell.endCalls, 0);
    SetLauncherCommandLine(u"/go:ask /end"_s);
    run();
    EXPECT_EQ(launches(2).size(), 2);
    EXPECT_EQ(shell.endCalls, 0) << "/go:ask never matches */go:*now*";
}

TEST_F(RunSiNTest, DebugShowsTheLineAndOffersTheClipboardInsteadOfLaunching)
{
    DebugMode = true;
    host();
    FakeDialogs dialogs;
    dialogs.answer(Answer::Yes);
    QApplication::clipboard()->clear();
    run();
    const QString line = u"SiN.exe +set listen 1 +exec TarvexServer.cfg"_s;
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, line + u"\r\n\r\nCopy Command Line To Clipboard?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Command line"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.calls()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(QApplication::clipboard()->text(), line);
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
    EXPECT_TRUE(shell.enabled);
    const QByteArray tail = QByteArray("Making TarvexServer.cfg file...\r\nDisplaying command line (")
        + line.toUtf8() + QByteArray(")\r\n");
    EXPECT_TRUE(readLog().endsWith(tail)) << readLog().constData();
}

TEST_F(RunSiNTest, DebugWithForcerunLaunchesAndLogsTheLine)
{
    DebugMode = true;
    SetLauncherCommandLine(u"/debug /forcerun"_s);
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    run();
    EXPECT_EQ(launches(1).size(), 1);
    EXPECT_TRUE(readLog().endsWith("Setting SiN command line before launch...\r\n"
                                   "Making TarvexServer.cfg file...\r\n"
                                   "Launching SiN with command line : SiN.exe +map \"dm1\"\r\n"
                                   "...SiN launched\r\n"));
}

TEST_F(RunSiNTest, NosinDoesEverythingButStartTheGame)
{
    DebugMode = true;
    SetLauncherCommandLine(u"/debug /forcerun /NoSin"_s);
    host();
    shell.current.closeOnRun = true;
    FakeDialogs dialogs;
    run();
    EXPECT_TRUE(QFileInfo(game() + u"/base/TarvexServer.cfg"_s).isFile());
    EXPECT_TRUE(readLog().endsWith("...SiN launched\r\n"));
    EXPECT_EQ(shell.endCalls, 1);
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
}

TEST_F(RunSiNTest, RefusedChecksLeaveTheWindowAsItWas)
{
    host();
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
    DebugMode = true;
    SetLauncherCommandLine(u"/debug /forcerun"_s);
    ASSERT_TRUE(QFile::remove(game() + u"/SiN.exe"_s));
    shell.current.mapName = u"dm1"_s;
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
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(RunSiNTest, UnwritableBaseTellsAndTheGameStillStarts)
{
    host();
    const QString cfg = game() + u"/base/TarvexServer.cfg"_s;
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
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    run();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"Value To Big"_s);
    EXPECT_EQ(shell.current.flags.extraText, u"0"_s) << "the window shows the reset value";
    EXPECT_EQ(launches(2).size(), 2);
}

TEST_F(RunSiNTest, RunMenuLaunchesWithoutTheChecks)
{
    host();
    shell.current.usePassword = true; // the checks would refuse this
    QPushButton runButton(u"Host &Game"_s);
    std::unique_ptr<QMenu> menu(CreateRunMenu(shell, options, nullptr, &runButton, nullptr));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Host &Game"_s);
    EXPECT_EQ(actions[1]->text(), u"View Command Line..."_s);
    FakeDialogs dialogs;
    actions[0]->trigger();
    EXPECT_EQ(launches(1).size(), 1);
    std::unique_ptr<QMenu> noButton(CreateRunMenu(shell, options, nullptr, nullptr, nullptr));
    EXPECT_EQ(noButton->actions().value(0)->text(), u"Run &SiN"_s);
}

TEST_F(RunSiNTest, ViewerShowsTheLineAndTheServerConfigButton)
{
    host();
    FakeDialogs dialogs;
    {
        frmComLine viewer(shell, options, nullptr, nullptr);
        EXPECT_EQ(viewer.windowTitle(), u"SiN Command Line"_s);
        EXPECT_EQ(viewer.txtComLine()->toPlainText(), u"SiN.exe +set listen 1 +exec TarvexServer.cfg"_s);
        EXPECT_EQ(viewer.cmdServerConfig()->text(), u"TarvexServer.cfg"_s);
        EXPECT_FALSE(viewer.cmdServerConfig()->isHidden());
        // Enter in the line must not open the config through the first button.
        viewer.show();
        EXPECT_EQ(viewer.focusWidget(), viewer.txtComLine());
    }
    // Single player with "Host Game" selected still writes the file, but the line does not run it.
    shell.current.multiplayer = false;
    frmComLine viewer(shell, options, nullptr, nullptr);
    EXPECT_EQ(viewer.txtComLine()->toPlainText(), u"SiN.exe +map \"dm1\""_s);
    EXPECT_TRUE(viewer.cmdServerConfig()->isHidden());
    EXPECT_FALSE(QFileInfo::exists(launchesLog()));
}

TEST_F(RunSiNTest, ViewerRunsTheLineAsEdited)
{
    shell.current.mapName = u"dm1"_s;
    FakeDialogs dialogs;
    frmComLine viewer(shell, options, nullptr, nullptr);
    auto *run = viewer.findChild<QPushButton *>(u"cmdRun"_s);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->text(), u"Run SiN"_s);
    viewer.txtComLine()->setPlainText(u"sin.EXE +map \"my map\"   +set a 1"_s);
    run->click();
    viewer.txtComLine()->setPlainText(u"+set b 2"_s);
    run->click();
    const auto runs = launches(2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (QStringList { u"+map"_s, u"my map"_s, u"+set"_s, u"a"_s, u"1"_s }));
    EXPECT_EQ(runs[1], (QStringList { u"+set"_s, u"b"_s, u"2"_s }));
    EXPECT_TRUE(shell.enabled);
}

TEST_F(RunSiNTest, ViewerCloseLogsAndCloses)
{
    DebugMode = true;
    FakeDialogs dialogs;
    frmComLine viewer(shell, options, nullptr, nullptr);
    viewer.show();
    viewer.findChild<QPushButton *>(u"cmdClose"_s)->click();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_TRUE(
        readLog().startsWith("previewing command line...\r\nSetting SiN command line before launch...\r\n"));
    EXPECT_TRUE(readLog().endsWith("\tclosing command line window\r\n"));
}

} // namespace
