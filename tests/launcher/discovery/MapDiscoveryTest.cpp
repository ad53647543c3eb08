// The map box: loose maps and archives of the selected folder and "base", the
// single-folder refreshes and the switches that stop them.
#include "launcher/core/Options.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/MapList.h"
#include "shared/DebugLog.h"
#include "tests/launcher/discovery/DiscoveryShell.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/support/CaseName.h"
#include "tools/SampleInstall.h"
#include "tools/SamplePak.h"

#include <QDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using discoverytest::DiscoveryShell;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using sample::BuildPakWithNames;
using sample::PakVariant;

namespace {

// "base" spelled as a Windows installation may spell it, with a mod beside it.
class MapFolder : public ::testing::Test {
protected:
    // Base yields six maps: arena, DM1 and dm1 as loose files, zeta, ctf/castle and Beta from
    // archives. Mymod yields three: dm1 and Alpha loose, arena from its archive. The tests below
    // count on these numbers, so a file added here may change them; the other entries are there to
    // be skipped.
    void SetUp() override
    {
        game.file(u"BASE/Maps/DM1.BSP"_s);
        game.file(u"BASE/Maps/arena.bsp"_s);
        // Cut at its first ".bsp" this gives "dm1", a second entry that differs from DM1 only in
        // case.
        game.file(u"BASE/Maps/dm1.bsp.bsp"_s);
        game.file(u"BASE/Maps/.hidden.bsp"_s);
        game.file(u"BASE/Maps/readme.txt"_s);
        game.file(u"BASE/Maps/sub/deep.bsp"_s);
        game.dir(u"BASE/Maps/folder.bsp"_s);
        // Only entries under "maps/" count, so "textures/maps.bsp" is left out.
        game.file(u"BASE/Pak0.SIN"_s,
            BuildPakWithNames(
                PakVariant::Spak, { "maps/zeta.bsp", "maps/ctf/castle.bsp", "textures/maps.bsp" }));
        // The folder and extension match ignoring case, but "maps/test.bsp.bak" does not end in
        // ".bsp" and is skipped.
        game.file(u"BASE/pak9.sin"_s,
            BuildPakWithNames(PakVariant::Pack, { "MAPS/Beta.BSP", "maps/test.bsp.bak" }));
        // Archives are read from pak0 to pak9 only, and only with the ".sin" extension, so neither
        // this file nor the next adds a map.
        game.file(u"BASE/pak10.sin"_s, BuildPakWithNames(PakVariant::Pack, { "maps/eleventh.bsp" }));
        game.file(u"BASE/pak0.pak"_s, BuildPakWithNames(PakVariant::Pack, { "maps/notread.bsp" }));
        game.file(u"Mymod/maps/dm1.bsp"_s);
        game.file(u"Mymod/maps/Alpha.bsp"_s);
        game.file(u"Mymod/pak1.sin"_s, BuildPakWithNames(PakVariant::Spak, { "maps/arena.bsp" }));
        game.dir(u"Empty/maps"_s);
        // -1 switches the archive scan on; a test below sets 0 to switch it off.
        discoverytest::opts().AddIDMaps = -1;
    }
    GlobalsGuard globals;
    GameFolder game;
    DiscoveryShell w;
};

TEST_F(MapFolder, LooseMapsIgnoreCaseSkipSubfoldersFoldersAndHiddenFiles)
{
    QStringList maps = LooseMaps(u"base"_s);
    // Sorted here so that the check does not hang on the order in which the folder is read.
    maps.sort(Qt::CaseInsensitive);
    EXPECT_EQ(maps, (QStringList { u"arena"_s, u"DM1"_s, u"dm1"_s }));
}

// A map in a subfolder of an archive keeps its path, as "ctf/castle", while loose maps in
// subfolders are not listed.
TEST_F(MapFolder, ArchivesGiveTheirMapsAndTheEleventhIsNeverRead)
{
    QStringList maps = PakMaps(u"base"_s, DebugLog());
    maps.sort(Qt::CaseInsensitive);
    EXPECT_EQ(maps, (QStringList { u"Beta"_s, u"ctf/castle"_s, u"zeta"_s }));
}

// Three maps of the mod and six of base make nine entries. Duplicates stay: arena appears twice
// and dm1, in either case, three times.
TEST_F(MapFolder, AllMapsOfAModListsEveryPlaceAMapWasFoundSorted)
{
    w.current.modName = u"MyMod"_s; // typed in another case: found all the same
    UpdateAllMaps(w.mapList, w.gameDir(), discoverytest::opts(), w.run);
    EXPECT_EQ(w.mapItems(),
        (QStringList { u"Alpha"_s, u"arena"_s, u"arena"_s, u"Beta"_s, u"ctf/castle"_s, u"dm1"_s, u"DM1"_s,
            u"dm1"_s, u"zeta"_s }));
}

// With no mod selected the folder is base itself; reading it as both mod and base would give
// twelve entries instead of six.
TEST_F(MapFolder, BaseSelectedIsListedOnce)
{
    w.updateAllMaps();
    EXPECT_EQ(w.mapItems(),
        (QStringList { u"arena"_s, u"Beta"_s, u"ctf/castle"_s, u"DM1"_s, u"dm1"_s, u"zeta"_s }));
}

TEST_F(MapFolder, WithoutArchiveScanOnlyLooseMaps)
{
    discoverytest::opts().AddIDMaps = 0;
    w.updateAllMaps();
    EXPECT_EQ(w.mapItems(), (QStringList { u"arena"_s, u"DM1"_s, u"dm1"_s }));
}

TEST_F(MapFolder, AMissingModStillListsBase)
{
    w.current.modName = u"gone"_s;
    w.updateAllMaps();
    EXPECT_EQ(w.mapItems().size(), 6);
}

// The switches that stop or narrow AddMaps have no effect here: /nopak alone would otherwise leave
// three maps.
TEST_F(MapFolder, UpdateAllMapsLooksAtNoSwitch)
{
    w.run = RunContext::FromCommandLine(u"/nomap /nopak"_s);
    w.updateAllMaps();
    EXPECT_EQ(w.mapItems().size(), 6);
}

TEST_F(MapFolder, AddMapsAddsWithoutEmptyingAndAnswersForTheBox)
{
    MergeIntoMapList(w.mapList, { u"kept"_s });
    // The spaces around the name are trimmed. Three maps join "kept", which makes four.
    EXPECT_TRUE(w.addMaps(u"  Mymod "_s));
    EXPECT_EQ(w.mapItems(), (QStringList { u"Alpha"_s, u"arena"_s, u"dm1"_s, u"kept"_s }));

    FillMapList(w.mapList, QStringList());
    // A folder without maps and a missing folder both answer false.
    EXPECT_FALSE(w.addMaps(u"Empty"_s));
    EXPECT_FALSE(w.addMaps(u"gone"_s));
    EXPECT_TRUE(w.addMaps(u"Base"_s)); // "base" answers true even when it adds nothing
}

// A command line, with what AddMaps must answer for "base" and how many rows it must leave.
struct SwitchCase {
    const char *commandLine;
    bool result;
    int count;
};

void PrintTo(const SwitchCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.commandLine));
}

class AddMapsSwitchTest : public MapFolder, public ::testing::WithParamInterface<SwitchCase> { };

TEST_P(AddMapsSwitchTest, SwitchesStopOrNarrowIt)
{
    w.run = RunContext::FromCommandLine(QString::fromLatin1(GetParam().commandLine));
    EXPECT_EQ(w.addMaps(u"base"_s), GetParam().result);
    EXPECT_EQ(w.mapList.rowCount(), GetParam().count);
}

// Switches match ignoring case and in any position. /NoPak leaves the three loose maps, while
// /nomap and /GO:NOW stop the scan, and then even "base" answers false.
INSTANTIATE_TEST_SUITE_P(Switches, AddMapsSwitchTest,
    ::testing::Values(SwitchCase { "", true, 6 }, SwitchCase { "/NoPak", true, 3 },
        SwitchCase { "/path:x /nomap", false, 0 }, SwitchCase { "/GO:NOW", false, 0 }));

// Six entries show that "old" is gone and that the selected mod's three maps are not added.
TEST_F(MapFolder, RefreshBaseMapsEmptiesTheListFirst)
{
    w.current.modName = u"Mymod"_s;
    MergeIntoMapList(w.mapList, { u"old"_s });
    RefreshBaseMaps(w.mapList, discoverytest::opts(), w.run);
    EXPECT_EQ(w.mapItems().size(), 6);
}

// Empty has a maps folder but no maps, so base's six are shown. The second refresh then leaves
// only Mymod's three, so base is a fallback and not an addition.
TEST_F(MapFolder, ModMapsFallBackToBaseWhenTheModHasNone)
{
    w.current.modName = u"Empty"_s;
    RefreshModMaps(w.mapList, w.gameDir(), discoverytest::opts(), w.run);
    EXPECT_EQ(w.mapItems().size(), 6);
    w.current.modName = u"Mymod"_s;
    RefreshModMaps(w.mapList, w.gameDir(), discoverytest::opts(), w.run);
    EXPECT_EQ(w.mapItems(), (QStringList { u"Alpha"_s, u"arena"_s, u"dm1"_s }));
}

// /nomap holds back RefreshBaseMaps but not UpdateAllMaps.
TEST_F(MapFolder, NoMapLeavesBaseMapsEmptyButAllMapsStillLists)
{
    w.run = RunContext::FromCommandLine(u"/nomap"_s);
    RefreshBaseMaps(w.mapList, discoverytest::opts(), w.run);
    EXPECT_EQ(w.mapList.rowCount(), 0);
    w.updateAllMaps();
    EXPECT_EQ(w.mapList.rowCount(), 6);
}

// The first two texts would lead back to BASE and its six maps if they were followed, so empty
// results show that they are refused.
TEST_F(MapFolder, AModBoxTextLeadingOutsideFindsNothing)
{
    for (const QString &outside : { u"Mymod\\..\\BASE"_s, u"Mymod/../BASE"_s, u".."_s }) {
        EXPECT_TRUE(LooseMaps(outside).isEmpty()) << qPrintable(outside);
        EXPECT_TRUE(PakMaps(outside, DebugLog()).isEmpty()) << qPrintable(outside);
        EXPECT_FALSE(w.addMaps(outside)) << qPrintable(outside);
    }
}

TEST_F(MapFolder, FindFilesListsTheModThenBase)
{
    game.file(u"Mymod/Demos/a.DM2"_s);
    game.file(u"BASE/demos/b.dm2"_s);
    game.file(u"BASE/demos/c.txt"_s);
    w.current.modName = u"Mymod"_s;
    QStringList list { u"old"_s };
    // The result holds the mod's matches before base's. The pattern takes a backslash and ignores
    // case, so "demos" also finds "Demos".
    list = FindFilesFor(w.gameDir(), u"demos\\*.dm2"_s);
    EXPECT_EQ(list, (QStringList { u"a.DM2"_s, u"b.dm2"_s }));
    // With false as the last argument the matches are appended; the call below passes true, which
    // empties the list even though its folder does not exist.
    FindFilesIn(u"base\\maps"_s, u"*.BSP"_s, list, false);
    EXPECT_EQ(list, (QStringList { u"a.DM2"_s, u"b.dm2"_s, u"arena.bsp"_s, u"DM1.BSP"_s, u"dm1.bsp.bsp"_s }));
    FindFilesIn(u"nowhere"_s, u"*.*"_s, list, true);
    EXPECT_TRUE(list.isEmpty());
}

TEST(MapSample, TheSampleInstallationListsLooseMapsAndBothArchiveVariants)
{
    // No fixture here, so the guard has to be made before the option is changed.
    GlobalsGuard globals;
    discoverytest::opts().AddIDMaps = -1;
    GameFolder game;
    ASSERT_TRUE(MakeSampleInstall(game.path()));
    DiscoveryShell w;
    w.current.modName = u"Redemption"_s;
    w.updateAllMaps();
    const QStringList maps = w.mapItems();
    // Only the presence of these names is checked, so the sample may hold other maps as well.
    for (const QString &m : { u"dm1"_s, u"DM3"_s, u"sinpak1"_s, u"ctf/castle"_s, u"Pakmap2"_s, u"pakmap3"_s,
             u"redm1"_s, u"sinpak_a_map_whose_stored_name_runs_well_past_fifty_six_bytes"_s })
        EXPECT_TRUE(maps.contains(m)) << qPrintable(m);
}

} // namespace
