// The map cycle list's editor window, frmMapList.
#include "launcher/maps/MapCycle.h"
#include "launcher/maps/ui/frmMapList.h"
#include "platform/SettingsStore.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Reads the rows from top to bottom, so a comparison with the result checks order and number as
// well as names.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Each test stores a list first if it needs one, then calls open() and works through the two list
// pointers that open() sets.
class MapListWindow : public ::testing::Test {
protected:
    MapListWindow()
    {
        // dm1 is here in two spellings, so a test can tell whether a stored name takes out both
        // copies or just the exact match.
        shell.maps = { u"ctf/castle"_s, u"dm1"_s, u"DM1"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s };
        // The lambda keeps its own copy of the six names, so a rebuild returns these until a test
        // replaces the function, whatever happens to shell.maps.
        shell.rebuild = [maps = shell.maps] { return maps; };
    }
    // Called before open(), as the window shows the list stored at that time. A failed assertion
    // here leaves only this helper; the test goes on with the failure recorded.
    void store(const QString &text) { ASSERT_TRUE(SaveMapList(text)); }
    // Builds a new window and points got and cycle at its lists. The window owns both, so the
    // pointers are valid only while the returned object lives; a second open() sets them anew.
    std::unique_ptr<frmMapList> open()
    {
        auto w = std::make_unique<frmMapList>(shell, log.debugLog());
        got = w->findChild<QListWidget *>(u"lstMapsGot"_s);
        cycle = w->findChild<QListWidget *>(u"lstMapsSelected"_s);
        return w;
    }
    static void click(frmMapList &w, const char *name)
    {
        auto *b = w.findChild<QPushButton *>(QString::fromLatin1(name));
        // Stops before a missing button is dereferenced. Only the helper returns, so the calling
        // test still runs its remaining steps.
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }

    testsupport::TempEnv env;
    DebugLogCapture log;
    MapsShell shell;
    FakeDialogs dialogs;
    QListWidget *got = nullptr;
    QListWidget *cycle = nullptr;
};

TEST_F(MapListWindow, LooksAsDesignedAndTakesTheKeyboard)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"Edit Map Cycle List"_s);
    EXPECT_TRUE(w->isModal());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    // Equal minimum and maximum sizes leave the user nothing to drag.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed border";
    const struct {
        const char *name;
        const char *caption;
        const char *tip;
    } buttons[] = {
        { "cdmAdd", "Add", "" },
        { "cmdRefreshGotMaps", "Refresh", "" },
        { "cmdUP", "Up", "Move the selected map up in the list" },
        { "cmdDown", "Down", "Move the selected map down in the list" },
        { "cmdRefreshSelectedMaps", "Revert", "Goes bacl to the last saved map list." },
        { "cmdRemove", "Remove", "" },
        { "cmdClear", "Clear", "" },
        { "cmdOK", "OK", "" },
        { "cmdCancel", "Cancel", "" },
    };
    // Collects the mnemonic letters of the nine buttons in lower case, so that "&R" and "&r" count
    // as the same key. A letter already in the set means two buttons would answer to one shortcut.
    QSet<QChar> mnemonics;
    for (const auto &b : buttons) {
        auto *button = w->findChild<QPushButton *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        // The ampersand is removed before comparing, so the table fixes the wording and leaves the
        // choice of letter open.
        EXPECT_EQ(QString(button->text()).remove(QLatin1Char('&')), QString::fromLatin1(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.tip));
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        // Without an ampersand amp is -1, and amp + 1 would pick the first letter as if it were
        // the mnemonic. With "&Up", for instance, amp is 0 and the letter is 'u'.
        ASSERT_GE(amp, 0) << b.name << " has a mnemonic";
        EXPECT_FALSE(mnemonics.contains(button->text().at(amp + 1).toLower())) << b.name;
        mnemonics.insert(button->text().at(amp + 1).toLower());
    }
    EXPECT_TRUE(w->findChild<QPushButton *>(u"cmdOK"_s)->isDefault());
    EXPECT_EQ(got->toolTip(), u"Doubel click a map to add it to the map list"_s);
    EXPECT_EQ(cycle->toolTip(), u"Doubel click a map to remove it from the map list"_s);
    QStringList frames;
    for (const QGroupBox *box : w->findChildren<QGroupBox *>())
        frames.append(QString(box->title()).remove(QLatin1Char('&')));
    // Sorting makes the comparison independent of the order in which the frames were created.
    frames.sort();
    EXPECT_EQ(frames, (QStringList { u"Availible Maps"_s, u"Maps To Cycle"_s }));
}

TEST_F(MapListWindow, StoredMapsAreNotOfferedAndAStoredMapNotInTheBoxIsKeptAndSavedAgain)
{
    // oldmap is not among the shell's six maps. The other two names take dm2, dm1 and DM1 off the
    // offer, which leaves three.
    store(u"oldmap,dm2,dm1"_s);
    auto w = open();
    EXPECT_EQ(items(cycle), (QStringList { u"oldmap"_s, u"dm2"_s, u"dm1"_s }));
    EXPECT_EQ(items(got), (QStringList { u"ctf/castle"_s, u"DM3"_s, u"pakmap3"_s }))
        << "both copies of dm1 go, ignoring case";
    click(*w, "cmdOK");
    // Saving an unchanged cycle gives back the same text: the order is kept and the unknown map is
    // not dropped.
    EXPECT_EQ(StoredMapListText(), u"oldmap,dm2,dm1"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(log.lines().last(), u"...map list changes saved"_s);
}

// The rules are tested in the rules program; here, that each button runs its step
// and the lists show it, with the row the step leaves current selected.
TEST_F(MapListWindow, ButtonsShowEachStepWithTheRowItLeavesCurrent)
{
    store(u"a,b,c"_s);
    auto w = open();
    // Row 0 moves down one place, so a,b,c becomes b,a,c and the current row follows "a" to 1. Up
    // then undoes exactly this step.
    cycle->setCurrentRow(0);
    click(*w, "cmdDown");
    EXPECT_EQ(items(cycle), (QStringList { u"b"_s, u"a"_s, u"c"_s }));
    EXPECT_EQ(cycle->currentRow(), 1);
    // Current and selected are separate states in a QListWidget, so the row is checked for both.
    EXPECT_TRUE(cycle->item(1)->isSelected());
    click(*w, "cmdUP");
    EXPECT_EQ(items(cycle), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(cycle->currentRow(), 0);
    EXPECT_TRUE(cycle->item(0)->isSelected());
    click(*w, "cmdUP"); // at the top: nothing moves, the row stays
    EXPECT_EQ(items(cycle), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(cycle->currentRow(), 0);

    // Both lists get a current row before the removal. That way the -1 checked below shows that
    // Remove clears the row on the offer, not that it was never set.
    got->setCurrentRow(2);
    cycle->setCurrentRow(1);
    click(*w, "cmdRemove");
    EXPECT_EQ(items(cycle), (QStringList { u"a"_s, u"c"_s }));
    // Taking row 1 out of a,b,c moves "c" up into row 1, so the number stays while the entry
    // changes.
    EXPECT_EQ(cycle->currentRow(), 1) << "the next entry";
    EXPECT_EQ(got->currentRow(), -1);
    // The removed "b" goes to its sorted place, ahead of ctf/castle, and not to the end. It is
    // offered although the shell's maps do not contain it.
    EXPECT_EQ(items(got),
        (QStringList { u"b"_s, u"ctf/castle"_s, u"dm1"_s, u"DM1"_s, u"dm2"_s, u"DM3"_s, u"pakmap3"_s }));

    // Row 6 is the last of seven entries, pakmap3. Adding it leaves six, rows 0 to 5, so the
    // current row has to step back to 5. In the cycle the map is appended at the end.
    got->setCurrentRow(6);
    click(*w, "cdmAdd");
    EXPECT_EQ(items(cycle), (QStringList { u"a"_s, u"c"_s, u"pakmap3"_s }));
    EXPECT_EQ(got->currentRow(), 5) << "the last entry, as the added one was last";
    EXPECT_TRUE(got->item(5)->isSelected());
    EXPECT_EQ(cycle->currentRow(), -1);
}

TEST_F(MapListWindow, DoubleClicksAddAndRemove)
{
    auto w = open();
    w->show();
    // The rows must be laid out on screen before their rectangles can be used as mouse targets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // A real double click: a click, then the second press that makes it double.
    const auto doubleClick = [](QListWidget *list, int row) {
        // The point is taken once, before the first click, so both presses land on the same spot.
        // The events go to the viewport because that is where an item view receives the mouse.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    // With nothing stored the offer is the full six maps, and row 3 of it is dm2.
    doubleClick(got, 3);
    EXPECT_EQ(items(cycle), QStringList { u"dm2"_s });
    doubleClick(cycle, 0);
    EXPECT_EQ(items(cycle), QStringList());
    // dm2 returns to its old position between DM1 and DM3, so the offer equals the original list
    // again, order included.
    EXPECT_EQ(items(got), shell.maps);
}

// The parameter is the user's answer: true for Yes, false for No.
class ClearAnswer : public MapListWindow, public ::testing::WithParamInterface<bool> { };

TEST_P(ClearAnswer, AsksThenEmptiesTheCycleAndOKStoresAnEmptyText)
{
    const bool yes = GetParam();
    store(u"dm1,oldmap"_s);
    auto w = open();
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    dialogs.answer(yes ? Answer::Yes : Answer::No);
    click(*w, "cmdClear");
    // The messages are indexed below, so the test stops here if none was shown.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"Are you sure you want to clear\r\nall maps from the map list?"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Clear All Maps?"_s);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    // The window must be usable again after the question, whichever answer was given.
    EXPECT_TRUE(w->isEnabled());
    click(*w, "cmdOK");
    // After Yes, OK stores an empty list; after No, the stored text comes through unchanged.
    EXPECT_EQ(StoredMapListText(), yes ? QString() : u"dm1,oldmap"_s);
    if (yes) {
        // oldmap is not one of the shell's maps, so it can only have reached the offer from the
        // cleared cycle.
        EXPECT_TRUE(items(got).contains(u"oldmap"_s)) << "cleared maps are offered again";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearAnswer, ::testing::Bool());

TEST_F(MapListWindow, RefreshRebuildsTheOfferAndLeavesTheCycle)
{
    store(u"dm2"_s);
    auto w = open();
    cycle->setCurrentRow(0);
    click(*w, "cmdRemove"); // dm2 back on offer, until the rebuild drops it
    // The stored text now differs from the empty cycle on screen. If a refresh read it, dm1 would
    // show up in the cycle and vanish from the offer.
    store(u"dm1"_s); // the store is not read by a refresh
    // The replacement drops four of the old names and adds newmap, so the offer below can only
    // come from a fresh rebuild.
    shell.rebuild = [] { return QStringList { u"dm1"_s, u"dm2"_s, u"newmap"_s }; };
    click(*w, "cmdRefreshGotMaps");
    EXPECT_EQ(shell.refreshes, 1);
    EXPECT_EQ(items(cycle), QStringList());
    EXPECT_EQ(items(got), (QStringList { u"dm1"_s, u"dm2"_s, u"newmap"_s }));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(log.lines().last(), u"\tRefreshing list of availible maps..."_s);
}

TEST_F(MapListWindow, RevertRestoresExactlyTheStoredListEachEntryOnce)
{
    store(u"dm2,oldmap"_s);
    auto w = open();
    // Row 0 of the offer is ctf/castle, so the cycle becomes dm2, oldmap, ctf/castle. Removing its
    // row 0 then leaves an edited list that differs from the stored one in both content and order.
    got->setCurrentRow(0);
    click(*w, "cdmAdd");
    cycle->setCurrentRow(0);
    click(*w, "cmdRemove");
    ASSERT_EQ(items(cycle), (QStringList { u"oldmap"_s, u"ctf/castle"_s }));

    // After No the edits stay and no refresh is asked for, so the count of 1 further down belongs
    // to the Yes alone.
    dialogs.answer(Answer::No);
    click(*w, "cmdRefreshSelectedMaps");
    EXPECT_EQ(items(cycle), (QStringList { u"oldmap"_s, u"ctf/castle"_s }));
    EXPECT_EQ(shell.refreshes, 0);

    dialogs.answer(Answer::Yes);
    click(*w, "cmdRefreshSelectedMaps");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].title, u"Revert To Last Saved?"_s);
    EXPECT_EQ(dialogs.messages()[1].text,
        u"Are you sure you want to do this?\r\nThe current map list will be replaced by the last saved map list"_s);
    // dm2 is back in front of oldmap, and ctf/castle is gone from the cycle. On the offer the
    // reverse happens: dm2 leaves and ctf/castle returns, so no map is in both lists.
    EXPECT_EQ(items(cycle), (QStringList { u"dm2"_s, u"oldmap"_s }));
    EXPECT_EQ(items(got), (QStringList { u"ctf/castle"_s, u"dm1"_s, u"DM1"_s, u"DM3"_s, u"pakmap3"_s }));
    EXPECT_EQ(shell.refreshes, 1);
    EXPECT_TRUE(w->isEnabled());
    const QStringList lines = log.lines();
    // Only the last two lines are compared. Their order shows that the cycle is restored before
    // the offer is rebuilt.
    EXPECT_EQ(lines.mid(lines.size() - 2),
        (QStringList {
            u"\trefreshing selected maps list..."_s, u"\tRefreshing list of availible maps..."_s }));
}

TEST_F(MapListWindow, CancelAndEscapeStoreNothing)
{
    store(u"dm2"_s);
    // The text is stored once for both passes. The second pass needs dm2 in the cycle again, so it
    // also relies on the first having saved nothing.
    for (const bool escape : { false, true }) {
        auto w = open();
        cycle->setCurrentRow(0);
        click(*w, "cmdRemove");
        if (escape)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            click(*w, "cmdCancel");
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(StoredMapListText(), u"dm2"_s);
        EXPECT_EQ(log.lines().last(), u"...map list changes canceled"_s);
    }
}

TEST_F(MapListWindow, UnwritableStoreIsReportedAndTheWindowStaysOpen)
{
    auto w = open();
    // The window has to be shown here, since a window that was never shown would fail the
    // visibility check at the end for the wrong reason.
    w->show();
    got->setCurrentRow(0);
    click(*w, "cdmAdd");
    // The application's folder is taken by a file: nothing can be stored.
    const QString folder = QFileInfo(platform::SettingsStore::filePath(u"Tarvex"_s)).absolutePath();
    // The directory has to go first, as a file cannot take its name while it exists. Opening the
    // blocker for writing creates an empty file, which stays after the close.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.answer(Answer::OK);
    click(*w, "cmdOK");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Map List Not Saved"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
    // A failed save must not close the window, or the edited list would be lost with it.
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(log.lines().last(), u"...map list changes saved"_s);
}

TEST_F(MapListWindow, Screenshot)
{
    store(u"dm2,ctf/castle"_s);
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Selects ctf/castle, the second stored map, so the picture shows a highlighted row.
    cycle->setCurrentRow(1);
    const QImage shot = w->grab().toImage();
    EXPECT_TRUE(shot.save(u"/tmp/tarvex-frmMapList.png"_s));
    // The image is written out to be looked at; the test itself checks only that it was saved and
    // is wider than 300 pixels.
    EXPECT_GT(shot.width(), 300);
}

} // namespace
