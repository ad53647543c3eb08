// A runner named by the caller wins over the stored one, so a runner changed in the
// options of this run is used at once; a runner that is missing, or that ends with an
// error while it is watched, is told apart from a start.
#include "platform/Process.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The file is closed before its permissions change, so a script is complete and no longer open for
// writing when it is run; Linux refuses to execute a file that is open for writing.
void writeFile(const QString &path, const QByteArray &bytes, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QStringList recorded(const QString &script)
{
    QFile out(script + u".out"_s);
    testsupport::waitUntil([&out] { return out.exists(); }, 20000);
    if (!out.open(QIODevice::ReadOnly)) return { u"<nothing recorded>"_s };
    return QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(StartProgramWithRunner, UsesTheGivenRunnerNotTheStoredOne)
{
    testsupport::TempEnv env;
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    // The arguments go to a temporary name that is then renamed, so once the .out file exists it
    // is complete and recorded cannot read half of it.
    const QByteArray script = "#!/bin/sh\n"
                              "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.tmp\"\n"
                              "mv \"$0.tmp\" \"$0.out\"\n";
    const QString given = game.filePath(u"given.sh"_s);
    const QString stored = game.filePath(u"stored.sh"_s);
    writeFile(given, script, true);
    writeFile(stored, script, true);
    // The length is given because the bytes contain a zero, where a plain C string would end.
    writeFile(game.filePath(u"SiN.exe"_s), QByteArray("MZ\x90\0", 4), false);
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, stored));

    // The program is asked for as sin.exe while the file is SiN.exe: the name is matched without
    // regard to case.
    ASSERT_TRUE(platform::startProgramWithRunner(u"sin.exe"_s, u"+map dm1"_s, game.path(), given));
    // The runner gets the full path in the spelling found on disk, and "+map dm1" arrives as two
    // arguments.
    EXPECT_EQ(recorded(given),
        (QStringList { u"["_s + QFileInfo(game.filePath(u"SiN.exe"_s)).absoluteFilePath() + u"]"_s,
            u"[+map]"_s, u"[dm1]"_s }));
    // Looked at after the given runner has recorded its arguments, so the start is known to have
    // happened by then.
    EXPECT_FALSE(QFileInfo::exists(stored + u".out"_s));
    EXPECT_FALSE(
        platform::startProgramWithRunner(u"SiN.exe"_s, QString(), game.path(), u"no-such-runner-xyz"_s));
}

using Outcome = platform::StartResult::Outcome;

// A game folder holding a Windows program, and runners that behave as Wine may.
class WatchedRunner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        writeFile(game.filePath(u"SiN.exe"_s), QByteArray("MZ\x90\0", 4), false);
    }
    QString runner(const char *name, const QByteArray &body)
    {
        const QString path = game.filePath(QString::fromLatin1(name));
        writeFile(path, "#!/bin/sh\n" + body, true);
        return path;
    }
    // The watch time is the longest the call observes the runner; it returns sooner when the
    // runner ends.
    platform::StartResult start(const QString &runnerPath, int watchMs)
    {
        return platform::startProgramWithRunner(
            u"SiN.exe"_s, u"+map dm1"_s, game.path(), runnerPath, watchMs);
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
};

TEST_F(WatchedRunner, AnErrorInTheFirstSecondsIsToldWithItsLastLines)
{
    // Wine without its 32-bit part says so and ends at once.
    const QString failing = runner("wine-without-32bit",
        "echo 'on the standard output' \n"
        "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do echo \"line $i\" >&2; done\n"
        "printf 'it looks like wine32 is missing, you should install it.\\r\\n\\n' >&2\n"
        "exit 3\n");
    const platform::StartResult r = start(failing, 20000);
    EXPECT_EQ(r.outcome, Outcome::EndedWithError);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.exitCode, 3);
    QStringList last;
    for (int i = 10; i <= 20; ++i)
        last << u"line "_s + QString::number(i);
    last << u"it looks like wine32 is missing, you should install it."_s;
    EXPECT_EQ(r.errorOutput, last.join(u"\r\n"_s));

    // The shell kills itself with a signal, so there is no exit code to report and -1 stands in
    // for it.
    const platform::StartResult crashed = start(runner("crashing", "kill -SEGV $$\n"), 20000);
    EXPECT_EQ(crashed.outcome, Outcome::EndedWithError);
    EXPECT_EQ(crashed.exitCode, -1);
    EXPECT_TRUE(crashed.errorOutput.isEmpty());
}

TEST_F(WatchedRunner, AQuickCleanEndIsAStart)
{
    // Writes straight to the .out file without a rename: the watch lasts until the runner ends, so
    // the file is complete when it is read.
    const QString quick = runner("quick", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.out\"\n");
    const platform::StartResult r = start(quick, 20000);
    EXPECT_EQ(r.outcome, Outcome::Started);
    EXPECT_EQ(recorded(quick),
        (QStringList { u"["_s + QFileInfo(game.filePath(u"SiN.exe"_s)).absoluteFilePath() + u"]"_s,
            u"[+map]"_s, u"[dm1]"_s }));
}

TEST_F(WatchedRunner, ARunnerStillRunningAfterTheWatchIsLeftRunning)
{
    // It writes to its error output after the watch, when nobody reads it any more.
    const QString slow = runner("slow",
        "sleep 2\n"
        "echo 'fixme: late chatter' >&2\n"
        "printf 'still alive\\n' > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
    QElapsedTimer watched;
    watched.start();
    // The watch of 300 ms ends long before the two seconds of sleep, and the limit of 1900 ms
    // below proves that the call did not wait for the runner.
    const platform::StartResult r = start(slow, 300);
    EXPECT_EQ(r.outcome, Outcome::Started);
    EXPECT_LT(watched.elapsed(), 1900) << "the watch ends before the runner does";
    // This line is written after the late message to the error output, so it shows that the runner
    // survived writing there.
    EXPECT_EQ(recorded(slow), QStringList { u"still alive"_s });
}

using Follow = platform::StartResult::Follow;

// The pid a stand-in wrote down, waiting (bounded) for it.
qint64 pidFrom(const QString &file)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            // A file still empty gives 0, as does text that is no number, so the loop tries again.
            const qint64 pid = f.readAll().trimmed().toLongLong();
            if (pid > 0) return pid;
        }
        QThread::msleep(10);
    }
    return 0;
}

TEST_F(WatchedRunner, AFileOfTheGamesFoldersHeldOpenIsTheGameRunning)
{
    // Wine becomes the game, which keeps its archives open from its first moments.
    ASSERT_TRUE(QDir(game.path()).mkpath(u"base"_s));
    writeFile(game.filePath(u"base/pak0.sin"_s), "PACK", false);
    // The shell writes down its pid and then becomes sleep through exec, which keeps both the pid
    // and the open archive. The 60 seconds outlast the watch, so the answer cannot come from the
    // runner ending.
    const QString holding = runner("holding",
        "echo $$ > \"$0.pid\"\n"
        "cd \"$(dirname \"$1\")\"\n"
        "exec 3< base/pak0.sin\n"
        "exec sleep 60\n");
    const platform::StartResult r = start(holding, 30000);
    const qint64 pid = pidFrom(holding + u".pid"_s);
    EXPECT_EQ(r.outcome, Outcome::Started);
    EXPECT_EQ(r.follow, Follow::GameRunning);
    // The path is given relative to the game folder.
    EXPECT_EQ(r.gameFile, u"base/pak0.sin"_s);
    // Must stop the test here: kill with pid 0 would signal the whole process group of the test.
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(pid_t(pid), 0), 0) << "found while it runs, not once it ended";
    ::kill(pid_t(pid), SIGTERM);
}

TEST_F(WatchedRunner, FilesBesideTheProgramAreNotTheGame)
{
    // The loader opens the program and the libraries beside it; that is no game yet.
    writeFile(game.filePath(u"ref_gl.dll"_s), "MZ", false);
    // Both files lie directly in the program's folder, unlike base/pak0.sin in the test above.
    // They are held for a second, long enough to be noticed, and the runner then ends cleanly,
    // which still counts as a start.
    const QString beside = runner("beside",
        "cd \"$(dirname \"$1\")\"\n"
        "exec 3< SiN.exe 4< ref_gl.dll\n"
        "sleep 1\n");
    const platform::StartResult r = start(beside, 30000);
    EXPECT_EQ(r.outcome, Outcome::Started);
    EXPECT_EQ(r.follow, Follow::RunnerEnded);
    EXPECT_TRUE(r.gameFile.isEmpty());
}

TEST_F(WatchedRunner, StandardOutputIsKeptApartFromTheErrorOutput)
{
    // One line goes to each stream; both come back separately and without their line ends.
    const platform::StartResult r = start(runner("start-failed",
                                              "echo 'ShellExecuteEx failed: File not found.'\n"
                                              "echo 'fixme:exec:SHELL_execute flags ignored' >&2\n"
                                              "exit 1\n"),
        30000);
    EXPECT_EQ(r.outcome, Outcome::EndedWithError);
    EXPECT_EQ(r.follow, Follow::RunnerEnded);
    EXPECT_EQ(r.output, u"ShellExecuteEx failed: File not found."_s);
    EXPECT_EQ(r.errorOutput, u"fixme:exec:SHELL_execute flags ignored"_s);
}

TEST_F(WatchedRunner, AMissingRunnerIsToldApart)
{
    // An unknown name, an empty one and a file without the execute bit all give the same outcome.
    EXPECT_EQ(start(u"no-such-runner-xyz"_s, 1000).outcome, Outcome::RunnerMissing);
    EXPECT_EQ(start(QString(), 1000).outcome, Outcome::RunnerMissing);
    const QString notExecutable = game.filePath(u"wine"_s);
    writeFile(notExecutable, "#!/bin/sh\n", false);
    EXPECT_EQ(start(notExecutable, 1000).outcome, Outcome::RunnerMissing);
    EXPECT_TRUE(platform::findRunner(notExecutable).isEmpty());
    EXPECT_EQ(platform::findRunner(u"sh"_s), QStandardPaths::findExecutable(u"sh"_s));
    // The runner exists here and the program does not, so the outcome must name the program as
    // what was not found.
    EXPECT_EQ(
        platform::startProgramWithRunner(u"Missing.exe"_s, QString(), game.path(), u"sh"_s, 1000).outcome,
        Outcome::NotFound);
}

} // namespace
