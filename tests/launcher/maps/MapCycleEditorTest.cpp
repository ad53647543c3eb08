// The map cycle list editor's steps, without its window.
#include "launcher/maps/MapCycleEditor.h"

#include "platform/SettingsStore.h"
#include "tests/launcher/maps/MapsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace mapstest;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Works the map cycle editor by rows, with a fake shell that supplies the maps, a captured log and
// recorded dialogs. A test stores a comma-separated list if it needs one, then calls open(), which
// loads that list as the cycle and offers those of the shell's maps that are not in it. Steps then
// move entries between the two lists, and got() and cycle() read the result from the editor
// itself. Nothing reaches the store again until SaveMaps.
class MapCycleEditing : public ::testing::Test {
protected:
    // The maps are in order ignoring case and hold dm1 twice, in different capitals, to exercise
    // the duplicate rules. The rebuild function keeps its own copy of the list, so a later change
    // to shell.maps does not alter what a refresh returns.
    MapCycleEditing()
    {
        shell.maps = { u"ctf/castle"_s, u"dm1"_s, u"DM1"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s };
        shell.rebuild = [maps = shell.maps] { return maps; };
    }
    // Call it before open() for the text to become the cycle; later calls change only what is
    // stored. A failed ASSERT here leaves this helper, not the test that called it.
    void store(const QString &text) { ASSERT_TRUE(SaveMapList(text)); }
    // The editor as its window opens it.
    MapCycleEditor &open()
    {
        editor = std::make_unique<MapCycleEditor>(shell, log.debugLog());
        editor->GetMapNames();
        return *editor;
    }
    // Both accessors go through the editor pointer, so open() must have run. They return
    // references to its live lists, which show each later step.
    const QStringList &got() const { return editor->lists().got; }
    const QStringList &cycle() const { return editor->lists().selected; }

    testsupport::TempEnv env;
    DebugLogCapture log;
    MapsShell shell;
    FakeDialogs dialogs;
    // Declared last and so destroyed first, while the shell and the log it was given still exist.
    std::unique_ptr<MapCycleEditor> editor;
};

TEST_F(MapCycleEditing, EmptyStoreOffersEveryMapOfTheMapBox)
{
    open();
    EXPECT_EQ(got(), shell.maps);
    EXPECT_EQ(cycle(), QStringList());
    EXPECT_EQ(log.lines(), QStringList { u"Editing map list..."_s });
}

TEST_F(MapCycleEditing, StoredMapsAreNotOfferedAndAStoredMapNotInTheBoxIsKeptAndSavedAgain)
{
    store(u"oldmap,dm2,dm1"_s);
    MapCycleEditor &e = open();
    EXPECT_EQ(cycle(), (QStringList { u"oldmap"_s, u"dm2"_s, u"dm1"_s }));
    EXPECT_EQ(got(), (QStringList { u"ctf/castle"_s, u"DM3"_s, u"pakmap3"_s }))
        << "both copies of dm1 go, ignoring case";
    // Overwrites the store, so the text found after SaveMaps can only have come from the editor's
    // own cycle.
    store(u"other"_s);
    EXPECT_TRUE(e.SaveMaps());
    EXPECT_EQ(StoredMapListText(), u"oldmap,dm2,dm1"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(MapCycleEditing, AMapListedTwiceIsOfferedTwiceAndAddedOnce)
{
    MapCycleEditor &e = open();
    // Taking dm1 out of row 1 lets DM1 move up into that row, which is why the next call uses the
    // same number.
    e.AddMap(1); // dm1
    EXPECT_EQ(cycle(), QStringList { u"dm1"_s });
    EXPECT_EQ(got(), (QStringList { u"ctf/castle"_s, u"DM1"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s }));
    e.AddMap(1); // DM1: held already, in other capitals
    EXPECT_EQ(cycle(), QStringList { u"dm1"_s });
    // The second copy still leaves the offer although the cycle does not grow.
    EXPECT_EQ(got(), (QStringList { u"ctf/castle"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s }));
}

TEST_F(MapCycleEditing, NothingSelectedAddsAndRemovesNothing)
{
    store(u"dm2"_s);
    MapCycleEditor &e = open();
    // -1 is a list with no selection. 5 is one past the end of the offer, whose rows are 0 to 4,
    // and well past the cycle's single row.
    for (const int row : { -1, 5 }) {
        EXPECT_EQ(e.AddMap(row), std::nullopt) << row;
        EXPECT_EQ(e.RemMap(row), std::nullopt) << row;
        EXPECT_EQ(e.MoveUp(row), std::nullopt) << row;
        EXPECT_EQ(e.MoveDown(row), std::nullopt) << row;
    }
    // Row 0 is valid here, but a lone entry is both first and last and has nowhere to go.
    EXPECT_EQ(e.MoveUp(0), std::nullopt);
    EXPECT_EQ(e.MoveDown(0), std::nullopt);
    EXPECT_EQ(cycle(), QStringList { u"dm2"_s });
    EXPECT_EQ(got().size(), 5);
}

TEST_F(MapCycleEditing, RemovedMapIsSortedBackIntoTheOffer)
{
    store(u"dm2,ctf/castle"_s);
    MapCycleEditor &e = open();
    e.RemMap(0);
    EXPECT_EQ(cycle(), QStringList { u"ctf/castle"_s });
    // dm2 returns to its place between DM1 and DM3, so the order ignores case. A plain comparison
    // would put all the capitals first.
    EXPECT_EQ(got(), (QStringList { u"dm1"_s, u"DM1"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s }));
}

TEST_F(MapCycleEditing, UpAndDownMoveTheSelectedMapAndStopAtTheEnds)
{
    store(u"a,b,c"_s);
    MapCycleEditor &e = open();
    // The row the window keeps current: the moved entry's, or where it was.
    int row = 0;
    // A move that is refused returns no value, and the row then stays as it was.
    const auto up = [&] { row = e.MoveUp(row).value_or(row); };
    const auto down = [&] { row = e.MoveDown(row).value_or(row); };
    up();
    EXPECT_EQ(cycle(), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    down();
    EXPECT_EQ(cycle(), (QStringList { u"b"_s, u"a"_s, u"c"_s }));
    EXPECT_EQ(row, 1);
    down();
    // The entry is already last in row 2, so this second step changes neither the list nor the
    // row.
    down();
    EXPECT_EQ(cycle(), (QStringList { u"b"_s, u"c"_s, u"a"_s }));
    EXPECT_EQ(row, 2);
    up();
    EXPECT_EQ(cycle(), (QStringList { u"b"_s, u"a"_s, u"c"_s }));
    EXPECT_EQ(row, 1);
}

TEST_F(MapCycleEditing, AStepLeavesTheNextEntryCurrentOrTheLastAndNoneInTheOtherList)
{
    store(u"a,b,c"_s);
    MapCycleEditor &e = open();
    // The steps return the row to select next in the list the entry left. -1 means the step was
    // made and emptied that list, unlike no value, which means nothing was done.
    EXPECT_EQ(e.RemMap(1), 1) << "c moved up into b's row";
    EXPECT_EQ(e.RemMap(1), 0) << "the last entry went: the one before it";
    EXPECT_EQ(e.RemMap(0), -1) << "nothing left";
    // The six maps of the box plus a, b and c make nine, so the last row is 8.
    ASSERT_EQ(got().size(), 9);
    EXPECT_EQ(got().last(), u"pakmap3"_s);
    EXPECT_EQ(e.AddMap(8), 7);
    // b moves up into row 0 behind a, so the same row stays current.
    EXPECT_EQ(e.AddMap(0), 0);
    // Added maps go to the end in the order they were added, not in sorted order.
    EXPECT_EQ(cycle(), (QStringList { u"pakmap3"_s, u"a"_s }));
}

// Adds a yes or no parameter to the fixture, so the same test covers both answers.
class ClearAnswerRule : public MapCycleEditing, public ::testing::WithParamInterface<bool> { };

TEST_P(ClearAnswerRule, AsksThenEmptiesTheCycleAndSavingStoresAnEmptyText)
{
    const bool yes = GetParam();
    store(u"dm1,oldmap"_s);
    MapCycleEditor &e = open();
    dialogs.answer(yes ? Answer::Yes : Answer::No);
    // Only asks: the lists are untouched until the caller acts on the answer with Clear().
    EXPECT_EQ(MapCycleEditor::ConfirmClear(), yes);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"Are you sure you want to clear\r\nall maps from the map list?"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Clear All Maps?"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    if (yes) e.Clear();
    EXPECT_TRUE(e.SaveMaps());
    // QString treats null and empty as equal, so this checks that no text is stored, not which of
    // the two it is.
    EXPECT_EQ(StoredMapListText(), yes ? QString() : u"dm1,oldmap"_s);
    // oldmap is not among the shell's maps, yet clearing offers it too. After No both maps are
    // still in the cycle and so not on offer.
    EXPECT_EQ(got().contains(u"oldmap"_s), yes) << "cleared maps are offered again";
    EXPECT_EQ(got().contains(u"dm1"_s), yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearAnswerRule, ::testing::Bool());

TEST_F(MapCycleEditing, RefreshRebuildsTheOfferAndLeavesTheCycle)
{
    store(u"dm2"_s);
    MapCycleEditor &e = open();
    e.RemMap(0); // dm2 back on offer, until the rebuild drops it
    store(u"dm1"_s); // the store is not read by a refresh
    shell.rebuild = [] { return QStringList { u"dm1"_s, u"dm2"_s, u"newmap"_s }; };
    // The marker tells a callback that never ran from one that ran and found an empty offer.
    QStringList offerAtEmptied { u"<not run>"_s };
    QStringList offerAtRebuild { u"<not run>"_s };
    // Called from within the shell's refresh, so it sees the offer at that very moment.
    shell.onRefresh = [&] { offerAtRebuild = got(); };
    // The order is fixed: the offer is emptied, this callback runs so that a window can show the
    // empty list, the shell refreshes, and the new maps are filled in.
    e.RefreshGot([&] {
        offerAtEmptied = got();
        EXPECT_EQ(shell.refreshes, 0) << "before the rebuild";
    });
    EXPECT_EQ(shell.refreshes, 1);
    EXPECT_EQ(offerAtEmptied, QStringList());
    EXPECT_EQ(offerAtRebuild, QStringList());
    EXPECT_EQ(cycle(), QStringList());
    // dm1 is offered although the store now holds it, because the filter is the editor's own
    // cycle, which is empty.
    EXPECT_EQ(got(), (QStringList { u"dm1"_s, u"dm2"_s, u"newmap"_s }));
    EXPECT_EQ(log.lines().last(), u"\tRefreshing list of availible maps..."_s);
}

TEST_F(MapCycleEditing, RevertRestoresExactlyTheStoredListEachEntryOnce)
{
    store(u"dm2,oldmap"_s);
    MapCycleEditor &e = open();
    // Adding ctf/castle gives dm2, oldmap, ctf/castle; removing row 0 then takes dm2 away. The
    // cycle now differs from the store by one entry too many and one missing.
    e.AddMap(0);
    e.RemMap(0);
    ASSERT_EQ(cycle(), (QStringList { u"oldmap"_s, u"ctf/castle"_s }));

    // Answers are used up in the order queued: No for the first question, Yes for the second.
    dialogs.answer(Answer::No).answer(Answer::Yes);
    EXPECT_FALSE(MapCycleEditor::ConfirmRevert());
    EXPECT_TRUE(MapCycleEditor::ConfirmRevert());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].title, u"Revert To Last Saved?"_s);
    EXPECT_EQ(dialogs.messages()[1].text,
        u"Are you sure you want to do this?\r\nThe current map list will be replaced by the last saved map list"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[1].buttons, Buttons::YesNo);

    QStringList cycleAtReverted;
    // The callback runs between the two halves of a revert, when the cycle is already the stored
    // one but the offer is still to be rebuilt from it.
    e.Revert([&] {
        cycleAtReverted = cycle();
        EXPECT_EQ(shell.refreshes, 0) << "before the offer is refreshed";
    });
    EXPECT_EQ(cycleAtReverted, (QStringList { u"dm2"_s, u"oldmap"_s }));
    EXPECT_EQ(cycle(), (QStringList { u"dm2"_s, u"oldmap"_s }));
    // dm2 is back in the cycle and so leaves the offer, while ctf/castle returns to it.
    EXPECT_EQ(got(), (QStringList { u"ctf/castle"_s, u"dm1"_s, u"DM1"_s, u"DM3"_s, u"pakmap3"_s }));
    EXPECT_EQ(shell.refreshes, 1);
    const QStringList lines = log.lines();
    // Only the last two lines are compared, since opening the editor has logged before them. Their
    // order is the order of the work: cycle first, then offer.
    EXPECT_EQ(lines.mid(lines.size() - 2),
        (QStringList {
            u"\trefreshing selected maps list..."_s, u"\tRefreshing list of availible maps..."_s }));
}

TEST_F(MapCycleEditing, UnwritableStoreIsReported)
{
    // Opened while the store can still be used, so that the failure falls on the save alone.
    MapCycleEditor &e = open();
    e.AddMap(0);
    // The application's folder is taken by a file: nothing can be stored.
    const QString path = platform::SettingsStore::filePath(u"Tarvex"_s);
    const QString folder = QFileInfo(path).absolutePath();
    QDir(folder).removeRecursively();
    // A file with the folder's name keeps the folder from being created again, so the save has
    // nowhere to put its settings.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.answer(Answer::OK);
    // A failed save is both returned and shown, so a caller can tell that the list was not stored.
    EXPECT_FALSE(e.SaveMaps());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"Unable to save the map cycle list in\r\n'"_s + path + u"'"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Map List Not Saved"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
}

} // namespace
