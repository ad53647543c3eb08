// The SiN command line composed from a snapshot, to the blank.
#include "launcher/launch/ComString.h"

#include "tests/support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

LaunchSnapshot singlePlayer()
{
    LaunchSnapshot s;
    // The config names in the expected lines, TarvexServer.cfg and TarvexJoin.cfg, begin with this
    // title.
    s.title = u"Tarvex"_s;
    s.multiplayer = false;
    return s;
}

// A listen server. The dedicated case has to turn listen off as well as dedicated on.
LaunchSnapshot hosting()
{
    LaunchSnapshot s = singlePlayer();
    s.multiplayer = true;
    s.join = false;
    s.listen = true;
    s.dedicated = false;
    return s;
}

LaunchSnapshot joining()
{
    // listen stays true from hosting(), yet no joining line below holds "+set listen 1": join
    // takes precedence.
    LaunchSnapshot s = hosting();
    s.join = true;
    return s;
}

// The snapshot is built by a function, so each row can start from one of the helpers above and
// change a few fields.
struct LineCase {
    const char *name;
    std::function<LaunchSnapshot()> make;
    QString expected;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComStringTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(ComStringTest, ComposesTheLine)
{
    // An exact comparison: order, quotes and single blanks all count.
    EXPECT_EQ(ComString(GetParam().make()), GetParam().expected);
}

const LineCase kLines[] = {
    // The examples the launcher documents.
    { "SinglePlayerMap",
        [] {
            auto s = singlePlayer();
            // The map name is put in lower case and in quotes.
            s.mapText = u"DM1"_s;
            return s;
        },
        u"SiN.exe +map \"dm1\""_s },
    { "SinglePlayerModExtraExec",
        [] {
            // Fixes the order of the parts: mod, extra parameters, the always-run config, then the
            // map.
            auto s = singlePlayer();
            s.modText = u"ctf"_s;
            s.extraParams = u"+set cheats 1"_s;
            s.alwaysExecCfg = u"my.cfg"_s;
            s.mapText = u"Base1"_s;
            return s;
        },
        u"SiN.exe +set game \"ctf\" +set cheats 1 +exec my.cfg +map \"base1\""_s },
    { "HostListenPort",
        [] {
            auto s = hosting();
            // The port is written only when this is ticked. The next case has a port text without
            // it, and the text is ignored.
            s.usePort = true;
            s.portText = u"22450"_s;
            return s;
        },
        u"SiN.exe +set listen 1 +set port 22450 +exec TarvexServer.cfg"_s },
    { "HostDedicatedNoPort",
        [] {
            auto s = hosting();
            s.listen = false;
            s.dedicated = true;
            s.portText = u"22450"_s;
            return s;
        },
        u"SiN.exe +set dedicated 1 +exec TarvexServer.cfg"_s },
    { "JoinNamedHost",
        [] {
            auto s = joining();
            s.hostName = u"myserver"_s;
            return s;
        },
        u"SiN.exe +set deathmatch 1 +connect \"myserver\""_s },
    { "JoinEmptyHost", [] { return joining(); }, u"SiN.exe +set deathmatch 1 +menu_joinserver"_s },
    // The password reaches the game through the join config, never on the line.
    { "JoinNamedHostWithPassword",
        [] {
            // The exec stands ahead of +connect, so the config is run before the game connects.
            // The join menu case below keeps the same order.
            auto s = joining();
            s.hostName = u"myserver"_s;
            s.usePassword = true;
            s.password = u"secret"_s;
            return s;
        },
        u"SiN.exe +set deathmatch 1 +exec TarvexJoin.cfg +connect \"myserver\""_s },
    { "JoinMenuWithPassword",
        [] {
            auto s = joining();
            s.usePassword = true;
            s.password = u"secret"_s;
            return s;
        },
        u"SiN.exe +set deathmatch 1 +exec TarvexJoin.cfg +menu_joinserver"_s },
    { "PasswordUntickedJoinsAsAlways",
        [] {
            auto s = joining();
            s.hostName = u"myserver"_s;
            // A password alone changes nothing: without usePassword the join config is left out.
            s.password = u"secret"_s;
            return s;
        },
        u"SiN.exe +set deathmatch 1 +connect \"myserver\""_s },

    // Edge cases.
    { "EverythingEmpty", [] { return singlePlayer(); }, u"SiN.exe"_s },
    { "ModKeepsItsCase",
        [] {
            auto s = singlePlayer();
            // Unlike the map, the mod name is not put in lower case.
            s.modText = u"Redemption"_s;
            s.mapText = u"ReDM1"_s;
            return s;
        },
        u"SiN.exe +set game \"Redemption\" +map \"redm1\""_s },
    { "AlwaysExecNone",
        [] {
            auto s = singlePlayer();
            // This text counts as no config, just like an empty one.
            s.alwaysExecCfg = u"[none]"_s;
            return s;
        },
        u"SiN.exe"_s },
    { "AlwaysExecInMultiplayer",
        [] {
            // In multiplayer too the config comes before the join part.
            auto s = joining();
            s.alwaysExecCfg = u"my.cfg"_s;
            return s;
        },
        u"SiN.exe +exec my.cfg +set deathmatch 1 +menu_joinserver"_s },
    { "ExtraBlanksCollapse",
        [] {
            auto s = singlePlayer();
            s.extraParams = u"   +set   cheats  1   "_s;
            // Runs of blanks collapse over the whole line, even inside the quotes: "a  b" becomes
            // "a b".
            s.mapText = u"a  b"_s;
            return s;
        },
        u"SiN.exe +set cheats 1 +map \"a b\""_s },
    { "JoinIgnoresPort",
        [] {
            // Port and map are both set and both dropped, as a joining player chooses neither.
            auto s = joining();
            s.usePort = true;
            s.portText = u"22450"_s;
            s.mapText = u"dm1"_s;
            return s;
        },
        u"SiN.exe +set deathmatch 1 +menu_joinserver"_s },
    { "AliasInOtherCase",
        [] {
            auto s = joining();
            s.hostName = u"MyClan"_s;
            // MyClan matches myclan without regard to case, and the stored address replaces the
            // name together with its port.
            s.addressBook = { { u"other"_s, u"1.1.1.1"_s }, { u"myclan"_s, u"10.0.0.5:22450"_s } };
            return s;
        },
        u"SiN.exe +set deathmatch 1 +connect \"10.0.0.5:22450\""_s },
    { "PortLeadingNumber",
        [] {
            auto s = hosting();
            s.usePort = true;
            // Only the leading digits are used, so 27910abc gives 27910.
            s.portText = u"27910abc"_s;
            return s;
        },
        u"SiN.exe +set listen 1 +set port 27910 +exec TarvexServer.cfg"_s },
    { "PortNoNumber",
        [] {
            auto s = hosting();
            s.usePort = true;
            // With no leading number the port is still written, as 0.
            s.portText = u"x"_s;
            return s;
        },
        u"SiN.exe +set listen 1 +set port 0 +exec TarvexServer.cfg"_s },
    { "ModTextsAroundTheExec",
        [] {
            // The mod's two texts go on either side of the server config, with their blanks
            // collapsed. The map is set but does not appear on the line of a host.
            auto s = hosting();
            s.modText = u"Redemption"_s;
            s.modComBefore = u" +set b_skill  5 "_s;
            s.modComAfter = u" +set after 1 "_s;
            s.mapText = u"dm1"_s;
            return s;
        },
        u"SiN.exe +set game \"Redemption\" +set listen 1 +set b_skill 5 +exec TarvexServer.cfg +set after 1"_s },
    { "ModTextsNotInSinglePlayer",
        [] {
            // Neither the mod's texts nor the port belong to a single player line.
            auto s = singlePlayer();
            s.modComBefore = u" +set b_skill 5 "_s;
            s.usePort = true;
            s.portText = u"1"_s;
            return s;
        },
        u"SiN.exe"_s },
};

INSTANTIATE_TEST_SUITE_P(Lines, ComStringTest, ::testing::ValuesIn(kLines),
    [](const auto &info) { return std::string(info.param.name); });

// The join part by itself still has double blanks and blanks at both ends. They go only when
// ComString() puts the line together.
TEST(HowToJoin, KeepsItsBlanks)
{
    LaunchSnapshot s;
    EXPECT_EQ(HowToJoin(s), u" +set deathmatch 1  +menu_joinserver "_s);
    s.hostName = u"a b"_s;
    EXPECT_EQ(HowToJoin(s), u" +set deathmatch 1  +connect \"a b\""_s);
}

TEST(AddressToUse, FirstEqualAliasWins)
{
    LaunchSnapshot s;
    s.hostName = u"Home"_s;
    // The alias must be equal apart from case, so homer does not match Home. The first match,
    // HOME, gives 2, and the later home is not reached.
    s.addressBook = { { u"homer"_s, u"1"_s }, { u"HOME"_s, u"2"_s }, { u"home"_s, u"3"_s } };
    EXPECT_EQ(AddressToUse(s), u"\"2\""_s);
    // With no alias to match, the name itself is used, in the case it was typed.
    s.addressBook.clear();
    EXPECT_EQ(AddressToUse(s), u"\"Home\""_s);
}

struct TypeDirCase {
    const char *file;
    const char *dir;
};

void PrintTo(const TypeDirCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.file));
}

class FileTypeDirTest : public ::testing::TestWithParam<TypeDirCase> { };

TEST_P(FileTypeDirTest, ByLastFourCharacters)
{
    // A full path and upper case make no difference. The text "bsp" is shorter than a dot and its
    // ending, so it gives an empty folder, as does an empty name.
    EXPECT_EQ(FileTypeDir(QString::fromLatin1(GetParam().file)), QString::fromLatin1(GetParam().dir));
}

// No name function is given, so GoogleTest numbers these cases, and PrintTo() shows which file one
// stands for.
INSTANTIATE_TEST_SUITE_P(Files, FileTypeDirTest,
    ::testing::Values(TypeDirCase { "dm1.bsp", "maps\\" }, TypeDirCase { "C:\\x\\DM1.BSP", "maps\\" },
        TypeDirCase { "demo1.Dm2", "demos\\" }, TypeDirCase { "intro.cin", "video\\" },
        TypeDirCase { "notes.txt", "" }, TypeDirCase { "bsp", "" }, TypeDirCase { "", "" }));

} // namespace
