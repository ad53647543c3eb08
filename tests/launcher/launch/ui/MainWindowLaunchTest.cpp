// The launch on the real main window: the state its controls give the launch, the
// Run button's wiring, and the console-log window opened by the checks.
#include "launcher/launch/LaunchSnapshot.h"
#include "launcher/launch/RunSiN.h"
#include "launcher/shell/ui/frmMain.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"
#include "tools/SampleInstall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

namespace {

// Drives a real main window that stands in a sample installation inside a temporary folder. SetUp
// builds the installation, makes it the current folder and only then creates the window. The tests
// fill in controls by object name and then either compose the launch from the window's state or
// press Run, and judge the outcome by the files in the game folder, the dialogs recorded and
// whether the window is enabled or ended. On teardown the window goes first, then the folder
// guard, and the temporary folder is removed after both.
class MainWindowLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        // The ASSERT macros leave SetUp on failure, so no window is built on a folder that lacks
        // its installation.
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
        main = std::make_unique<frmMain>();
        // Set after construction, since the options belong to the window, and before a test can
        // launch anything.
        main->options().AutoCreateAutoexec = false;
        main->options().AlwaysSave = 0; // ending stores nothing
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    // Searches below w for a child with both this type and this object name. A miss is recorded
    // with the name, but EXPECT does not stop the test, so the null pointer still reaches the
    // caller.
    template <typename T> static T *control(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The game runs as a process of its own and may write its log after the Run handler has
    // returned, so this polls. A file that does not exist yet fails to open and counts as not
    // launched; one without the "--" line end counts as still being written.
    bool launched()
    {
        return testsupport::waitUntil(
            [this] {
                QFile f(game() + u"/launches.log"_s);
                return f.open(QIODevice::ReadOnly) && f.readAll().contains("--\n");
            },
            20000);
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    std::unique_ptr<frmMain> main;
};

TEST_F(MainWindowLaunchTest, SnapshotReadsTheWindowsControls)
{
    // The local reference hides the fixture's pointer of the same name, which is why the member
    // needs this-> here.
    frmMain &main = *this->main;
    control<QComboBox>(main, "cboMapName")->setEditText(u"DM2"_s);
    control<QComboBox>(main, "cboMODName")->setEditText(u"ctf"_s);
    control<QComboBox>(main, "cboAddidCommand")->setEditText(u"+set cheats 1"_s);
    control<QComboBox>(main, "cboHostName")->setEditText(u"my host"_s);
    control<QCheckBox>(main, "chkMPOptions")->setChecked(true);
    control<QRadioButton>(main, "optHost(1)")->setChecked(true);
    control<QRadioButton>(main, "DedicatedServer")->setChecked(true);
    control<QCheckBox>(main, "chkPort")->setChecked(true);
    control<QLineEdit>(main, "txtPort")->setText(u"1234"_s);
    control<QCheckBox>(main, "chkPassword")->setChecked(true);
    control<QLineEdit>(main, "txtPassword")->setText(u"pw"_s);
    control<QLineEdit>(main, "txtMaxPlayers")->setText(u"16"_s);
    control<QLineEdit>(main, "txtFrag")->setText(u"20"_s);
    control<QLineEdit>(main, "txtTime")->setText(u"30"_s);
    control<QCheckBox>(main, "chkDMFlag(2)")->setChecked(true);

    // Taken after the last control is set, because the snapshot is made from this state and not
    // from the widgets.
    MainState state = main.state();
    const LaunchSnapshot s = SnapshotOf(state, main.options(), main.modControl());
    EXPECT_EQ(s.mapText, u"DM2"_s);
    EXPECT_EQ(s.modText, u"ctf"_s);
    EXPECT_EQ(s.extraParams, u"+set cheats 1"_s);
    EXPECT_EQ(s.hostName, u"my host"_s);
    EXPECT_TRUE(s.multiplayer);
    // The join choice and the dedicated choice are both radio buttons yet hold together, so they
    // must not end up in one exclusive group. Choosing dedicated does turn listen off.
    EXPECT_TRUE(s.join);
    EXPECT_TRUE(s.dedicated);
    EXPECT_FALSE(s.listen);
    EXPECT_TRUE(s.usePort);
    // Ports and limits stay as the typed text in the snapshot; the flags below are a number.
    EXPECT_EQ(s.portText, u"1234"_s);
    EXPECT_TRUE(s.usePassword);
    EXPECT_EQ(s.password, u"pw"_s);
    EXPECT_EQ(s.maxClients, u"16"_s);
    EXPECT_EQ(s.fragLimit, u"20"_s);
    EXPECT_EQ(s.timeLimit, u"30"_s);
    // Box 2 alone is ticked, and 2 to the power 2 is 4.
    EXPECT_EQ(s.dmFlags, 4);
}

TEST_F(MainWindowLaunchTest, WindowAsItStartsHostsAListenServer)
{
    frmMain &main = *this->main;
    control<QComboBox>(main, "cboMapName")->setEditText(u"dm1"_s);
    FakeDialogs dialogs;
    MainState state = main.state();
    // Composing has a side effect: it writes the server config as well as returning the line. The
    // map is therefore missing from the line and is looked for in the file below.
    EXPECT_EQ(ComString(state, main.options(), main.modControl(), main.run().log()),
        u"SiN.exe +set listen 1 +exec TarvexServer.cfg"_s);
    QFile cfg(game() + u"/base/TarvexServer.cfg"_s);
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    // The map command follows the flags after two empty lines, and the line ends are CR LF, so the
    // file is read as raw bytes.
    EXPECT_TRUE(cfg.readAll().contains("set dmflags 0\r\n\r\n\r\nmap \"dm1\"\r\n"));
}

TEST_F(MainWindowLaunchTest, RunButtonLaunchesAndCloseOnRunEnds)
{
    frmMain &main = *this->main;
    control<QComboBox>(main, "cboMapName")->setEditText(u"dm1"_s);
    control<QCheckBox>(main, "chkCloseOnRun")->setChecked(true);
    FakeDialogs dialogs;
    control<QPushButton>(main, "cmdRun")->click();
    EXPECT_TRUE(launched());
    EXPECT_TRUE(main.Ended());
}

TEST_F(MainWindowLaunchTest, LeftoverConsoleLogOpensItsWindowAndCancelStopsTheLaunch)
{
    frmMain &main = *this->main;
    control<QComboBox>(main, "cboMapName")->setEditText(u"dm1"_s);
    // The line asks the game for a console log, which is what makes a leftover one matter.
    control<QComboBox>(main, "cboAddidCommand")->setEditText(u"+set logfile 1"_s);
    {
        QFile log(game() + u"/base/qconsole.log"_s);
        // The file stays empty and is closed at the end of the block; that it exists is enough to
        // open the window.
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    QString caption;
    // Queued before the launch because runCommand does not return while the modal window is open.
    // The timer fires inside that window's own event loop, where it can read the title and press
    // Cancel.
    QTimer::singleShot(0, [&caption] {
        QWidget *modal = QApplication::activeModalWidget();
        // Inside the lambda ASSERT leaves only the lambda, not the test.
        ASSERT_NE(modal, nullptr);
        caption = modal->windowTitle();
        auto *cancel = modal->findChild<QPushButton *>(u"cmdCancel"_s);
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    FakeDialogs dialogs;
    main.runCommand();
    EXPECT_EQ(caption, u"QConsole.log file already in base"_s);
    // Cancel is passed back to the launch through this option.
    EXPECT_FALSE(main.options().ContinueLaunch);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/launches.log"_s));
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s)) << "refused before composing";
    // Cancelling keeps the old log; it is not deleted on the way out.
    EXPECT_TRUE(QFileInfo::exists(game() + u"/base/qconsole.log"_s));
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(main.Ended());
}

// A link the game folder came with, aimed at a file of the user's: the Run
// button says which file and why, writes nothing and starts nothing.
TEST_F(MainWindowLaunchTest, RunButtonStopsAtALinkOutOfTheGameFolder)
{
    frmMain &main = *this->main;
    // The target lies beside the SiN folder, not in it, which is what puts the link outside the
    // game folder.
    const QString victim = tmp.path() + u"/bashrc"_s;
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alias ls=ls\n");
    }
    // The link takes the very name the launch writes when the window hosts, so a plain open for
    // writing would follow it and replace the target's text.
    ASSERT_TRUE(QFile::link(victim, game() + u"/base/TarvexServer.cfg"_s));
    control<QComboBox>(main, "cboMapName")->setEditText(u"dm1"_s);
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    QTest::mouseClick(control<QPushButton>(main, "cmdRun"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Error Writing Settings File"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(dialogs.messages()[0].text,
        u"The server config file base/TarvexServer.cfg was not written, and SiN was not started:\r\n\r\n"
        u"it is a link to "_s
            + victim
            + u", outside the game folder\r\n\r\nIn the game folder Tarvex follows a link only to a regular "
              u"file inside the game folder. Remove the link, and run SiN again."_s);
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the content, because a write through the link would leave the link itself looking
    // unchanged.
    EXPECT_EQ(f.readAll(), QByteArray("alias ls=ls\n"));
    EXPECT_FALSE(QFileInfo::exists(game() + u"/launches.log"_s));
    EXPECT_TRUE(main.isEnabled());
    // The failed launch gives the window back, so the link can be removed and Run pressed again.
    EXPECT_FALSE(main.Ended());
}

// Typed as a user types it: an address that would give the game a command of its own.
TEST_F(MainWindowLaunchTest, AJoinAddressWithACommandIsRefusedBeforeAnythingIsWritten)
{
    frmMain &main = *this->main;
    main.show();
    // Key events and mnemonics need a window that is really on screen, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // "&Multiplayer Game" by its mnemonic, then "Join Game" with the space bar.
    QTest::keyClick(&main, Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(control<QCheckBox>(main, "chkMPOptions")->isChecked());
    QRadioButton *join = control<QRadioButton>(main, "optHost(1)");
    join->setFocus();
    QTest::keyClick(join, Qt::Key_Space);
    ASSERT_TRUE(join->isChecked());
    QComboBox *host = control<QComboBox>(main, "cboHostName");
    // Keys sent to a disabled box would be dropped, and the test would then run with an empty
    // address.
    ASSERT_TRUE(host->isEnabled());
    host->setFocus();
    QTest::keyClicks(host, u"127.0.0.1 +exec evil.cfg"_s);
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // Not even the option that turns the checks off lets it through.
    main.options().CheckAllErrors = 0;
    QTest::mouseClick(control<QPushButton>(main, "cmdRun"), Qt::LeftButton);
    // One dialog and no more: the launch ends at the first refusal and does not go on to other
    // questions.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"127.0.0.1 +exec evil.cfg is not a valid host name!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Not A Valid Host Name!"_s);
    // Refused before the line was composed: nothing was started that could still write.
    EXPECT_FALSE(QFileInfo::exists(game() + u"/launches.log"_s));
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s));
    // Joining has a config file of its own, so both names are checked.
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexJoin.cfg"_s));
    EXPECT_TRUE(main.isEnabled());
}

// A map typed with a command after it, in single player where the map stands on the line.
TEST_F(MainWindowLaunchTest, AMapWithACommandIsRefusedBeforeAnythingIsWritten)
{
    frmMain &main = *this->main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QComboBox *map = control<QComboBox>(main, "cboMapName");
    map->setFocus();
    // The typed text must be the whole content of the box, since the message below repeats it word
    // for word.
    QTest::keyClicks(map, u"dm1 +exec evil.cfg"_s);
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    QTest::mouseClick(control<QPushButton>(main, "cmdRun"), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"dm1 +exec evil.cfg is not a valid map name!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Not A Valid Map Name!"_s);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/launches.log"_s));
    // A window left at its starting choices writes this file as soon as the line is composed, so
    // its absence shows that the refusal came earlier.
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/TarvexServer.cfg"_s));
}

} // namespace
