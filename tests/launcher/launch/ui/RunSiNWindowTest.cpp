// The Run menu and the command-line viewer on a sample installation: what the
// stand-in game receives from them.
#include "launcher/launch/ui/RunMenu.h"
#include "launcher/launch/ui/frmComLine.h"
#include "tests/launcher/launch/RunSiNFixture.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using testsupport::FakeDialogs;

namespace {

using launchtest::RunSiNTest;

TEST_F(RunSiNTest, RunMenuLaunchesWithoutTheChecks)
{
    host();
    shell.current.usePassword = true; // the checks would refuse this
    QPushButton runButton(u"Host &Game"_s);
    std::unique_ptr<QMenu> menu(CreateRunMenu(shell, options, nullptr, &runButton, nullptr));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Host &Game"_s);
    EXPECT_EQ(actions[1]->text(), u"&View Command Line..."_s);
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
    // "SiN.exe" in any case is the game of the game folder.
    viewer.txtComLine()->setPlainText(u"sin.EXE +map \"my map\"   +set a 1"_s);
    run->click();
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], (QStringList { u"+map"_s, u"my map"_s, u"+set"_s, u"a"_s, u"1"_s }));
    EXPECT_TRUE(shell.enabled);

    // A line that names no program starts none: the game is not slipped in before it.
    dialogs.answer(Answer::OK);
    viewer.txtComLine()->setPlainText(u"+set b 2"_s);
    run->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"An Unknown Error Ocoured Running SiN!"_s);
    ASSERT_TRUE(noGameRunning());
    EXPECT_EQ(launches(1).size(), 1);
    EXPECT_TRUE(shell.enabled);
}

TEST_F(RunSiNTest, ViewerStartsTheProgramTheLineNames)
{
    const QString inGame = recorder(game() + u"/Record.sh"_s);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString onPath = recorder(bin.filePath(u"tool.sh"_s));
    env.set("PATH", QFile::encodeName(bin.path()) + ":" + qgetenv("PATH"));
    // A Windows program of the game folder goes through the runner.
    const QString runner = recorder(bin.filePath(u"runner.sh"_s));
    windowsProgram(game() + u"/Other.exe"_s);
    options.Runner = runner;

    FakeDialogs dialogs;
    frmComLine viewer(shell, options, nullptr, nullptr);
    auto *run = viewer.findChild<QPushButton *>(u"cmdRun"_s);
    viewer.txtComLine()->setPlainText(u"record.SH +map \"dm 1\""_s);
    run->click();
    viewer.txtComLine()->setPlainText(u"  tool.sh one"_s);
    run->click();
    viewer.txtComLine()->setPlainText(u"\"other.exe\" +set x 1"_s);
    run->click();
    EXPECT_EQ(recorded(inGame), (QStringList { u"+map"_s, u"dm 1"_s }));
    EXPECT_EQ(recorded(onPath), QStringList { u"one"_s });
    EXPECT_EQ(recorded(runner),
        (QStringList { QFileInfo(game() + u"/Other.exe"_s).absoluteFilePath(), u"+set"_s, u"x"_s, u"1"_s }));
    EXPECT_FALSE(QFileInfo::exists(launchesLog())) << "the game was not started";
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(RunSiNTest, ViewerCloseLogsAndCloses)
{
    shell.context = RunContext(QString(), DebugLog::On());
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
