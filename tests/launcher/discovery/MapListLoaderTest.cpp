// The start-up map list read on a worker and put into the map list on the
// list's thread; a refresh made meanwhile wins, a newer reading replaces an older.
#include "launcher/discovery/MapListLoader.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/MapInstallation.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::makeInstallation;

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeInstallation(game);
        expected = AllMaps(u"Mymod"_s, true, DebugLog());
        SortIgnoringCase(expected);
    }
    // Lets the worker end and its delivery (if any) reach the list.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !loader.reading(); }, 10000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QStringList items() const { return maps.names().toStringList(); }
    GlobalsGuard globals;
    GameFolder game;
    MapListModel maps;
    // Each busy pointer asked for (true) and taken away (false), in order.
    QList<bool> busy;
    MapListLoader loader { &maps, [this](bool on) { busy.append(on); } };
    QStringList expected;
};

TEST_F(LoaderTest, TheListArrivesWithTheBusyPointerShownMeanwhile)
{
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
    EXPECT_TRUE(loader.pending());
    EXPECT_EQ(busy, QList<bool> { true });
    EXPECT_EQ(maps.rowCount(), 0);
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_FALSE(loader.pending());
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(busy, (QList<bool> { true, false }));
}

TEST_F(LoaderTest, FinishPutsTheListInAtOnceAndTheLaterDeliveryChangesNothing)
{
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
    loader.finish();
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(arrived.count(), 1);
    FillMapList(maps, { u"refreshed"_s });
    settle();
    EXPECT_EQ(items(), QStringList { u"refreshed"_s });
    EXPECT_EQ(arrived.count(), 1);
}

TEST_F(LoaderTest, ARefreshMadeMeanwhileWins)
{
    loader.start(u"Mymod"_s, true, DebugLog());
    loader.cancel();
    EXPECT_FALSE(loader.pending());
    EXPECT_EQ(busy, (QList<bool> { true, false }));
    FillMapList(maps, { u"refreshed"_s });
    settle();
    EXPECT_EQ(items(), QStringList { u"refreshed"_s });
    // finish() after a cancel has nothing to wait for.
    loader.finish();
    EXPECT_EQ(items(), QStringList { u"refreshed"_s });
}

TEST_F(LoaderTest, ANewReadingReplacesAnOlderOne)
{
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
    loader.start(u"base"_s, false, DebugLog());
    ASSERT_TRUE(arrived.wait(10000));
    settle();
    QStringList baseLoose = AllMaps(u"base"_s, false, DebugLog());
    SortIgnoringCase(baseLoose);
    EXPECT_EQ(items(), baseLoose);
    EXPECT_EQ(arrived.count(), 1);
}

TEST(Loader, EndsWithItsListWhileReading)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    auto *maps = new MapListModel;
    MapListLoader loader(maps, {});
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
    delete maps;
    // The list arrives with nowhere to go and is dropped.
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_FALSE(loader.pending());
}

} // namespace
