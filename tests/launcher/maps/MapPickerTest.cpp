// The map picker's rules: the item kind and its folder, the frame caption, the
// tooltip with dates and a demo's map.
#include "launcher/maps/MapPicker.h"

#include "launcher/core/MainState.h"
#include "launcher/maps/Demos.h"
#include "launcher/maps/MapFiles.h"
#include "tests/launcher/maps/MapTipFixture.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;

namespace {

// Checks the rules behind the map picker one function at a time: the caption for a text, the
// folder a file is found in, the map named in a demo's first bytes, the list of demos, the date
// format and the tooltip. Tables of cases feed the parameterized tests, and the lookups run on
// files written to a game folder just before. The tooltip test brings the lookup, the demo's map
// and the date together. Trimming the box and drawing a random map need no files.
struct CaptionCase {
    const char *text;
    const char *caption;
};

void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.text));
}

class FrameCaption : public ::testing::TestWithParam<CaptionCase> { };

TEST_P(FrameCaption, TellsDemosAndCinematicsFromMaps)
{
    EXPECT_EQ(MapFrameCaption(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().caption));
}

// The ending alone decides, in any case. ".dm2" is a demo even without a name, "dm2" lacks the
// dot, and a blank after the ending makes the text a map again.
INSTANTIATE_TEST_SUITE_P(Texts, FrameCaption,
    ::testing::Values(CaptionCase { "dm1", "Map" }, CaptionCase { "", "Map" },
        CaptionCase { "demo1.dm2", "Demo" }, CaptionCase { "DEMO1.DM2", "Demo" },
        CaptionCase { "Run.Dm2", "Demo" }, CaptionCase { "intro.cin", "Cin" },
        CaptionCase { "INTRO.CIN", "Cin" }, CaptionCase { "demo1.dm2 ", "Map" },
        CaptionCase { ".dm2", "Demo" }, CaptionCase { "dm2", "Map" }, CaptionCase { "ctf/castle", "Map" }));

struct FileDirCase {
    const char *file;
    const char *sub;
    const char *gameDir;
    const char *dir;
};

void PrintTo(const FileDirCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(
        { QString::fromLatin1(c.file), QString::fromLatin1(c.sub), QString::fromLatin1(c.gameDir) });
}

class GetFileDirTest : public ::testing::TestWithParam<FileDirCase> {
protected:
    GetFileDirTest()
    {
        // The mixed case in Ctf/Maps and DM3.BSP makes the lookup match without regard to case.
        // folder.bsp is a folder, as a file lies inside it. The x.bsp files lie where a name with
        // a path in it would lead.
        for (const char *f : { "base/maps/dm1.bsp", "base/maps/DM3.BSP", "Ctf/Maps/dm1.bsp",
                 "Ctf/Maps/ctf1.bsp", "base/demos/demo1.dm2", "base/maps/sub/x.bsp", "x.bsp", "base/x.bsp",
                 "base/maps/folder.bsp/a" })
            game.write(QString::fromLatin1(f));
    }
    GameFolder game;
};

TEST_P(GetFileDirTest, LooksInTheGameDirThenBase)
{
    const FileDirCase c = GetParam();
    EXPECT_EQ(
        GetFileDir(QString::fromLatin1(c.file), QString::fromLatin1(c.sub), QString::fromLatin1(c.gameDir)),
        QString::fromLatin1(c.dir));
}

// The answer repeats the game folder as asked, so CTF comes back for Ctf on disk, and always ends
// in a backslash even if the subfolder came without one. Base is the fallback for a mod, but no
// mod is searched for base. Names with a path or a wildcard give empty text, like missing files,
// and ".." as game folder leaves only base.
INSTANTIATE_TEST_SUITE_P(Files, GetFileDirTest,
    ::testing::Values(FileDirCase { "dm1.bsp", "maps\\", "ctf", "ctf\\maps\\" },
        FileDirCase { "dm1.bsp", "maps", "base", "base\\maps\\" },
        FileDirCase { "DM1.BSP", "maps\\", "CTF", "CTF\\maps\\" },
        FileDirCase { "dm3.bsp", "maps\\", "ctf", "base\\maps\\" },
        FileDirCase { "ctf1.bsp", "maps\\", "base", "" },
        FileDirCase { "demo1.dm2", "demos\\", "ctf", "base\\demos\\" },
        FileDirCase { "gone.bsp", "maps\\", "ctf", "" }, FileDirCase { "folder.bsp", "maps\\", "base", "" },
        FileDirCase { "sub\\x.bsp", "maps\\", "base", "" }, FileDirCase { "sub/x.bsp", "maps\\", "base", "" },
        FileDirCase { "..\\..\\x.bsp", "maps\\", "base", "" },
        FileDirCase { "../x.bsp", "maps\\", "base", "" }, FileDirCase { "d*.bsp", "maps\\", "base", "" },
        FileDirCase { "dm?.bsp", "maps\\", "base", "" },
        FileDirCase { "dm1.bsp", "maps\\", "..", "base\\maps\\" }));

struct HeadCase {
    // Also serves as the test's name, so it must be letters and digits and differ from the others.
    const char *name;
    QByteArray head;
    QByteArray map; // UTF-8; it may hold zero bytes
};

void PrintTo(const HeadCase &c, std::ostream *os)
{
    *os << c.name;
}

class DemoHead : public ::testing::TestWithParam<HeadCase> {
protected:
    GameFolder game;
};

TEST_P(DemoHead, NamesTheMapOrNothing)
{
    // The same file is asked for twice, by its backslashed path from the game folder and by its
    // full path.
    game.write(u"base/demos/test.dm2"_s, GetParam().head);
    EXPECT_EQ(DemoMapName(u"base\\demos\\test.dm2"_s), QString::fromUtf8(GetParam().map));
    EXPECT_EQ(DemoMapName(game.at(u"base/demos/test.dm2"_s)), QString::fromUtf8(GetParam().map))
        << "a real path";
}

// The name starts two bytes after the first byte 1 and ends before the next carriage return. In
// AfterHeaderBytes the 1 is at index 5, index 6 is skipped and dm1 starts at 7. Only the first 128
// bytes count, and a file of 127 gives nothing. Lengths are passed because a plain C string would
// end at its first zero byte, and literals are split because a hex escape would swallow a
// following letter such as the a of arena.
INSTANTIATE_TEST_SUITE_P(Heads, DemoHead,
    ::testing::Values(HeadCase { "Arena",
                          padded(QByteArray("\x01\x05"
                                            "arena\r",
                              8)),
                          "arena" },
        HeadCase { "AfterHeaderBytes", padded(QByteArray("\x7c\0\0\0\x0c\x01\0dm1\r\n", 12)), "dm1" },
        HeadCase { "FirstMarkerCounts",
            padded(QByteArray("\x01\x01"
                              "dm1\r",
                6)),
            "dm1" },
        HeadCase { "MarkerTakesTheNextByteWhateverItIs",
            padded(QByteArray("\x01"
                              "xdm1\r",
                6)),
            "dm1" },
        HeadCase { "CarriageReturnBeforeTheMarkerIsSkipped",
            padded(QByteArray("\r\x01\x02"
                              "dm2\r",
                7)),
            "dm2" },
        HeadCase { "CodePage",
            padded(QByteArray("\x01\x02"
                              "ar\xe9na\r",
                8)),
            "ar\xc3\xa9na" },
        HeadCase { "EmptyName", padded(QByteArray("\x01\x02\r", 3)), "" },
        HeadCase { "MoreThan128Bytes",
            padded(QByteArray("\x01\x02"
                              "dm1\r",
                       6),
                4096),
            "dm1" },
        HeadCase { "Exactly127Bytes",
            padded(QByteArray("\x01\x02"
                              "dm1\r",
                       6),
                127),
            "" },
        HeadCase { "NoBytes", QByteArray(), "" },
        // Without a byte 1 only the first character goes, zero bytes and all.
        HeadCase { "NoMarker",
            padded(QByteArray("\x22\0\0\0"
                              "dm1\r",
                8)),
            QByteArray("\0\0\0dm1", 6) },
        HeadCase { "NoMarkerDropsOnlyTheFirstCharacter", padded("xdm1\r"), "dm1" },
        HeadCase { "NoMarkerAndNoCarriageReturn", padded("xdm1"), "" },
        HeadCase { "NoCarriageReturn",
            padded(QByteArray("\x01\x02"
                              "dm1\n",
                6)),
            "" },
        HeadCase { "CarriageReturnPastTheHead",
            padded(QByteArray("\x01\x02"
                              "dm1",
                       5),
                130)
                + "\r",
            "" },
        HeadCase { "MarkerIsTheLastByte", padded(QByteArray(), 127) + "\x01", "" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DemoMapNameTest, MissingOrUnreadableFileGivesNothing)
{
    GameFolder game;
    EXPECT_EQ(DemoMapName(u"base\\demos\\gone.dm2"_s), QString());
    EXPECT_EQ(DemoMapName(QString()), QString());
    // A folder with a demo's name exists but has no bytes to read, so it counts as no demo.
    game.mkdir(u"base/demos/folder.dm2"_s);
    EXPECT_EQ(DemoMapName(u"base\\demos\\folder.dm2"_s), QString());
}

TEST(DemoFilesTest, ModFirstThenBaseEachSortedAndNothingHidden)
{
    GameFolder game;
    for (const char *f : { "base/demos/b.dm2", "base/demos/A.DM2", "base/demos/.hidden.dm2",
             "base/demos/x.txt", "ctf/demos/b.dm2", "ctf/demos/a.dm2" })
        game.write(QString::fromLatin1(f));
    game.mkdir(u"base/demos/folder.dm2"_s);
    // Each folder is sorted by itself and the results are joined, so b.dm2 appears twice. Text
    // files, hidden files and folders are left out.
    EXPECT_EQ(DemoFiles(u"ctf"_s), (QStringList { u"a.dm2"_s, u"b.dm2"_s, u"A.DM2"_s, u"b.dm2"_s }));
    // BASE is taken for base itself and not listed a second time. An unknown mod, or a name that
    // leads out of the game folder, adds nothing to base's demos.
    EXPECT_EQ(DemoFiles(u"BASE"_s), (QStringList { u"A.DM2"_s, u"b.dm2"_s }));
    EXPECT_EQ(DemoFiles(u"none"_s), (QStringList { u"A.DM2"_s, u"b.dm2"_s }));
    EXPECT_EQ(DemoFiles(u"../ctf"_s), (QStringList { u"A.DM2"_s, u"b.dm2"_s }));
}

TEST_F(GeneralDateTest, ShortDateAndLongTimeWithoutZoneAndNoTimeAtMidnight)
{
    // The default locale holds for the whole process and decides the format, so it is set before
    // each group of checks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2024, 3, 14), QTime(22, 15, 30))), u"3/14/24 10:15:30 PM"_s);
    // Midnight exactly gives the date alone; one second later the time is back.
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2024, 3, 14), QTime(0, 0))), u"3/14/24"_s);
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2024, 3, 14), QTime(0, 0, 1))), u"3/14/24 12:00:01 AM"_s);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2024, 3, 14), QTime(22, 15, 30))), u"14.03.24 22:15:30"_s);
}

TEST_F(ToolTipTest, NamesTheDemosMapAndTheFilesDate)
{
    // The game folder matters: dm1 has one date in base and another in ctf. A demo that is found
    // but names no map still gets a tip with empty quotes, while a file that is not found gets no
    // tip at all.
    const struct {
        const char *text;
        const char *gameDir;
        const char *tip;
    } cases[] = {
        { "demo1.dm2", "base", "'demo1.dm2' recored on map 'dm1'" },
        { "DEMO1.DM2", "ctf", "'DEMO1.DM2' recored on map 'ctf1'" },
        { "short.dm2", "ctf", "'short.dm2' recored on map ''" },
        { "gone.dm2", "base", "" },
        { "intro.cin", "ctf", "'intro.cin' created on 2/3/01 4:05:06 AM" },
        { "old.cin", "base", "" },
        { "dm1", "base", "'dm1' created on 11/20/98 1:00:07 PM" },
        { "dm1", "ctf", "'dm1' created on 1/2/99 9:08:07 AM" },
        { "dm3", "ctf", "'dm3' created on 1/2/99" },
        { "sinpak1", "base", "" },
        { "../base/maps/dm1", "base", "" },
        { "", "base", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SetMapToolTip(QString::fromLatin1(c.text), QString::fromLatin1(c.gameDir)),
            QString::fromLatin1(c.tip))
            << c.text << " in " << c.gameDir;
}

TEST(MapBoxLostFocusTest, TrimsBlanksOnly)
{
    MainState state;
    state.mapName = u"  dm1 \t "_s;
    EXPECT_TRUE(MapBoxLostFocus(state));
    // Only blanks go, from both ends. The tab stops the trimming at the back, so the blank before
    // it stays.
    EXPECT_EQ(state.mapName, u"dm1 \t"_s);
    // The result tells whether the text changed, and a second call finds nothing left to trim.
    EXPECT_FALSE(MapBoxLostFocus(state));
}

TEST(RandomMapTest, EveryEntryIsEquallyLikelySoATwiceListedMapTwiceAsLikely)
{
    const QStringList list { u"a"_s, u"b"_s, u"b"_s, u"c"_s };
    // A fixed seed gives the same draws on every run, so the result does not vary.
    QRandomGenerator generator(20240314);
    QMap<QString, int> counts;
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i)
        ++counts[RandomMap(list, generator)];
    // Counted before the lookups below, because QMap's operator[] adds a missing key.
    EXPECT_EQ(counts.size(), 3);
    // Of 40000 draws, a and c should each get about 10000 and b, listed twice, about 20000, give
    // or take 400.
    EXPECT_NEAR(counts[u"a"_s], draws / 4.0, draws / 100.0);
    EXPECT_NEAR(counts[u"b"_s], draws / 2.0, draws / 100.0);
    EXPECT_NEAR(counts[u"c"_s], draws / 4.0, draws / 100.0);
    // An empty list has nothing to draw from and gives empty text.
    EXPECT_EQ(RandomMap(QStringList(), generator), QString());
}

} // namespace
