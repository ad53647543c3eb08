// The real launcher started offscreen on a generated game folder, and closed by
// the desktop's quit signal: also while a window of a launch is open.
#include "tests/launcher/shell/ShellFixture.h"
#include "tests/support/Wait.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the built launcher as a separate process. The tests cannot look into its windows, so they
// follow its progress through the debug log and judge the end by the exit status.
class BinarySmokeTest : public ShellFixture {
protected:
    // The sample generator when it is built, else a bare "base\maps".
    QString sampleGame()
    {
        // The folder name contains a space on purpose of the path handling: the path reaches the
        // launcher as part of a single argument and must survive whole.
        const QString dir = games.path() + u"/sample sin"_s;
        const QString generator = QStringLiteral(TARVEX_BIN_DIR) + u"/tarvex-sample"_s;
        // The checks run from left to right, so the generator is started only if it is executable.
        // It must exit with 0 and leave a "base" folder, otherwise the bare folder is used.
        if (QFileInfo(generator).isExecutable() && QProcess::execute(generator, { dir }) == 0
            && QFileInfo(dir + u"/base"_s).isDir())
            return dir;
        return makeGame(u"sample sin"_s);
    }

    // Reads the log again and again for up to 60 seconds. A line ending in "*" is matched as a
    // prefix: "Displaying command line (*" accepts a log line that starts with "Displaying command
    // line (". Other lines must match in full.
    bool waitForLogLine(QProcess &p, const QString &line)
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            for (const QString &l : logLines()) {
                if (l == line || (line.endsWith(u'*') && l.startsWith(line.chopped(1)))) return true;
            }
            // A launcher that has already ended makes the wait fail at once instead of using up
            // the full time.
            if (p.state() == QProcess::NotRunning) return false;
            // This is both the pause between two reads and the chance for QProcess to notice the
            // end of the program, since no event loop runs here.
            p.waitForFinished(50);
        }
        return false;
    }
    void start(QProcess &p, const QStringList &args)
    {
        const QString program = QStringLiteral(TARVEX_BIN_DIR) + u"/Tarvex"_s;
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        // The inherited environment is kept and one variable is added: the offscreen platform lets
        // the launcher open its windows without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(environment);
        // The working directory is the parent of the game folders, so the launcher has to find the
        // game through its /path switch.
        p.setWorkingDirectory(games.path());
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted());
    }
};

TEST_F(BinarySmokeTest, StartsOnTheGameFolderAndClosesCleanlyOnSigterm)
{
    const QString game = sampleGame();

    QProcess p;
    start(p, { u"/debug"_s, u"/path:"_s + game, u"/dontsave"_s });

    const bool shown = waitForLogLine(p, u"Displaying main Tarvex window"_s);
    // The process is stopped before the assertion below leaves the test.
    if (!shown) p.kill();
    ASSERT_TRUE(shown) << p.readAllStandardError().toStdString() << "\nlog:\n"
                       << logLines().join(u"\n"_s).toStdString();

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000));
    // A process ended by the signal's default action would be reported as a crash exit. A normal
    // exit with code 0 shows that the launcher handled SIGTERM and shut down by itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    const QStringList lines = logLines();
    // The checks below read the first line and the last two by position, so fewer than three lines
    // must stop the test here.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().startsWith(u"Entering debug mode - Tarvex 1.2.3 - "_s));
    EXPECT_TRUE(lines.contains(u"SiN found (base) in "_s + QFileInfo(game).canonicalFilePath()));
    const QString &closing = lines.at(lines.size() - 2);
    EXPECT_TRUE(closing.startsWith(u"Closing Tarvex - "_s)) << closing.toStdString();
    // The closing line is underlined with as many "=" signs as it has characters: 30 characters
    // need 30 signs.
    EXPECT_EQ(lines.last(), QString(closing.size(), QLatin1Char('=')));
}

struct QuitCase {
    const char *name;
    bool leftoverConsoleLog;
    const char16_t *extraSwitches;
    const char16_t *openLine; // the debug-log line written as the window opens ("*" ends a prefix)
};

[[maybe_unused]] void PrintTo(const QuitCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuitDuringLaunchTest : public BinarySmokeTest, public ::testing::WithParamInterface<QuitCase> { };

// A count-down launch opens a window of the launch and the desktop asks the
// program to end meanwhile: it ends, and the game is not started after all.
TEST_P(QuitDuringLaunchTest, EndsWithoutLaunching)
{
    const QString game = sampleGame();
    ASSERT_TRUE(QFileInfo::exists(game + u"/SiN.exe"_s)) << "needs the sample installation's stand-in game";
    if (GetParam().leftoverConsoleLog) {
        // The first case needs an old console log in the folder as well as its logfile switch,
        // since its expected log line speaks of both.
        QFile log(game + u"/base/qconsole.log"_s);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("an old console log\r\n");
    }

    QProcess p;
    QStringList args { u"/debug"_s, u"/path:"_s + game, u"/dontsave"_s, u"/map:dm1"_s, u"/go:wait"_s,
        u"1"_s };
    // "/forcerun|/addcom:+set logfile 1" becomes two arguments, and the spaces stay inside the
    // second. The empty text of the other case adds none, because empty parts are skipped.
    args << QString::fromUtf16(GetParam().extraSwitches).split(u'|', Qt::SkipEmptyParts);
    start(p, args);
    // The signal must not be sent before this line appears, or the test would cover a quit without
    // an open launch window.
    const bool open = waitForLogLine(p, QString::fromUtf16(GetParam().openLine));
    if (!open) p.kill();
    ASSERT_TRUE(open) << p.readAllStandardError().toStdString() << "\nlog:\n"
                      << logLines().join(u"\n"_s).toStdString();

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The stand-in game writes this file whenever it is started: once no stand-in
    // runs, one started before the end would have written it.
    ASSERT_TRUE(testsupport::waitUntil(
        [&game] { return !testsupport::programRunning(game + u"/SiN.exe"_s); }, 20000));
    EXPECT_FALSE(QFileInfo::exists(game + u"/launches.log"_s));
    const QStringList lines = logLines();
    // The log is a second witness beside the missing launches file: the launcher itself must not
    // claim a launch either.
    EXPECT_FALSE(lines.contains(u"...SiN launched"_s)) << lines.join(u"\n"_s).toStdString();
    EXPECT_TRUE(std::any_of(
        lines.cbegin(), lines.cend(), [](const QString &l) { return l.startsWith(u"Closing Tarvex - "_s); }));
}

INSTANTIATE_TEST_SUITE_P(Windows, QuitDuringLaunchTest,
    ::testing::Values(QuitCase { "ConsoleLogWindow", true, u"/forcerun|/addcom:+set logfile 1",
                          u"\t! old qconsole.log file and -condebug in command line" },
        QuitCase { "DebugCommandLineBox", false, u"", u"Displaying command line (*" }),
    [](const ::testing::TestParamInfo<QuitCase> &info) { return std::string(info.param.name); });

} // namespace
