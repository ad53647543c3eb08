// A hidden "/go:now /end" run (a shortcut, the file manager's "Start") whose game does
// not start through the runner: the message is shown and written to the debug log,
// and the program ends with an exit code that says so.
#include "LauncherRun.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the real launcher against a sample install whose runner is a shell script that prints one
// line and exits with 1, then checks the three places where the failure must show: the exit code,
// the message box and the debug log. The install, the runner and the settings are all in place
// before the launcher starts. The sentence in first is built once and expected in both the box and
// the log.
TEST(HiddenLaunchFailure, EndsWithExitCodeOneAndTheMessageInTheDebugLog)
{
    QString why;
    if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
    testsupport::TempEnv env;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString game = tmp.path() + u"/SiN"_s;
    ASSERT_TRUE(MakeSampleInstall(game));
    {
        QFile exe(game + u"/SiN.exe"_s);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is given because the data ends in a zero byte, where a plain C string would
        // stop.
        exe.write(QByteArray("MZ\x90\0", 4));
    }
    const QString runner = tmp.path() + u"/wine"_s;
    {
        QFile f(runner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho 'ShellExecuteEx failed: File not found.'\nexit 1\n");
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, runner));

    reliability::LauncherRun run;
    const reliability::LauncherResult r = run.run(
        { u"/path:"_s + game, u"/map:dm1"_s, u"/debug"_s, u"/forcerun"_s, u"/go:now"_s, u"/end"_s }, 60000);
    ASSERT_TRUE(r.finished) << r.err.constData();
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1);
    const QString first = u"\""_s + runner
        + u"\" ended with an error (exit code 1) right after starting SiN.exe. Its last lines of standard output:"_s;
    // The whole list is compared, so a second box would fail the test too. Line breaks are LF here
    // but CRLF in the log below.
    EXPECT_EQ(r.messages(),
        QStringList { u"SiN Did Not Start\n"_s + first + u"\n\nShellExecuteEx failed: File not found."_s });
    QFile log(env.stateHome() + u"/Tarvex/Tarvex.log"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains(
        QString(u"\r\n#"_s + first + u"\r\n\tShellExecuteEx failed: File not found.\r\n"_s).toUtf8()))
        << text.constData();
    EXPECT_TRUE(text.contains("\r\n\tStarting SiN through Wine...\r\n"));
    EXPECT_FALSE(text.contains("...SiN launched"));
}

} // namespace
