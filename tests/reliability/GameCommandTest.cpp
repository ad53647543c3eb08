// Nothing a user or a file supplies becomes a game command: the real launcher,
// run unattended ("/go:now /end") with hostile names from its switches, its
// address book, a folder, its settings and its secret store. The game joins its
// arguments into one text and starts a command at each "+"; its configs end one
// at ";" and at a line end. Each name is refused with its message before anything
// is written, whatever the checks option says, or reaches the game as one value;
// and the join config's password goes once no join needs it.
#include "LauncherRun.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString box(const QString &title, const QString &text)
{
    return title + u"\n"_s + QString(text).replace(u"\r\n"_s, u"\n"_s);
}

QString hostRefused(const QString &name)
{
    return box(u"Not A Valid Host Name!"_s, name + u" is not a valid host name!"_s);
}

QString mapRefused(const QString &name)
{
    return box(u"Not A Valid Map Name!"_s, name + u" is not a valid map name!"_s);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class GameCommandFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        QString why;
        if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(MakeSampleInstall(game()));
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    }
    QString game() const { return tmp.path() + u"/SiN"_s; }
    QString inGame(const QString &relative) const { return game() + u"/"_s + relative; }
    // A stored password the next run takes, ticked.
    static void storePassword(const QString &password)
    {
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"UsePassword"_s, u" 1"_s));
        ASSERT_TRUE(platform::SecretStore::write(u"Tarvex"_s, u"Password"_s, password));
    }
    // Unattended: "/forcerun" lets "/debug" (whose log the checks can read) launch.
    QStringList unattended(const QStringList &args) const
    {
        return QStringList { u"/path:"_s + game(), u"/debug"_s, u"/forcerun"_s, u"/go:now"_s, u"/end"_s }
        + args;
    }
    // The runs the stand-in game recorded, waited for (bounded) until count are there.
    QList<QStringList> launches(int count) const
    {
        QList<QStringList> runs;
        const QDeadlineTimer deadline(10000);
        do {
            runs.clear();
            QStringList current;
            for (const QByteArray &line : bytesOf(inGame(u"launches.log"_s)).split('\n')) {
                if (line == "--") {
                    runs << current;
                    current.clear();
                } else if (!line.isEmpty()) {
                    current << QString::fromUtf8(line);
                }
            }
            if (runs.size() >= count) return runs;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return runs;
    }
    static void expectClean(const reliability::LauncherResult &r)
    {
        EXPECT_TRUE(r.trouble().isEmpty()) << r.trouble().toStdString() << "\nmessages:\n"
                                           << reliability::quoted(r.messages());
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
};

struct GameCommandCase {
    std::string name;
    QStringList args;
    QStringList messages; // what the launcher showed, in order
    // The game's arguments when it must start; none: it must not, and neither
    // config may be written.
    std::optional<QStringList> launched;
    std::function<void(GameCommandFixture &)> prepare = {};
    // A printf format for one more argument, for bytes no QString can carry.
    QByteArray rawArgument = {};
    // Bytes the server config must hold once the game has started.
    QByteArray inServerConfig = {};
    // Run from the shown window's Run button (the address book is read only for a
    // window), then the desktop asks it to quit.
    bool fromTheWindow = false;
};

void PrintTo(const GameCommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class GameCommandTest : public GameCommandFixture, public ::testing::WithParamInterface<GameCommandCase> { };

const QStringList kHostLine { u"+set"_s, u"listen"_s, u"1"_s, u"+exec"_s, u"TarvexServer.cfg"_s };

} // namespace

TEST_P(GameCommandTest, RefusedOrOneValue)
{
    const GameCommandCase &c = GetParam();
    if (c.prepare) {
        c.prepare(*this);
        if (HasFatalFailure()) return;
    }
    reliability::LauncherRun run;
    if (c.fromTheWindow) {
        run.setTriggers({ u"cmdRun"_s });
        ASSERT_TRUE(run.start(QStringList { u"/path:"_s + game(), u"/debug"_s, u"/forcerun"_s } + c.args));
        // A launch ends the program ("Close On Run" is stored on), a refusal leaves the window waiting.
        if (run.waitForRecord(u"idle"_s, QString(), 60000)) run.terminate();
    } else if (c.rawArgument.isEmpty()) {
        ASSERT_TRUE(run.start(unattended(c.args)));
    } else {
        // The shell puts the bytes in place; the launcher reads them as its system decodes them.
        ASSERT_TRUE(run.startWrapped(u"sh"_s,
            QStringList { u"-c"_s,
                u"exec \"$@\" \"$(printf '"_s + QString::fromLatin1(c.rawArgument) + u"')\""_s, u"sh"_s,
                u"{launcher}"_s }
                + unattended(c.args)));
    }
    const reliability::LauncherResult r = run.finish(60000);
    expectClean(r);
    EXPECT_EQ(r.messages(), c.messages);
    if (c.launched) {
        const QList<QStringList> runs = launches(1);
        ASSERT_EQ(runs.size(), 1) << "the game was not started";
        EXPECT_EQ(runs[0], *c.launched);
        if (!c.inServerConfig.isEmpty()) {
            const QByteArray config = bytesOf(inGame(u"base/TarvexServer.cfg"_s));
            EXPECT_TRUE(config.contains(c.inServerConfig)) << config.constData();
        }
        return;
    }
    // The launcher has ended: its debug log says whether it started the game.
    const QByteArray log = bytesOf(env.stateHome() + u"/Tarvex/Tarvex.log"_s);
    EXPECT_TRUE(log.contains("Processing full command line...")) << "no debug log";
    EXPECT_FALSE(log.contains("Launching SiN with command line")) << "the game was started";
    EXPECT_FALSE(QFileInfo::exists(inGame(u"launches.log"_s))) << "the game was started";
    EXPECT_FALSE(QFileInfo::exists(inGame(u"base/TarvexServer.cfg"_s))) << "the server config was written";
    EXPECT_FALSE(QFileInfo::exists(inGame(u"base/TarvexJoin.cfg"_s))) << "the join config was written";
}

std::vector<GameCommandCase> gameCommandCases()
{
    const QStringList join { u"/joingame"_s };
    const QStringList host { u"/hostgame"_s };
    const auto bookOf = [](const QByteArray &bytes) {
        return [bytes](GameCommandFixture &f) { write(f.inGame(u"TarvexAddressBook.lst"_s), bytes); };
    };
    std::vector<GameCommandCase> v;
    // Joining: the address stands on the line after "+connect".
    v.push_back({ "JoinAddressWithACommand", join + QStringList { u"/hostname:127.0.0.1 +exec evil.cfg"_s },
        { hostRefused(u"127.0.0.1 +exec evil.cfg"_s) }, std::nullopt });
    v.push_back({ "JoinAddressWithASemicolon", join + QStringList { u"/hostname:127.0.0.1;quit"_s },
        { hostRefused(u"127.0.0.1;quit"_s) }, std::nullopt });
    v.push_back({ "JoinAddressWithAPlus", join + QStringList { u"/hostname:127.0.0.1+quit"_s },
        { hostRefused(u"127.0.0.1+quit"_s) }, std::nullopt });
    v.push_back({ "JoinAddressWithAQuote", join + QStringList { u"/hostname:127.0.0.1\"+quit"_s },
        { hostRefused(u"127.0.0.1\"+quit"_s) }, std::nullopt });
    v.push_back({ "JoinAddressWithATab", join + QStringList { u"/hostname:127.0.0.1\tquit"_s },
        { hostRefused(u"127.0.0.1\tquit"_s) }, std::nullopt });
    v.push_back({ "JoinAddressBeyondTheCodePage", join + QStringList { u"/hostname:\u263a.example.org"_s },
        { hostRefused(u"\u263a.example.org"_s) }, std::nullopt });
    // Latin-1 bytes where the system reads UTF-8.
    v.push_back({ "JoinAddressThatDoesNotDecode", join, { hostRefused(u"caf\ufffd"_s) }, std::nullopt, {},
        "/hostname:caf\\351" });
    // From the address book file: the alias's address is what would reach the game.
    v.push_back({ "JoinAnAliasWhoseAddressHoldsACommand", join + QStringList { u"/hostname:home"_s },
        { hostRefused(u"10.0.0.1;quit"_s) }, std::nullopt, bookOf(" 1 \r\nhome\r\n10.0.0.1;quit\r\n"), {}, {},
        true });
    v.push_back({ "JoinAnAliasWithAGoodAddress", join + QStringList { u"/hostname:home"_s }, {},
        QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"10.0.0.1:22450"_s },
        bookOf(" 1 \r\nhome\r\n10.0.0.1:22450\r\n"), {}, {}, true });
    v.push_back({ "JoinAddressWithAPort", join + QStringList { u"/hostname:127.0.0.1:22450"_s }, {},
        QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"127.0.0.1:22450"_s } });

    // A map: on the line in single player, in the server config when hosting.
    const QString single = u"/multi:off"_s;
    v.push_back({ "MapWithACommandInSinglePlayer", QStringList { single, u"/map:dm1 +exec evil.cfg"_s },
        { mapRefused(u"dm1 +exec evil.cfg"_s) }, std::nullopt });
    v.push_back({ "MapWithACommandWhenHosting", host + QStringList { u"/map:dm1 +exec evil.cfg"_s },
        { mapRefused(u"dm1 +exec evil.cfg"_s) }, std::nullopt });
    v.push_back({ "MapWithASemicolonWhenHosting", host + QStringList { u"/map:dm1;quit"_s },
        { mapRefused(u"dm1;quit"_s) }, std::nullopt });
    v.push_back({ "MapBeyondTheCodePage", host + QStringList { u"/map:dm\u263a"_s },
        { mapRefused(u"dm\u263a"_s) }, std::nullopt });
    // Where the map became "caf?" in the config: another map.
    v.push_back(
        { "MapThatDoesNotDecode", host, { mapRefused(u"caf\ufffd"_s) }, std::nullopt, {}, "/map:caf\\351" });
    v.push_back({ "MapOfTheCodePage", QStringList { single, u"/map:caf\u00e9"_s }, {},
        QStringList { u"+map"_s, u"caf\u00e9"_s } });
    // The stored cycle list the server config holds unquoted.
    v.push_back({ "ACycleListMapWithACommand", host + QStringList { u"/map:dm1"_s },
        { mapRefused(u"dm2\nquit"_s) }, std::nullopt, [](GameCommandFixture &) {
            ASSERT_TRUE(
                platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapList"_s, u"dm1,dm2\nquit"_s));
        } });

    // A mod folder that is there, named to start a command.
    v.push_back({ "ModFolderWithACommand", QStringList { u"/mod:ctf+exec"_s, u"/map:dm1"_s },
        { box(u"Not A Valid Mod Name!"_s, u"ctf+exec is not a valid mod name!"_s) }, std::nullopt,
        [](GameCommandFixture &f) { ASSERT_TRUE(QDir().mkpath(f.inGame(u"ctf+exec"_s))); } });
    // The mod box as the settings file left it.
    v.push_back({ "StoredModFolderWithACommand", QStringList { u"/map:dm1"_s },
        { box(u"Not A Valid Mod Name!"_s, u"Ctf+Exec is not a valid mod name!"_s) }, std::nullopt,
        [](GameCommandFixture &f) {
            ASSERT_TRUE(QDir().mkpath(f.inGame(u"Ctf+Exec"_s)));
            ASSERT_TRUE(
                platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"GameDir"_s, u"Ctf+Exec"_s));
        } });

    // The hosted server's own name is free text in quotes, but for a quote or a line end.
    v.push_back(
        { "ServerNameOfFreeText", host + QStringList { u"/hostname:my + server; 24/7"_s, u"/map:dm1"_s }, {},
            kHostLine, {}, {}, "\r\nset hostname \"my + server; 24/7\"\r\n" });
    v.push_back({ "ServerNameWithAQuote", host + QStringList { u"/hostname:my\"server"_s, u"/map:dm1"_s },
        { hostRefused(u"my\"server"_s) }, std::nullopt });

    // The password of the run, with the checks off either way: one quoted value.
    const QString owned = u"Sec ret;rcon_password owned"_s;
    const QByteArray ownedLine = "\r\nset password \"Sec ret;rcon_password owned\"\r\n\r\n";
    v.push_back({ "PasswordWithACommandUnderNoCheck", host + QStringList { u"/map:dm1"_s, u"/nocheck"_s }, {},
        kHostLine, [=](GameCommandFixture &) { GameCommandFixture::storePassword(owned); }, {}, ownedLine });
    v.push_back({ "PasswordWithACommandWithTheChecksOff", host + QStringList { u"/map:dm1"_s }, {}, kHostLine,
        [=](GameCommandFixture &) {
            GameCommandFixture::storePassword(owned);
            ASSERT_TRUE(
                platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"CheckAllErrors"_s, u" 0"_s));
        },
        {}, ownedLine });
    // A quote would end the quotes: refused with the join's message, the checks off or not.
    v.push_back({ "PasswordWithAQuoteUnderNoCheck", host + QStringList { u"/map:dm1"_s, u"/nocheck"_s },
        { box(u"Not A Valid Password!"_s, u"************ is not a valid password!"_s) }, std::nullopt,
        [](GameCommandFixture &) { GameCommandFixture::storePassword(u"x\" ;quit; \"y"_s); } });
    v.push_back({ "JoinPasswordWithALineBreakUnderNoCheck",
        join + QStringList { u"/hostname:127.0.0.1"_s, u"/nocheck"_s },
        { box(u"Not A Valid Password!"_s, u"******* is not a valid password!"_s) }, std::nullopt,
        [](GameCommandFixture &) { GameCommandFixture::storePassword(u"x\r\nquit"_s); } });
    return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCommandTest, ::testing::ValuesIn(gameCommandCases()),
    [](const auto &info) { return info.param.name; });

// The password a join put on disk goes with the next join that needs none, and with "/clean".
TEST_F(GameCommandFixture, TheJoinConfigGoesOnceNoJoinNeedsIt)
{
    const QString cfg = inGame(u"base/TarvexJoin.cfg"_s);
    const QStringList joinArgs { u"/joingame"_s, u"/hostname:127.0.0.1"_s };
    storePassword(u"s3cret!"_s);
    {
        reliability::LauncherRun run;
        const reliability::LauncherResult r = run.run(unattended(joinArgs), 60000);
        expectClean(r);
        EXPECT_EQ(r.messages(), QStringList());
    }
    ASSERT_EQ(launches(1).size(), 1);
    EXPECT_EQ(bytesOf(cfg), QByteArray("set password \"s3cret!\"\r\n"));

    // "Password" unticked: the join goes without it, and so does the file.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"UsePassword"_s, u" 0"_s));
    {
        reliability::LauncherRun run;
        const reliability::LauncherResult r = run.run(unattended(joinArgs), 60000);
        expectClean(r);
        EXPECT_EQ(r.messages(), QStringList());
    }
    const QList<QStringList> runs = launches(2);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1], (QStringList { u"+set"_s, u"deathmatch"_s, u"1"_s, u"+connect"_s, u"127.0.0.1"_s }));
    EXPECT_FALSE(QFileInfo::exists(cfg));

    // "/clean" removes the stored settings, the join's password among them: in the
    // "/path:" folder, and in the folder stored last time when started elsewhere.
    const QString other = tmp.path() + u"/Other SiN"_s;
    ASSERT_TRUE(MakeSampleInstall(other));
    struct Clean {
        QString folder;
        QString stored;
        QStringList args;
    };
    for (const Clean &c :
        { Clean { game(), tmp.path() + u"/nowhere"_s, { u"/path:"_s + game(), u"/clean"_s } },
            Clean { other, other, { u"/clean"_s } } }) {
        const QString &folder = c.folder;
        write(folder + u"/base/TarvexJoin.cfg"_s, "set password \"s3cret!\"\r\n");
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s, c.stored));
        reliability::LauncherRun run;
        run.setWorkingDirectory(tmp.path());
        const reliability::LauncherResult r = run.run(c.args, 60000);
        expectClean(r);
        EXPECT_EQ(r.messages(), QStringList { box(u"Tarvex"_s, u"Tarvex settings removed."_s) });
        EXPECT_FALSE(QFileInfo::exists(folder + u"/base/TarvexJoin.cfg"_s)) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(platform::SettingsStore::filePath(u"Tarvex"_s)));
    }
    printf("[ figures  ] %d hostile-name cases, 2 join runs and 2 /clean runs of the real launcher\n",
        int(gameCommandCases().size()));
}
