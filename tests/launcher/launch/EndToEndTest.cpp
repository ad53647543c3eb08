// The real launcher started hidden on a sample installation: what the stand-in game
// receives, the configs it executes, and the settings a "/dontsave" run leaves.
#include "launcher/settings/ProfileRecords.h"
#include "platform/TextFile.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"
#include "tools/SampleInstall.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test builds a sample game in a temporary folder, runs the built launcher on it as a child
// process, and then judges the run by the files it left. The arguments come from the game's
// launches.log, the configs from its base folder, and the settings and debug log from the folders
// of env. runLauncher() is for runs that end by themselves, runUntilLogged() for runs that may
// stop in a dialog. launches() comes after either, since it waits for the game's own record. The
// table of switches and the single tests share one fixture.
struct EndToEndCase {
    const char *name;
    // Added after the switches that the cases have in common, so only what sets the case apart
    // goes here.
    QStringList switches;
    // Compared as a whole list, so the order of the game's arguments counts too.
    QStringList arguments;
    QByteArray serverConfig; // empty: none written
};

// googletest finds this function through the namespace of its argument when it prints a parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const EndToEndCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made has an empty path, and game() would then be
        // "/SiN" at the root of the file system. A fatal failure in SetUp() keeps the test body
        // from running.
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game(), &error)) << qPrintable(error);
        // Checked up front because waitForFinished() also returns false for a program that never
        // started, which would be told as a launcher that did not end.
        ASSERT_TRUE(QFileInfo(launcher()).isExecutable()) << qPrintable(launcher());
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    // The macro must expand to a plain string literal, as it is joined to "/Tarvex" while
    // compiling.
    static QString launcher() { return QStringLiteral(TARVEX_BIN_DIR "/Tarvex"); }

    // Runs the launcher to its end (bounded) and returns its exit code.
    int runLauncher(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform needs no display. The rest of the environment is handed on
        // unchanged.
        e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(e);
        // This is the parent of the game folder, so the runs have to name the game with "/path:".
        p.setWorkingDirectory(tmp.path());
        p.start(launcher(), args);
        // The limit is 60 seconds. After kill() the second wait collects the ended process before
        // p is destroyed, and the -1 fails a caller that expects 0.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the launcher did not end (a dialog waiting?): "
                          << p.readAllStandardError().constData();
            return -1;
        }
        return p.exitCode();
    }
    // Runs the launcher until the debug log holds line (true; the launcher is then
    // stopped, as it waits in a dialog) or until it ends (false).
    bool runUntilLogged(const QStringList &args, const QString &line)
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(tmp.path());
        p.start(launcher(), args);
        const QDeadlineTimer deadline(60000);
        bool logged = false;
        while (!deadline.hasExpired() && !logged) {
            // Opened anew on each pass, since the launcher may not have created the log yet and
            // adds to it while it runs.
            QFile log(env.stateHome() + u"/Tarvex/Tarvex.log"_s);
            if (log.open(QIODevice::ReadOnly))
                logged = log.readAll().contains(QByteArray(line.toUtf8() + "\r\n"));
            // QProcess updates its state while it handles events, here in the wait at the foot of
            // the loop. A launcher seen as ended had therefore ended before the log was read
            // above, and its last lines have been looked at.
            if (!logged && p.state() == QProcess::NotRunning) break;
            // Serves as the pause between two looks at the log, and is cut short when the launcher
            // ends.
            p.waitForFinished(50);
        }
        // Reached with a live process when the line was found or the 60 seconds ran out. The
        // second case also returns false.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        return logged;
    }
    // Reads the record of the game's starts: one argument a line, with "--" closing each run. The
    // lines "+map", "dm1", "--" give one run holding "+map" and "dm1". It waits up to 20 seconds
    // for count runs and returns what it has by then, so callers must check the size before they
    // index.
    QList<QStringList> launches(int count)
    {
        QList<QStringList> runs;
        testsupport::waitUntil(
            [&] {
                // Each poll reads the file from its beginning, so runs kept from the poll before
                // would be counted twice.
                runs.clear();
                QFile f(game() + u"/launches.log"_s);
                if (f.open(QIODevice::ReadOnly)) {
                    QStringList current;
                    for (const QByteArray &line : f.readAll().split('\n')) {
                        // A run is added only at its closing mark, so arguments still being
                        // written are never returned as a finished run.
                        if (line == "--") {
                            runs.append(current);
                            // An empty piece, such as the one split() leaves after the last line
                            // break, is skipped below and is not taken for an argument.
                            current.clear();
                        } else if (!line.isEmpty()) {
                            current.append(QString::fromUtf8(line));
                        }
                    }
                }
                return runs.size() >= count;
            },
            20000);
        return runs;
    }

    // Made anew for each test, as googletest builds a new fixture object every time, so no case
    // sees the settings or log of another.
    testsupport::TempEnv env;
    QTemporaryDir tmp;
};

class EndToEndTest : public EndToEnd, public ::testing::WithParamInterface<EndToEndCase> { };

TEST_P(EndToEndTest, HiddenRunStartsTheGame)
{
    const EndToEndCase &c = GetParam();
    QStringList args { u"/path:"_s + game(), u"/go:now"_s, u"/end"_s, u"/nomap"_s, u"/dontsave"_s };
    args += c.switches;
    EXPECT_EQ(runLauncher(args), 0);

    const auto runs = launches(1);
    // launches() stops waiting at one run or more. The exact count also refuses a second start
    // already on record.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], c.arguments);

    QFile cfg(game() + u"/base/TarvexServer.cfg"_s);
    if (c.serverConfig.isEmpty()) {
        // Joining and single player must leave no server config behind, not even an empty one.
        EXPECT_FALSE(cfg.exists());
    } else {
        ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
        EXPECT_EQ(cfg.readAll(), c.serverConfig);
    }

    // Nothing stored but the game folder that start-up always stores.
    QSettings stored(env.configHome() + u"/Tarvex/Tarvex.ini"_s, QSettings::IniFormat);
    // allKeys() joins group and key with a slash, so a setting that should not have been saved
    // fails here under its full name.
    for (const QString &key : stored.allKeys())
        EXPECT_EQ(key, u"Settings/SiN Dir"_s);
}

// Compared byte for byte, including the blank after "deathmatch 1" and the Windows line ends. The
// 12 comes from "/maxclients:12" and the map from "/map:DM1", which arrives in lower case. The
// port is not in here, as it goes on the command line.
const QByteArray kHostConfig = "//Server Settings\r\n"
                               "set hostname \"Unnamed Tarvex Server\"\r\n"
                               "set deathmatch 1 \r\n"
                               "set maxclients 12\r\n"
                               "set fraglimit 0\r\n"
                               "set timelimit 0\r\n"
                               "set dmflags 0\r\n"
                               "\r\n"
                               "\r\n"
                               "map \"dm1\"\r\n"
                               "\r\n";

// The host case names no map on the command line because the config does. In the last case
// "/multi:off" outweighs "/joingame": the game gets the mod and map, but neither "deathmatch" nor
// "+connect".
INSTANTIATE_TEST_SUITE_P(Switches, EndToEndTest,
    ::testing::Values(
        EndToEndCase { "Host", { u"/hostgame"_s, u"/map:DM1"_s, u"/port:27000"_s, u"/maxclients:12"_s },
            { u"+set"_s, u"listen"_s, u"1"_s, u"+set"_s, u"port"_s, u"27000"_s, u"+exec"_s,
                u"TarvexServer.cfg"_s },
            kHostConfig },
        EndToEndCase { "Join", { u"/joingame"_s, u"/hostname:MyServer"_s },
            { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"myserver"_s }, {} },
        EndToEndCase { "SinglePlayerInAMod",
            { u"/joingame"_s, u"/multi:off"_s, u"/mod:ctf"_s, u"/map:ctf1"_s },
            { u"+set"_s, u"game"_s, u"ctf"_s, u"+map"_s, u"ctf1"_s }, {} }),
    [](const auto &info) { return std::string(info.param.name); });

const QStringList kHidden { u"/go:now"_s, u"/end"_s, u"/nomap"_s, u"/dontsave"_s };

TEST_F(EndToEnd, AProfileThatJoinsWithAPasswordGivesItToTheGameOffItsCommandLine)
{
    // Only what a join needs is set; the other fields keep their defaults.
    ProfileState profile;
    profile.multiplayer = 1;
    profile.hostGame = false;
    profile.hostName = u"myserver"_s;
    profile.usePassword = 1;
    profile.passwordField = u"s3cret"_s; // a hand-made profile's plain password
    // The blank in the file name checks that the path after "/use:" is taken whole.
    const QString file = tmp.path() + u"/lan party.tvp"_s;
    ASSERT_TRUE(platform::writeText1252(file, EncodeProfile(profile)));

    EXPECT_EQ(runLauncher(QStringList { u"/path:"_s + game(), u"/use:"_s + file } + kHidden), 0);
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    // The config with the password is executed before "+connect", and the password itself must not
    // appear among the arguments.
    EXPECT_EQ(runs[0],
        (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+exec"_s, u"TarvexJoin.cfg"_s, u"+connect"_s,
            u"myserver"_s }));
    const QString cfg = game() + u"/base/TarvexJoin.cfg"_s;
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("set password \"s3cret\"\r\n"));
    // Masks out the two read bits for group and others and expects neither, since the file holds a
    // password in plain text.
    EXPECT_EQ(
        QFileInfo(cfg).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
}

TEST_F(EndToEnd, AMapGivenByALinuxPathIsFoundAsItStands)
{
    // Beside the folder that holds the map, a twin that differs only in case and holds none.
    const QString maps = tmp.path() + u"/Downloads/New Maps"_s;
    ASSERT_TRUE(QDir().mkpath(maps));
    // A search ignoring case that settled on this empty twin would not find the map.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + u"/Downloads/new maps"_s));
    {
        // The inner block closes the file, so its bytes are on disk before the launcher looks for
        // them.
        QFile f(maps + u"/DM9.bsp"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the new map");
    }
    EXPECT_EQ(
        runLauncher(QStringList { u"/path:"_s + game(), u"/multi:off"_s, u"/map:"_s + maps + u"/DM9.bsp"_s }
            + kHidden),
        0);
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    // The game is given the name in lower case and without ".bsp", while the copy checked next
    // keeps the spelling of the file.
    EXPECT_EQ(runs[0], (QStringList { u"+map"_s, u"dm9"_s }));
    QFile copy(game() + u"/base/maps/DM9.bsp"_s);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the new map"));
}

TEST_F(EndToEnd, AMissingMapGivenByALinuxPathIsACopyErrorNotAMapName)
{
    // "/debug" is needed here because runUntilLogged() has nothing to search without the debug
    // log.
    const QStringList args { u"/path:"_s + game(), u"/multi:off"_s, u"/debug"_s, u"/forcerun"_s,
        u"/map:"_s + tmp.path() + u"/Downloads/Missing.bsp"_s };
    // The copy error waits in its message; the launcher is stopped there.
    EXPECT_TRUE(runUntilLogged(args + kHidden, u"\terror copying map, closing Tarvex..."_s));
    EXPECT_FALSE(QFileInfo::exists(game() + u"/launches.log"_s)) << "the game was started";
}

TEST_F(EndToEnd, GoWaitGivenAsOneArgumentCountsDown)
{
    // The blank sits inside a single argument, as when a shell passes it quoted. A launcher that
    // split it would see "/go:wait" and "1".
    const QStringList args { u"/path:"_s + game(), u"/go:wait 1"_s, u"/end"_s, u"/nomap"_s, u"/dontsave"_s,
        u"/multi:off"_s, u"/map:dm1"_s, u"/debug"_s, u"/forcerun"_s };
    // Misread, it shows the usage message and waits there.
    EXPECT_FALSE(runUntilLogged(args, u"\tinvalid /go: command"_s));
    // The missing message alone would not show that the countdown led anywhere, so the start of
    // the game is checked as well.
    const auto runs = launches(1);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0], (QStringList { u"+map"_s, u"dm1"_s }));
}

} // namespace
