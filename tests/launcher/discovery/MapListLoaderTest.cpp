// The start-up map list read on a worker: the same list as the map box's own
// reading, independent of the current folder once begun, and put into the box
// without taking what the user typed meanwhile; a refresh made meanwhile wins.
#include "launcher/discovery/ui/MapListLoader.h"

#include "DiscoveryTestSupport.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "tests/support/CaseName.h"
#include "tools/SamplePak.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using sample::BuildPakWithNames;
using sample::PakVariant;

namespace {

void makeInstallation(GameFolder &game)
{
    game.file(u"BASE/Maps/DM1.BSP"_s);
    game.file(u"BASE/Maps/arena.bsp"_s);
    game.file(u"BASE/Maps/dm1.bsp.bsp"_s);
    game.file(u"BASE/Maps/.hidden.bsp"_s);
    game.file(u"BASE/Maps/sub/deep.bsp"_s);
    game.dir(u"BASE/Maps/folder.bsp"_s);
    game.file(u"BASE/Pak0.SIN"_s,
        BuildPakWithNames(PakVariant::Spak, { "maps/zeta.bsp", "maps/ctf/castle.bsp", "textures/maps.bsp" }));
    game.file(u"BASE/pak9.sin"_s, BuildPakWithNames(PakVariant::Pack, { "MAPS/Beta.BSP", "maps/x.bsp.bak" }));
    game.file(u"BASE/pak10.sin"_s, BuildPakWithNames(PakVariant::Pack, { "maps/eleventh.bsp" }));
    game.file(u"Mymod/maps/dm1.bsp"_s);
    game.file(u"Mymod/maps/Arena.bsp"_s);
    game.file(u"Mymod/pak1.sin"_s, BuildPakWithNames(PakVariant::Spak, { "maps/arena.bsp" }));
    game.dir(u"Empty/maps"_s);
}

struct SourcesCase {
    const char16_t *gameDir;
    bool scanArchives;
};

void PrintTo(const SourcesCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.gameDir) << (c.scanArchives ? "__archives" : "");
}

class MapSourcesTest : public ::testing::TestWithParam<SourcesCase> {
protected:
    void SetUp() override { makeInstallation(game); }
    GlobalsGuard globals;
    GameFolder game;
};

// Two readings of one list must not drift apart: the worker's gives what the
// map box's own reading gives, in the box's order.
TEST_P(MapSourcesTest, GiveTheMapsTheBoxItselfWouldList)
{
    const QString dir = QString::fromUtf16(GetParam().gameDir);
    QStringList expected = AllMaps(dir, GetParam().scanArchives);
    SortIgnoringCase(expected);
    EXPECT_EQ(ReadMapSources(MapSourcesFor(dir, GetParam().scanArchives)), expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, MapSourcesTest,
    ::testing::Values(SourcesCase { u"base", true }, SourcesCase { u"base", false },
        SourcesCase { u"MyMod", true }, SourcesCase { u"mymod", false }, SourcesCase { u" Mymod ", true },
        SourcesCase { u"Empty", true }, SourcesCase { u"gone", true }, SourcesCase { u"..", true },
        SourcesCase { u"Mymod\\..\\..", true }, SourcesCase { u"", true }));

TEST(MapSources, ReadTheGameFolderTheyWereMadeInWhereverTheCurrentFolderIsNow)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    const QList<MapSource> sources = MapSourcesFor(u"Mymod"_s, true);
    QStringList expected = AllMaps(u"Mymod"_s, true);
    SortIgnoringCase(expected);
    ASSERT_FALSE(expected.isEmpty());

    // A file dialog or the shell's "open" may move the current folder for a moment.
    QTemporaryDir elsewhere;
    QDir().mkpath(elsewhere.filePath(u"Mymod/maps"_s));
    QDir().mkpath(elsewhere.filePath(u"base/maps"_s));
    QFile(elsewhere.filePath(u"Mymod/maps/other.bsp"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(ReadMapSources(sources), expected);
    for (const MapSource &s : sources)
        EXPECT_TRUE(QDir::isAbsolutePath(s.path)) << qPrintable(s.path);
}

TEST(MapSources, AStoppedReadingGivesNothing)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    EXPECT_TRUE(ReadMapSources(MapSourcesFor(u"Mymod"_s, true), [] { return true; }).isEmpty());
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeInstallation(game);
        box.setEditable(true);
        expected = AllMaps(u"Mymod"_s, true);
        SortIgnoringCase(expected);
    }
    // Lets the worker end and its delivery (if any) reach the box.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !loader.reading(); }, 10000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    GlobalsGuard globals;
    GameFolder game;
    QComboBox box;
    MapListLoader loader { &box };
    QStringList expected;
};

TEST_F(LoaderTest, TheBoxStaysUsableAndKeepsWhatWasTypedWhileTheListIsRead)
{
    box.setEditText(u"stored"_s);
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true);
    EXPECT_TRUE(loader.pending());
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(box.count(), 0);

    // The user types on while the list is read; the list must not take the text or move the cursor.
    box.setEditText(u"dm"_s);
    box.lineEdit()->setCursorPosition(1);
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_FALSE(loader.pending());
    EXPECT_EQ(ComboItems(&box), expected);
    EXPECT_EQ(box.currentText(), u"dm"_s);
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 1);
    EXPECT_NE(box.cursor().shape(), Qt::BusyCursor);
}

TEST_F(LoaderTest, FinishPutsTheListInAtOnceAndTheLaterDeliveryChangesNothing)
{
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true);
    loader.finish();
    EXPECT_EQ(ComboItems(&box), expected);
    EXPECT_EQ(arrived.count(), 1);
    FillCombo(&box, { u"refreshed"_s }, QString());
    settle();
    EXPECT_EQ(ComboItems(&box), QStringList { u"refreshed"_s });
    EXPECT_EQ(arrived.count(), 1);
}

TEST_F(LoaderTest, ARefreshMadeMeanwhileWins)
{
    loader.start(u"Mymod"_s, true);
    loader.cancel();
    EXPECT_FALSE(loader.pending());
    EXPECT_NE(box.cursor().shape(), Qt::BusyCursor);
    FillCombo(&box, { u"refreshed"_s }, u"typed"_s);
    settle();
    EXPECT_EQ(ComboItems(&box), QStringList { u"refreshed"_s });
    EXPECT_EQ(box.currentText(), u"typed"_s);
    // finish() after a cancel has nothing to wait for.
    loader.finish();
    EXPECT_EQ(ComboItems(&box), QStringList { u"refreshed"_s });
}

TEST_F(LoaderTest, ANewReadingReplacesAnOlderOne)
{
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true);
    loader.start(u"base"_s, false);
    ASSERT_TRUE(arrived.wait(10000));
    settle();
    QStringList baseLoose = AllMaps(u"base"_s, false);
    SortIgnoringCase(baseLoose);
    EXPECT_EQ(ComboItems(&box), baseLoose);
    EXPECT_EQ(arrived.count(), 1);
}

TEST(Loader, EndsWithItsBoxWhileReading)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    auto *box = new QComboBox;
    MapListLoader loader(box);
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true);
    delete box;
    // The list arrives with nowhere to go and is dropped.
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_FALSE(loader.pending());
}

} // namespace
