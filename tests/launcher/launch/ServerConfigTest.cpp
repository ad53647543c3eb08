// The server config file: its lines to the byte, and what happens when it cannot be written.
#include "launcher/launch/ServerConfig.h"

#include "launcher/launch/ComString.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

namespace {

// Checks the server and join config files as text, as bytes on disk and in their permissions,
// along with the messages shown when they are refused or cannot be written. The text tests fill a
// LaunchSnapshot, starting from exampleState(), and compare what ServerConfigText makes of it. The
// file tests pass a path relative to the game folder to MakeServerConfig or MakeJoinConfig, so a
// CurrentDirGuard has to be in place first. readBytes() answers "<missing>" for a file it cannot
// open, which keeps a missing file apart from an empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Host name empty, everything else as the window starts, map DM1.
LaunchSnapshot exampleState()
{
    LaunchSnapshot s;
    s.title = u"Tarvex"_s;
    s.multiplayer = true;
    s.mapText = u"DM1"_s;
    return s;
}

TEST(ServerConfigText, MatchesTheGoldenFile)
{
    testsupport::TempEnv env;
    QTemporaryDir game;
    ASSERT_TRUE(QDir(game.path()).mkpath(u"Base"_s));
    testsupport::CurrentDirGuard cd(game.path());

    // "base" is found whatever its case.
    ASSERT_TRUE(MakeServerConfig(ServerConfigPath(u"Tarvex"_s), exampleState(), DebugLog()));
    EXPECT_EQ(readBytes(game.path() + u"/Base/TarvexServer.cfg"_s),
        readBytes(QStringLiteral(TARVEX_SOURCE_DIR "/tests/launcher/launch/golden/TarvexServer.cfg")));
    // The path asks for "base" but the folder is "Base". On a case-sensitive file system a second
    // folder would appear here if the existing one had not been matched.
    EXPECT_FALSE(QFileInfo::exists(game.path() + u"/base"_s));
}

TEST(ServerConfigText, EveryOptionalLine)
{
    LaunchSnapshot s = exampleState();
    s.hostName = u"My  Place ü"_s;
    // The number fields are read as numbers: "16 players" gives 16, "7.5" stays 7.5, and "abc",
    // which has no number in it, gives 0.
    s.maxClients = u"16 players"_s;
    s.fragLimit = u"7.5"_s;
    s.timeLimit = u"abc"_s;
    // 32769 is 32768 + 1, just past the largest signed 16-bit value of 32767, and must come out
    // neither cut nor negative.
    s.dmFlags = 32769;
    s.usePassword = true;
    s.password = u"secret"_s;
    s.mapList = u"dm1,ctf/castle,dm3"_s;
    s.modCfgBefore = u"set b_skill 5\r\nset b_number 2"_s;
    s.modCfgAfter = u"set after 1"_s;
    s.mapText = u"CTF/Castle"_s;
    // The order matters to this comparison: the mod's first block goes in before the map line and
    // its second block after it. The map is lowered to ctf/castle, while the host name keeps its
    // double space and its capitals.
    EXPECT_EQ(ServerConfigText(s),
        u"//Server Settings\r\n"
        u"set hostname \"My  Place ü\"\r\n"
        u"set deathmatch 1 \r\n"
        u"set maxclients 16\r\n"
        u"set fraglimit 7.5\r\n"
        u"set timelimit 0\r\n"
        u"set dmflags 32769\r\n"
        u"set password \"secret\"\r\n"
        u"\r\n"
        u"set sv_maplist dm1,ctf/castle,dm3\r\n"
        u"set b_skill 5\r\nset b_number 2\r\n"
        u"map \"ctf/castle\"\r\n"
        u"set after 1\r\n"_s);
}

TEST(ServerConfigText, PasswordOnlyWhenTickedAndNoMapLineWithoutMap)
{
    LaunchSnapshot s = exampleState();
    s.password = u"secret"_s;
    s.usePassword = false;
    s.mapText.clear();
    const QString text = ServerConfigText(s);
    EXPECT_FALSE(text.contains(u"password"_s));
    // The space after "map" keeps this from matching a "set sv_maplist" line.
    EXPECT_FALSE(text.contains(u"map "_s));
    // Parts that are left out still leave their line ends, so three empty lines follow the dmflags
    // line.
    EXPECT_TRUE(text.endsWith(u"set dmflags 0\r\n\r\n\r\n\r\n"_s)) << qPrintable(text);
}

class ServerConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(game.path()).mkpath(u"base"_s));
        cd = std::make_unique<testsupport::CurrentDirGuard>(game.path());
    }
    void TearDown() override
    {
        // The unwritable-base test takes the write permission away. It is given back here, before
        // the members are destroyed, because the temporary folder cannot be emptied without it.
        QFile::setPermissions(
            game.path() + u"/base"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString file() const { return game.path() + u"/base/TarvexServer.cfg"_s; }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // The run's debug log.
    DebugLog log;
    // Declared after game and so destroyed before it: the guard is gone by the time the temporary
    // folder is removed. It is a pointer because it can only be made once SetUp has the folder
    // ready.
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
};

TEST_F(ServerConfigFileTest, RewrittenEveryTimeSoHandEditsAreLost)
{
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("set hostname \"by hand\"\r\n");
    }
    // The path is given with a backslash, as on Windows, and must still reach
    // base/TarvexServer.cfg.
    ASSERT_TRUE(MakeServerConfig(u"base\\TarvexServer.cfg"_s, exampleState(), log));
    // exampleState() leaves the host name empty, so the name is built from the title: "Unnamed
    // Tarvex Server".
    EXPECT_TRUE(
        readBytes(file()).startsWith("//Server Settings\r\nset hostname \"Unnamed Tarvex Server\"\r\n"));
}

bool readableByOthers(const QString &path)
{
    // True as well when group or others may only write, so a false answer means they have neither
    // right.
    return (QFileInfo(path).permissions()
               & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
        != QFileDevice::Permissions();
}

TEST_F(ServerConfigFileTest, TheFileIsForTheOwnerOnlyWhateverItHolds)
{
    LaunchSnapshot s = exampleState();
    s.usePassword = true;
    s.password = u"secret"_s;
    ASSERT_TRUE(MakeServerConfig(u"base\\TarvexServer.cfg"_s, s, log));
    EXPECT_FALSE(readableByOthers(file()));

    // A file others could read, rewritten without a password: private all the same,
    // so no later write ever puts the password into a file that others can read.
    ASSERT_TRUE(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(MakeServerConfig(u"base\\TarvexServer.cfg"_s, exampleState(), log));
    EXPECT_FALSE(readableByOthers(file()));
}

TEST_F(ServerConfigFileTest, JoinConfigHoldsThePasswordInQuotesForTheOwnerOnly)
{
    LaunchSnapshot s = exampleState();
    s.join = true;
    s.usePassword = true;
    // The ä is expected as the single byte E4, not as the two bytes C3 A4 of UTF-8. The semicolon
    // is accepted, since it stays inside the quotes.
    s.password = u"p\u00e4ss;word"_s;
    const QString path = game.path() + u"/base/TarvexJoin.cfg"_s;
    ASSERT_TRUE(MakeJoinConfig(JoinConfigPath(u"Tarvex"_s), s, log));
    EXPECT_EQ(readBytes(path), QByteArray("set password \"p\xe4ss;word\"\r\n"));
    EXPECT_FALSE(readableByOthers(path));

    // A quote or a line break would let the rest run as game commands.
    for (const QString &bad : { u"x\" +exec evil.cfg \""_s, u"x\nquit"_s }) {
        s.password = bad;
        FakeDialogs dialogs;
        dialogs.answer(platform::Answer::OK);
        EXPECT_FALSE(MakeJoinConfig(JoinConfigPath(u"Tarvex"_s), s, log));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].title, u"Not A Valid Password!"_s);
        // A refused password must leave the earlier file untouched, neither emptied nor removed.
        EXPECT_EQ(readBytes(path), QByteArray("set password \"p\xe4ss;word\"\r\n"));
    }
}

TEST_F(ServerConfigFileTest, UnwritableJoinConfigTellsTheUserAndWhy)
{
    const QString path = game.path() + u"/base/TarvexJoin.cfg"_s;
    // A folder in the file's place blocks root and other users alike, so the cause in the message
    // is "Is a directory" for both.
    ASSERT_TRUE(QDir().mkpath(path + u"/in-the-way"_s));
    LaunchSnapshot s = exampleState();
    s.join = true;
    s.usePassword = true;
    s.password = u"secret"_s;
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(MakeJoinConfig(JoinConfigPath(u"Tarvex"_s), s, log));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error writing join config file base/TarvexJoin.cfg\r\n"
        u"The password may not reach SiN\r\n\r\nIs a directory"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Error Writing Settings File"_s);
}

TEST_F(ServerConfigFileTest, UnwritableBaseKeepsTheOldFileAndTellsTheUser)
{
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    // Root writes into read-only folders, so a folder in the file's place stands in.
    if (geteuid() == 0) {
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QDir().mkpath(file() + u"/keep"_s));
    } else {
        // The old file itself stays writable; only the folder is closed. The write fails because
        // it needs to create or replace an entry in base, and that is also why the old content
        // survives.
        ASSERT_TRUE(QFile::setPermissions(game.path() + u"/base"_s, QFile::ReadOwner | QFile::ExeOwner));
    }
    log = DebugLog::On();
    // Removes what earlier runs logged, because the whole log is compared below and not just its
    // end.
    QFile::remove(log.path());

    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(MakeServerConfig(u"base\\TarvexServer.cfg"_s, exampleState(), log));

    ASSERT_EQ(dialogs.calls().size(), 1);
    // The cause follows, as the file system gives it.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error writing server config file base/TarvexServer.cfg\r\n"
        u"Some settings may be incorrect\r\n\r\n"_s
            + (geteuid() == 0 ? u"Is a directory"_s : u"Permission denied"_s));
    EXPECT_EQ(dialogs.calls()[0].title, u"Error Writing Settings File"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.calls()[0].buttons, platform::Buttons::OK);
    // Only checked when not root, since the root branch above removed the old file to make room
    // for the folder.
    if (geteuid() != 0) {
        EXPECT_EQ(readBytes(file()), QByteArray("old\r\n"));
    }
    EXPECT_EQ(readBytes(log.path()),
        QByteArray("Making TarvexServer.cfg file...\r\n\t# error writing TarvexServer.cfg\r\n"));
}

} // namespace
