// Mod discovery: which folders are mods, the mod box's order, its refresh and
// the check made when the user leaves it.
#include "launcher/discovery/ModDiscovery.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/LeaveModBox.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/ModBox.h"
#include "tests/launcher/discovery/DiscoveryShell.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::DiscoveryShell;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using testsupport::FakeDialogs;

namespace {

// Builds a game folder with one candidate for each rule and checks which folders count as mods,
// what the mod box then holds and what leaving the box does. FindModFolders gives the bare
// listing, FindMOD and RefreshModsList bring it into the box's model, and ModFolderScan is made
// ahead and handed over through take(). The searches get no path and look in the process's current
// folder, so the tests depend on which GameFolder or setCurrent call came last.
class ModFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The only map in this fixture: zeta's own maps folder is empty, so the dm1 listed after
        // leaving the box on zeta comes from here.
        game.file(u"bAsE/maps/dm1.bsp"_s);
        game.file(u"bAsE/gamex86.dll"_s); // "base" in any case is never a mod
        game.dir(u"zeta/MAPS"_s); // only a maps folder
        game.file(u"Alpha/GameX86.DLL"_s); // a game library, no maps
        game.file(u"beta/Stuff.PAK"_s); // an old-style archive
        game.file(u"gamma/maps"_s); // "maps" as a file counts too
        game.file(u"docs/readme.txt"_s); // text files only: no mod
        game.dir(u"tricky/gamex86.dll"_s); // folders named like the files are not them
        game.dir(u"tricky/pak0.pak"_s);
        game.file(u"Delta/pak0.sin"_s); // the map archives are not what marks a mod
        game.dir(u".hidden/maps"_s); // hidden folders are not listed
        game.file(u"maps.txt"_s);
    }
    GlobalsGuard globals;
    GameFolder game;
    DiscoveryShell w;
};

TEST_F(ModFolder, OnlyFoldersWithALibraryAnArchiveOrMapsAreMods)
{
    QStringList mods = FindModFolders();
    // The listing's own order is not checked here, so it is sorted before the comparison.
    mods.sort(Qt::CaseInsensitive);
    EXPECT_EQ(mods, (QStringList { u"Alpha"_s, u"beta"_s, u"gamma"_s, u"zeta"_s }));
}

TEST_F(ModFolder, FindModSortsIgnoringCaseAndKeepsWhatTheBoxHeld)
{
    // No folder has this name. FindMOD keeps it and sorts it in between gamma and zeta, whereas a
    // refresh drops such an entry.
    w.modList.setStringList({ u"Kept"_s });
    FindMOD(w.modList, nullptr, DebugLog());
    EXPECT_EQ(w.modItems(), (QStringList { u"Alpha"_s, u"beta"_s, u"gamma"_s, u"Kept"_s, u"zeta"_s }));
}

TEST_F(ModFolder, AScanStartedEarlierFillsTheBoxAsFindModDoes)
{
    // The scan is made before the call and passed in, and the box must end up the same as without
    // it.
    ModFolderScan scan;
    w.modList.setStringList({ u"Kept"_s });
    FindMOD(w.modList, nullptr, scan, DebugLog());
    EXPECT_EQ(w.modItems(), (QStringList { u"Alpha"_s, u"beta"_s, u"gamma"_s, u"Kept"_s, u"zeta"_s }));
}

TEST_F(ModFolder, AScanListsTheFolderThatIsCurrentWhenItIsTaken)
{
    GameFolder other; // becomes the current folder
    other.dir(u"Elsewhere/maps"_s);
    // Made while the other folder is current but taken after the change, so it must give the mods
    // of the game folder and not "Elsewhere".
    ModFolderScan stale;
    QDir::setCurrent(game.path());
    EXPECT_EQ(stale.take(), FindModFolders());
    QDir::setCurrent(other.path());
    ModFolderScan scan;
    EXPECT_EQ(scan.take(), QStringList { u"Elsewhere"_s });
}

TEST_F(ModFolder, RefreshListsEachModOnce)
{
    w.modList.setStringList({ u"Vanished"_s });
    RefreshModsList(w.modList, nullptr, DebugLog());
    // The second refresh finds the box already filled and must not add the same mods again.
    RefreshModsList(w.modList, nullptr, DebugLog());
    EXPECT_EQ(w.modItems(), (QStringList { u"Alpha"_s, u"beta"_s, u"gamma"_s, u"zeta"_s }));
}

TEST_F(ModFolder, LeavingTrimsSpacesBeforeTheCheck)
{
    FakeDialogs dialogs;
    // The folder on disk is "zeta", so the check ignores case, while the box keeps the user's
    // capitals and loses only the spaces.
    w.current.modName = u"  ZETA  "_s;
    EXPECT_TRUE(LeaveModBox(w, discoverytest::opts()));
    EXPECT_EQ(w.current.modName, u"ZETA"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ModFolder, LeavingAnEmptyBoxShowsNothing)
{
    FakeDialogs dialogs;
    // Spaces alone trim down to an empty name, which is accepted without a message.
    w.current.modName = u"   "_s;
    EXPECT_TRUE(LeaveModBox(w, discoverytest::opts()));
    EXPECT_EQ(w.current.modName, QString());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// TestWithParam would bring in a second ::testing::Test base beside the fixture's, so only the
// parameter interface is added.
class MissingModTest : public ModFolder, public ::testing::WithParamInterface<const char *> { };

TEST_P(MissingModTest, ShowsDirectoryNotFoundAndKeepsTheText)
{
    const QString name = QString::fromLatin1(GetParam());
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // With map checking on, a successful leave would rebuild the map list. The single "untouched"
    // row still being there shows that a failed check returns before that.
    discoverytest::opts().CheckForMaps = -1;
    MergeIntoMapList(w.mapList, { u"untouched"_s });
    w.current.modName = name;
    EXPECT_FALSE(LeaveModBox(w, discoverytest::opts()));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const FakeDialogs::Call c = dialogs.messages().first();
    // The message carries the name as typed, wildcards and separators included.
    EXPECT_EQ(c.text,
        u"The "_s + name
            + u" directory could not be found\r\nPlese check that you have correctly installed the mod"_s);
    EXPECT_EQ(c.title, u"Directory Not Found!"_s);
    EXPECT_EQ(c.icon, platform::Icon::Information);
    EXPECT_EQ(c.buttons, platform::Buttons::OK);
    EXPECT_EQ(w.current.modName, name);
    EXPECT_EQ(w.mapList.rowCount(), 1);
    EXPECT_EQ(w.refreshes, 0);
}

// Several of these would lead to something real if used as a path or pattern: "zeta/../docs"
// reaches docs, and "zet*" and "?eta" match zeta. The text has to be taken as a plain folder name.
INSTANTIATE_TEST_SUITE_P(Names, MissingModTest,
    ::testing::Values("nosuchmod", "zeta/../docs", "zeta\\..\\docs", "..", "/tmp", "zet*", "?eta"));

TEST_F(ModFolder, LeavingRebuildsTheMapsOnlyWhenCheckForMapsIsOn)
{
    FakeDialogs dialogs;
    w.current.modName = u"zeta"_s;
    // With 0 the map list stays empty after leaving, so the rows seen after the second call come
    // from that call alone.
    discoverytest::opts().CheckForMaps = 0;
    LeaveModBox(w, discoverytest::opts());
    EXPECT_EQ(w.mapList.rowCount(), 0);
    discoverytest::opts().CheckForMaps = -1;
    LeaveModBox(w, discoverytest::opts());
    EXPECT_EQ(w.mapItems(), QStringList { u"dm1"_s });
}

} // namespace

// With many folders the start-up's scan looks at them on two threads: the same
// mods, in the listing's order.
TEST(ManyModFolders, TheScanFindsWhatFindModFoldersFinds)
{
    GlobalsGuard globals;
    GameFolder game;
    game.file(u"base/maps/dm1.bsp"_s);
    QStringList expected;
    // Remainders 0 and 1 make mods, 38 of each, so 76 of the 150 folders are expected. Every
    // seventh name has a letter outside ASCII.
    for (int i = 0; i < 150; ++i) {
        const QString name = (i % 7 == 0 ? u"M\u00f6d"_s : u"mod"_s) + QString::number(i);
        switch (i % 4) {
        case 0:
            game.dir(name + u"/Maps"_s);
            break;
        case 1:
            game.file(name + u"/GAMEx86.dll"_s);
            break;
        case 2:
            game.file(name + u"/readme.txt"_s);
            // This continue goes to the next folder and skips the line that adds the name to the
            // expected mods, while break only leaves the switch and reaches it.
            continue;
        default:
            game.dir(name + u"/old.pak"_s); // a folder named like an archive marks nothing
            continue;
        }
        expected << name;
    }
    ModFolderScan scan;
    const QStringList found = scan.take();
    // Compared unsorted, so whatever the threads find must be put together in the order of the
    // listing.
    EXPECT_EQ(found, FindModFolders());
    QStringList sorted = found;
    // The expected names were added by number, where mod4 comes before mod12, so both sides are
    // sorted as text.
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
}
