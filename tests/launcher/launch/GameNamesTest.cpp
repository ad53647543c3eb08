// What a user or a file supplies never becomes a game command: the names a launch
// passes on (map, mod, join address, server name, password), the refusals of the
// window's state, the server config that is not written with such a value, and
// the join config that goes once no join needs its password.
#include "launcher/core/MainState.h"
#include "launcher/launch/ComString.h"
#include "launcher/launch/PreLaunchChecks.h"
#include "launcher/launch/ServerConfig.h"
#include "platform/SettingsStore.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <unistd.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

namespace {

// The same rule is tested at three depths: IsSafeGameName() on a single text, NamesAreSafe() on a
// whole window state, and MakeServerConfig() and RemoveJoinConfig() on real files. The first two
// run from tables of named cases. Messages go to a FakeDialogs object, which must exist and hold
// its answer before the call, and whose record is read afterwards. The file tests work in a
// temporary game folder made the current directory, because the config paths are relative to it.
struct NameCase {
    const char *name;
    GameName kind;
    const char16_t *text;
    bool safe;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class SafeGameNameTest : public ::testing::TestWithParam<NameCase> { };

} // namespace

TEST_P(SafeGameNameTest, RefusesWhatWouldStartACommand)
{
    // The texts are UTF-16 literals read up to their closing zero, so a case can hold characters
    // outside Latin-1, such as U+FFFD.
    EXPECT_EQ(IsSafeGameName(QString::fromUtf16(GetParam().text), GetParam().kind), GetParam().safe);
}

// What is refused depends on where the text ends up. A map may hold blanks and a subfolder; a mod
// may hold a blank but no slash. An address may have a colon for its port but no blank, because it
// stands on the command line without quotes. Server names and passwords stand inside quotes in a
// config, so "+" and ";" are harmless there, while a quote or a line break would end the value
// early. The case names become test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(Names, SafeGameNameTest,
    ::testing::Values(NameCase { "MapPlain", GameName::Map, u"dm1", true },
        NameCase { "MapInASubfolder", GameName::Map, u"ctf/castle", true },
        NameCase { "MapWithABlank", GameName::Map, u"my map", true },
        NameCase { "MapCodePageLetter", GameName::Map, u"caf\u00e9", true },
        NameCase { "MapWithAPlusCommand", GameName::Map, u"dm1 +exec evil.cfg", false },
        NameCase { "MapWithAPlus", GameName::Map, u"dm+1", false },
        NameCase { "MapWithASemicolon", GameName::Map, u"dm1;quit", false },
        NameCase { "MapWithAQuote", GameName::Map, u"dm1\" +exec x \"", false },
        NameCase { "MapWithALineBreak", GameName::Map, u"dm1\nquit", false },
        NameCase { "MapWithADrive", GameName::Map, u"c:dm1", false },
        // A file name that did not decode, and a character the code page lacks.
        NameCase { "MapNotDecoded", GameName::Map, u"caf\ufffd", false },
        NameCase { "MapBeyondTheCodePage", GameName::Map, u"dm\u263a", false },
        NameCase { "ModPlain", GameName::Mod, u"ctf", true },
        NameCase { "ModWithABlank", GameName::Mod, u"my mod", true },
        NameCase { "ModWithAPlus", GameName::Mod, u"ctf+exec", false },
        NameCase { "ModWithASemicolon", GameName::Mod, u"ctf;quit", false },
        NameCase { "ModInASubfolder", GameName::Mod, u"a/b", false },
        NameCase { "ModNotDecoded", GameName::Mod, u"m\ufffd", false },
        NameCase { "AddressPlain", GameName::JoinAddress, u"127.0.0.1", true },
        NameCase { "AddressWithAPort", GameName::JoinAddress, u"sin.example.org:22450", true },
        NameCase { "AddressWithACommand", GameName::JoinAddress, u"127.0.0.1 +exec evil.cfg", false },
        NameCase { "AddressWithABlank", GameName::JoinAddress, u"my server", false },
        NameCase { "AddressWithAPlus", GameName::JoinAddress, u"a+b", false },
        NameCase { "AddressWithASemicolon", GameName::JoinAddress, u"127.0.0.1;quit", false },
        NameCase { "AddressWithAQuote", GameName::JoinAddress, u"a\"b", false },
        NameCase { "AddressWithATab", GameName::JoinAddress, u"a\tb", false },
        NameCase { "AddressBeyondTheCodePage", GameName::JoinAddress, u"\u263a.example.org", false },
        NameCase { "ServerNameFreeText", GameName::ServerName, u"My + Server; 24/7 (caf\u00e9)", true },
        NameCase { "ServerNameWithAQuote", GameName::ServerName, u"My \"Server\"", false },
        NameCase { "ServerNameWithALineBreak", GameName::ServerName, u"a\r\nquit", false },
        NameCase { "ServerNameNotDecoded", GameName::ServerName, u"caf\ufffd", false },
        NameCase {
            "PasswordWithABlankAndASemicolon", GameName::Password, u"Sec ret;rcon_password owned", true },
        NameCase { "PasswordWithAQuote", GameName::Password, u"x\";quit", false },
        NameCase { "PasswordWithALineBreak", GameName::Password, u"x\nquit", false }),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

namespace {

// A window state, what the address book and the stored cycle list hold, and the
// one message the launch is refused with (none: it goes on).
struct StateCase {
    const char *name;
    // Changes a default MainState. A function that does nothing leaves the window as it starts.
    std::function<void(MainState &)> set;
    // Without a value no message is expected and NamesAreSafe() must return true.
    std::optional<std::pair<QString, QString>> refused; // title, text
    // Pairs of alias and address, handed to the check as the address book.
    QList<AddressAlias> book = {};
    // Names separated by commas. It is stored as a setting before the check, not passed to it;
    // when empty, nothing is stored.
    QString mapList = {};
};

void PrintTo(const StateCase &c, std::ostream *os)
{
    *os << c.name;
}

// A state with "Join Game" selected in multiplayer, where hostName is the address to join and not
// the name of a server to host.
MainState joining(const QString &host)
{
    MainState s;
    s.multiplayer = true;
    s.host = false;
    s.hostName = host;
    return s;
}

// One title serves both the address of a join and the name of a hosted server.
const QString kHost = u"Not A Valid Host Name!"_s;
const QString kMap = u"Not A Valid Map Name!"_s;

class NamesAreSafeTest : public ::testing::TestWithParam<StateCase> {
protected:
    testsupport::TempEnv env;
};

} // namespace

TEST_P(NamesAreSafeTest, TheFirstUnsafeNameIsTold)
{
    const StateCase &c = GetParam();
    if (!c.mapList.isEmpty()) {
        // NamesAreSafe() takes no cycle list as an argument, so a case can hand it one only
        // through the stored settings. This has to happen before the call.
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapList"_s, c.mapList));
    }
    MainState state;
    c.set(state);
    FakeDialogs dialogs;
    // An answer is queued only where a message is expected.
    if (c.refused) dialogs.answer(platform::Answer::OK);
    EXPECT_EQ(NamesAreSafe(state, DebugLog(), c.book), !c.refused);
    if (!c.refused) return;
    // Exactly one message, even for a state with several unsafe names: the check ends at the
    // first.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, c.refused->first);
    EXPECT_EQ(dialogs.calls()[0].text, c.refused->second);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Information);
}

INSTANTIATE_TEST_SUITE_P(States, NamesAreSafeTest,
    ::testing::Values(StateCase { "TheWindowAsItStarts", [](MainState &) {}, std::nullopt },
        StateCase { "JoinWithACommandInTheAddress",
            [](MainState &s) { s = joining(u"127.0.0.1 +exec evil.cfg"_s); },
            std::pair { kHost, u"127.0.0.1 +exec evil.cfg is not a valid host name!"_s } },
        StateCase { "JoinWithASemicolon", [](MainState &s) { s = joining(u"127.0.0.1;quit"_s); },
            std::pair { kHost, u"127.0.0.1;quit is not a valid host name!"_s } },
        // The book's address is what reaches the game, so it is the one told.
        StateCase { "JoinAnAliasWhoseAddressHoldsACommand", [](MainState &s) { s = joining(u"Home"_s); },
            std::pair { kHost, u"10.0.0.1;quit is not a valid host name!"_s },
            { { u"home"_s, u"10.0.0.1;quit"_s } } },
        StateCase { "JoinAnAliasWithABlankWhoseAddressIsFine",
            [](MainState &s) { s = joining(u"my server"_s); }, std::nullopt,
            { { u"My Server"_s, u"10.0.0.1:22450"_s } } },
        StateCase {
            "JoinWithoutAHostOpensTheGamesMenu", [](MainState &s) { s = joining(QString()); }, std::nullopt },
        // Not multiplayer: the host box is not used when "Join Game" is selected.
        StateCase { "SinglePlayerJoinLeavesTheHostBoxAlone",
            [](MainState &s) {
                // "a b" would be refused as an address in multiplayer. Here it passes only because
                // the next line turns multiplayer off.
                s = joining(u"a b"_s);
                s.multiplayer = false;
            },
            std::nullopt },
        StateCase { "HostWithFreeTextAsItsName",
            [](MainState &s) {
                // host is left at its default, so the text is judged as a server name, where "+"
                // and ";" are allowed.
                s.multiplayer = true;
                s.hostName = u"My + Server; 24/7"_s;
            },
            std::nullopt },
        // The server config is written whenever "Host Game" is selected.
        StateCase { "SinglePlayerHostNameWithAQuote", [](MainState &s) { s.hostName = u"My \"Server\""_s; },
            std::pair { kHost, u"My \"Server\" is not a valid host name!"_s } },
        StateCase { "MapWithACommand", [](MainState &s) { s.mapName = u"dm1 +exec evil.cfg"_s; },
            std::pair { kMap, u"dm1 +exec evil.cfg is not a valid map name!"_s } },
        StateCase { "MapNotDecoded", [](MainState &s) { s.mapName = u"caf\ufffd"_s; },
            std::pair { kMap, u"caf\ufffd is not a valid map name!"_s } },
        StateCase { "ModWithACommand", [](MainState &s) { s.modName = u"ctf+exec"_s; },
            std::pair { u"Not A Valid Mod Name!"_s, u"ctf+exec is not a valid mod name!"_s } },
        StateCase { "ACycleListMapWithACommand", [](MainState &) {},
            std::pair { kMap, u"dm2;quit is not a valid map name!"_s }, {}, u"dm1,dm2;quit,dm3"_s },
        StateCase { "ACycleListIsNotAJoinsBusiness", [](MainState &s) { s = joining(u"10.0.0.1"_s); },
            std::nullopt, {}, u"dm1,dm2;quit"_s },
        StateCase { "APasswordWithAQuoteWhenHosting",
            [](MainState &s) {
                // The password is one that would close its quotes and add a "quit" command after
                // them.
                s.usePassword = true;
                s.password = u"x\";quit"_s;
            },
            std::pair { u"Not A Valid Password!"_s, u"******* is not a valid password!"_s } },
        StateCase { "APasswordWithABlankGoesInQuotes",
            [](MainState &s) {
                s.usePassword = true;
                s.password = u"Sec ret;rcon_password owned"_s;
            },
            std::nullopt },
        // The map comes first, as the line has it.
        StateCase { "TheFirstOfSeveral",
            [](MainState &s) {
                // Both the address and the map are unsafe, so the message shows which one is
                // checked first.
                s = joining(u"a;b"_s);
                s.mapName = u"m+1"_s;
            },
            std::pair { kMap, u"m+1 is not a valid map name!"_s } }),
    [](const ::testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

namespace {

class ConfigFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base folder must exist before the tests write into it, as opening a file for writing
        // does not create folders.
        ASSERT_TRUE(QDir(game.path()).mkpath(u"base"_s));
        // JoinConfigPath() and ServerConfigPath() are given no game folder, so the tested code
        // finds base through the current directory.
        cd = std::make_unique<testsupport::CurrentDirGuard>(game.path());
    }
    // An absolute path, so the checks do not depend on the current directory as the tested code
    // does.
    QString inBase(const QString &name) const { return game.path() + u"/base/"_s + name; }
    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that is not there apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // ASSERT_TRUE needs a function that returns void, and it leaves only this helper. The test
        // that called it goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // Declared after game and so destroyed before it, which means the guard is gone by the time
    // the temporary folder is deleted.
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
};

} // namespace

// The command-line viewer composes without the Run command's refusals: the
// config is still never written with such a value.
TEST_F(ConfigFilesTest, AServerConfigWithAValueThatWouldEndItsQuotesIsNotWritten)
{
    const QByteArray old = "// the last run's config\r\n";
    // Each entry spoils one value and names the message for it. For the list "dm1,dm2\nquit" only
    // the second name is told, since the first is fine.
    const std::vector<std::pair<std::function<void(LaunchSnapshot &)>, QString>> cases {
        { [](LaunchSnapshot &s) { s.hostName = u"x\"\r\nquit\r\n\""_s; },
            u"x\"\r\nquit\r\n\" is not a valid host name!"_s },
        { [](LaunchSnapshot &s) { s.mapText = u"dm1\";quit;\""_s; },
            u"dm1\";quit;\" is not a valid map name!"_s },
        { [](LaunchSnapshot &s) { s.mapList = u"dm1,dm2\nquit"_s; },
            u"dm2\nquit is not a valid map name!"_s },
        { [](LaunchSnapshot &s) {
             s.usePassword = true;
             s.password = u"x\";quit"_s;
         },
            u"******* is not a valid password!"_s },
    };
    for (const auto &[set, told] : cases) {
        // Written again for each case, so a config changed by one case cannot hide or cause a
        // failure in the next.
        write(inBase(u"TarvexServer.cfg"_s), old);
        LaunchSnapshot s;
        s.multiplayer = true;
        // A valid map to begin with. The case's own change comes after it, so that it can replace
        // this value and is the only thing wrong.
        s.mapText = u"dm1"_s;
        set(s);
        // New on every pass, so the count below covers this case's messages alone.
        FakeDialogs dialogs;
        dialogs.answer(platform::Answer::OK);
        EXPECT_FALSE(MakeServerConfig(ServerConfigPath(u"Tarvex"_s), s, DebugLog()));
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text, told);
        // The old bytes must be intact, which means the values are checked before the file is
        // opened for writing. Opening it first would already have emptied it.
        EXPECT_EQ(readBytes(inBase(u"TarvexServer.cfg"_s)), old);
    }
    // The password the run wrote as a second command now stays one value.
    LaunchSnapshot s;
    s.usePassword = true;
    s.password = u"Sec ret;rcon_password owned"_s;
    ASSERT_TRUE(MakeServerConfig(ServerConfigPath(u"Tarvex"_s), s, DebugLog()));
    // The line ends around the text show that the password fills one whole line. Inside its quotes
    // the semicolon does not start a second command.
    EXPECT_TRUE(readBytes(inBase(u"TarvexServer.cfg"_s))
                    .contains("\r\nset password \"Sec ret;rcon_password owned\"\r\n\r\n"));
}

TEST_F(ConfigFilesTest, TheJoinConfigIsRemovedNotWhatItLeadsTo)
{
    const QString cfg = inBase(u"TarvexJoin.cfg"_s);
    // Given no answer on purpose: none of the steps below may show a message, which the last line
    // of the test checks.
    FakeDialogs dialogs;
    // None there: nothing to do, nothing said.
    EXPECT_TRUE(RemoveJoinConfig(JoinConfigPath(u"Tarvex"_s), DebugLog()));
    write(cfg, "set password \"old\"\r\n");
    // The result is true both for a config that was removed and for none being there. It means
    // that no password is left, not that a file was deleted.
    EXPECT_TRUE(RemoveJoinConfig(JoinConfigPath(u"Tarvex"_s), DebugLog()));
    EXPECT_FALSE(QFileInfo::exists(cfg));

    // A link goes, the file it leads to stays; found ignoring case like every game path.
    const QString target = game.path() + u"/kept.txt"_s;
    write(target, "kept");
    // Made only after the plain file is gone, so the search ignoring case has a single match and
    // must take this spelling.
    ASSERT_TRUE(QFile::link(target, inBase(u"TARVEXjoin.CFG"_s)));
    EXPECT_TRUE(RemoveJoinConfig(JoinConfigPath(u"Tarvex"_s), DebugLog()));
    // isSymLink() asks about the link itself, while exists() would follow it to the target.
    EXPECT_FALSE(QFileInfo(inBase(u"TARVEXjoin.CFG"_s)).isSymLink());
    EXPECT_EQ(readBytes(target), "kept");

    // A folder of that name is no config of ours and holds no password.
    ASSERT_TRUE(QDir().mkpath(cfg + u"/inside"_s));
    // The result is true although the folder stays. The subfolder made above shows that nothing
    // inside was deleted either.
    EXPECT_TRUE(RemoveJoinConfig(JoinConfigPath(u"Tarvex"_s), DebugLog()));
    EXPECT_TRUE(QFileInfo(cfg + u"/inside"_s).isDir());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ConfigFilesTest, AJoinConfigThatCannotBeRemovedIsTold)
{
    // Root may delete files whatever the folder's permissions say, so the removal would succeed
    // and the test would show nothing.
    TARVEX_RUN_UNPRIVILEGED();
    write(inBase(u"TarvexJoin.cfg"_s), "set password \"old\"\r\n");
    // Deleting a file needs write permission on its folder, not on the file. The execute bit
    // stays, so that the config can still be found.
    ASSERT_TRUE(QFile::setPermissions(game.path() + u"/base"_s, QFile::ReadOwner | QFile::ExeOwner));
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(RemoveJoinConfig(JoinConfigPath(u"Tarvex"_s), DebugLog()));
    // Put back before the first ASSERT, which may leave the test early. Otherwise the temporary
    // folder could not be emptied at the end.
    QFile::setPermissions(game.path() + u"/base"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The message carries the path relative to the game folder and the system's own reason, so
    // that the user can find the file and delete it by hand.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"The join config file base/TarvexJoin.cfg still holds the password of an earlier game and could "
        u"not be removed.\r\n\r\nPermission denied\r\n\r\nPlease delete it yourself."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Error Removing Join Config"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Exclamation);
    // The false result has to match the disk: the file with the old password is still there.
    EXPECT_TRUE(QFileInfo::exists(inBase(u"TarvexJoin.cfg"_s)));
}
