// Starting SiN through a runner from the real main window, with stand-ins that take
// their time as Wine does on a fresh Wine folder: the window stays, busy, until the
// game runs ("Close On Run" hides it only then), and a failure comes back to it.
#include "launcher/shell/ui/frmMain.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using testsupport::FakeDialogs;

namespace {

// What the window looked like at one moment of the launch.
struct Look {
    bool visible;
    bool enabled;
    QString caption;
    bool gameStarted;
};

class MainWindowWineStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid() && bin.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        // The game is a Windows program again: it needs the runner.
        QFile exe(game() + u"/SiN.exe"_s);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly | QIODevice::Truncate));
        exe.write(QByteArray("MZ\x90\0", 4));
        exe.close();
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
        // The debug log tells how the follow ended; /forcerun starts the game all the same.
        main = std::make_unique<frmMain>(RunContext::FromCommandLine(u"/debug /forcerun"_s));
        main->options().AutoCreateAutoexec = false;
        main->options().AlwaysSave = 0;
        main->findChild<QComboBox *>(u"cboMapName"_s)->setEditText(u"dm1"_s);
        main->findChild<QCheckBox *>(u"chkCloseOnRun"_s)->setChecked(true);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        // The stand-in game, when it got that far, is ours to end.
        QFile pid(runnerPath() + u".pid"_s);
        if (pid.open(QIODevice::ReadOnly)) {
            const qint64 id = pid.readAll().trimmed().toLongLong();
            if (id > 0) ::kill(pid_t(id), SIGTERM);
        }
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    // Named "wine": the busy text names Wine.
    QString runnerPath() const { return bin.filePath(u"wine"_s); }
    void useRunner(const QByteArray &body)
    {
        QFile f(runnerPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        main->options().Runner = runnerPath();
    }
    // Presses Run and notes how the window looks every tenth of a second until it returns.
    QList<Look> runAndWatch()
    {
        QList<Look> looks;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            looks.append({ main->isVisible(), main->isEnabled(), main->windowTitle(),
                QFileInfo::exists(game() + u"/game-started"_s) });
        });
        sample.start(100);
        QTest::mouseClick(main->findChild<QPushButton *>(u"cmdRun"_s), Qt::LeftButton);
        return looks;
    }
    static QStringList logLines()
    {
        QFile f(DebugLogPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    const QString caption = app::kTitle + u" v"_s + app::kVersion;
    testsupport::TempEnv env;
    QTemporaryDir tmp;
    QTemporaryDir bin;
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    std::unique_ptr<frmMain> main;
};

TEST_F(MainWindowWineStart, AnErrorOnStandardOutputAfterFiveSecondsComesBackToTheWindow)
{
    useRunner("sleep 5\n"
              "echo 'ShellExecuteEx failed: File not found.'\n"
              "exit 1\n");
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    const QList<Look> looks = runAndWatch();

    ASSERT_EQ(dialogs.calls().size(), 1);
    const QString text = u"\""_s + runnerPath()
        + u"\" ended with an error (exit code 1) right after starting SiN.exe. "
          u"Its last lines of standard output:\r\n\r\n"
          u"ShellExecuteEx failed: File not found."_s;
    EXPECT_EQ(dialogs.calls()[0].text, text);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Did Not Start"_s);
    // Five seconds of a window in sight, busy and saying so.
    ASSERT_GE(looks.size(), 30);
    for (const Look &look : looks) {
        EXPECT_TRUE(look.visible);
        EXPECT_FALSE(look.enabled);
        EXPECT_EQ(look.caption, caption + u" - Starting SiN through Wine..."_s);
    }
    // Back to the window, which can change the runner and run again.
    EXPECT_FALSE(main->Ended());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_TRUE(logLines().contains(u"#\""_s + runnerPath()
        + u"\" ended with an error (exit code 1) right after starting SiN.exe. Its last lines of standard output:"_s));
    EXPECT_TRUE(logLines().contains(u"\tShellExecuteEx failed: File not found."_s));
}

TEST_F(MainWindowWineStart, TenSilentSecondsThenTheGameCloseOnRunHidesOnlyThen)
{
    useRunner("echo $$ > \"$0.pid\"\n"
              "sleep 10\n"
              "cd \"$(dirname \"$1\")\"\n"
              ": > game-started\n"
              "exec 3< base/pak0.sin\n"
              "exec sleep 120\n");
    FakeDialogs dialogs;
    const QList<Look> looks = runAndWatch();

    EXPECT_TRUE(dialogs.calls().isEmpty());
    ASSERT_GE(looks.size(), 60);
    for (const Look &look : looks) {
        if (!look.gameStarted) {
            EXPECT_TRUE(look.visible) << "hidden before the game ran";
            EXPECT_EQ(look.caption, caption + u" - Starting SiN through Wine..."_s);
        }
    }
    EXPECT_TRUE(main->Ended()) << "Close On Run, once the game runs";
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(QFileInfo::exists(game() + u"/game-started"_s));
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(u"\tStarting SiN through Wine..."_s));
    EXPECT_TRUE(log.contains(u"\tSiN is running (it holds base/pak0.sin open)"_s)) << "seen, not timed out";
    EXPECT_TRUE(log.contains(u"...SiN launched"_s));
}

} // namespace
