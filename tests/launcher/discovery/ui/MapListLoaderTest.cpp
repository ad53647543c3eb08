// The map box while the start-up map list is read on a worker: usable, under the
// busy pointer, keeping what the user typed meanwhile, also after a refresh.
#include "launcher/discovery/MapListLoader.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/MapInstallation.h"
#include "tests/launcher/discovery/ui/ComboItems.h"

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
using discoverytest::makeInstallation;

using discoverytest::ComboItems;

namespace {

// The box's list as it stands.
class LoaderBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeInstallation(game);
        box.setEditable(true);
        ShowList(&box, &maps);
        expected = AllMaps(u"Mymod"_s, true, DebugLog());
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
    MapListModel maps;
    QComboBox box;
    MapListLoader loader { &maps, BusyPointerOver(&box) };
    QStringList expected;
};

TEST_F(LoaderBoxTest, TheBoxStaysUsableAndKeepsWhatWasTypedWhileTheListIsRead)
{
    box.setEditText(u"stored"_s);
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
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

TEST_F(LoaderBoxTest, ARefreshMadeMeanwhileWins)
{
    loader.start(u"Mymod"_s, true, DebugLog());
    loader.cancel();
    EXPECT_FALSE(loader.pending());
    EXPECT_NE(box.cursor().shape(), Qt::BusyCursor);
    box.setEditText(u"typed"_s);
    FillMapList(maps, { u"refreshed"_s });
    settle();
    EXPECT_EQ(ComboItems(&box), QStringList { u"refreshed"_s });
    EXPECT_EQ(box.currentText(), u"typed"_s);
    // finish() after a cancel has nothing to wait for.
    loader.finish();
    EXPECT_EQ(ComboItems(&box), QStringList { u"refreshed"_s });
}

TEST(LoaderBox, EndsWithItsBoxWhileReading)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    auto *maps = new MapListModel;
    auto *box = new QComboBox;
    MapListLoader loader(maps, BusyPointerOver(box));
    QSignalSpy arrived(&loader, &MapListLoader::arrived);
    loader.start(u"Mymod"_s, true, DebugLog());
    delete box;
    delete maps;
    // The list arrives with nowhere to go and is dropped.
    ASSERT_TRUE(arrived.wait(10000));
    EXPECT_FALSE(loader.pending());
}

} // namespace
