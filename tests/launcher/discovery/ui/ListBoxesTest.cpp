// The map and mod boxes over the lists the rules fill: what the user typed stays
// while a list is refilled, the box is usable again and keeps the focus, and
// typing completes from the map list.
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "launcher/windows/PopupCompleter.h"
#include "shared/DebugLog.h"
#include "shared/FolderNames.h"
#include "shared/RunContext.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/MapInstallation.h"
#include "tests/launcher/discovery/ui/ComboItems.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;

using discoverytest::ComboItems;

namespace {

// The two boxes showing their lists, and a button to take the focus elsewhere.
class BoxesWindow : public QWidget {
public:
    // Both boxes are editable, so their text can differ from every list entry. They show the two
    // lists as models, and a change to a list reaches its box without further calls.
    BoxesWindow()
        : maps(new QComboBox(this))
        , mods(new QComboBox(this))
        , other(new QPushButton(u"Edit Config"_s, this))
    {
        maps->setEditable(true);
        mods->setEditable(true);
        ShowList(maps, &mapList);
        ShowList(mods, &modList);
    }
    // As the main window refills the map list: the busy box over the map box meanwhile.
    void updateAllMaps()
    {
        // The scope ends with the method, so the box is released once the list is complete.
        const BusyBox busy(maps);
        UpdateAllMaps(mapList, GameDirFor(mods->currentText()), discoverytest::opts(), RunContext());
    }
    bool addMaps(const QString &dir)
    {
        const BusyBox busy(maps);
        return AddMaps(mapList, dir, discoverytest::opts(), RunContext());
    }
    MapListModel mapList;
    QStringListModel modList;
    QComboBox *maps;
    QComboBox *mods;
    QPushButton *other;
};

class Boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        discoverytest::makeInstallation(game);
        // Set before any refill, since the option is read when the maps are gathered.
        discoverytest::opts().AddIDMaps = -1;
    }
    GlobalsGuard globals;
    GameFolder game;
    // Built before SetUp fills the folder, so the boxes start without entries and a test must
    // refill them itself.
    BoxesWindow w;
};

TEST_F(Boxes, TheMapBoxKeepsWhatWasTypedAndIsUsableAfterARefill)
{
    // The folder is spelled Mymod, so this also shows that a mod is found whatever the case of its
    // name.
    w.mods->setEditText(u"MyMod"_s);
    w.maps->setEditText(u"no such map"_s);
    w.updateAllMaps();
    QStringList expected = AllMaps(u"Mymod"_s, true, DebugLog());
    // AllMaps returns the names in the order it gathers them, while the box shows them sorted
    // ignoring case, so the expected list is sorted the same way.
    SortIgnoringCase(expected);
    EXPECT_EQ(ComboItems(w.maps), expected);
    EXPECT_EQ(w.maps->currentText(), u"no such map"_s);
    EXPECT_TRUE(w.maps->isEnabled());

    w.maps->setEditText(u"typed"_s);
    EXPECT_TRUE(w.addMaps(u"Mymod"_s));
    EXPECT_EQ(w.maps->currentText(), u"typed"_s);
    EXPECT_TRUE(w.maps->isEnabled());
}

TEST_F(Boxes, TheFocusStaysInTheBoxWhileItIsRefilled)
{
    w.show();
    QApplication::setActiveWindow(&w);
    // hasFocus is true only in an active window, so the test cannot go on without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.maps->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(w.maps->hasFocus());
    w.updateAllMaps();
    // Qt takes the focus from a widget that gets disabled, so a refill that blocks the box has to
    // give it back.
    EXPECT_TRUE(w.maps->hasFocus());
    w.other->setFocus(Qt::TabFocusReason);
    w.updateAllMaps();
    // The other direction: a refill must not pull the focus into a box that did not have it.
    EXPECT_TRUE(w.other->hasFocus());
}

TEST_F(Boxes, TypingCompletesFromTheListIgnoringCaseAnywhere)
{
    w.updateAllMaps();
    (new PopupCompleter(w.maps))->setObjectName(u"cboMapNameCompleter"_s);
    QCompleter *c = w.maps->completer();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->caseSensitivity(), Qt::CaseInsensitive);
    EXPECT_EQ(c->filterMode(), Qt::MatchContains);
    // The letters stand in the middle of "castle" and in the other case, so the match depends on
    // both settings above.
    c->setCompletionPrefix(u"ASTL"_s);
    ASSERT_EQ(c->completionCount(), 1);
    EXPECT_EQ(c->currentCompletion(), u"ctf/castle"_s);
}

TEST_F(Boxes, TheModBoxKeepsWhatWasTypedWhenItsListIsFilled)
{
    // Adding through the box puts the entry into modList, the model behind it.
    w.mods->addItem(u"Kept"_s);
    w.mods->setEditText(u"typed"_s);
    FindMOD(w.modList, nullptr, DebugLog());
    // FindMOD adds to what is there, so "Kept" survives and is sorted in between the folders
    // found.
    EXPECT_EQ(ComboItems(w.mods), (QStringList { u"Empty"_s, u"Kept"_s, u"Mymod"_s }));
    EXPECT_EQ(w.mods->currentText(), u"typed"_s);

    w.mods->setEditText(u"Vanished"_s);
    // A refresh starts from an empty list: "Kept" has no folder and disappears, while the typed
    // text stays although no entry matches it.
    RefreshModsList(w.modList, nullptr, DebugLog());
    EXPECT_EQ(ComboItems(w.mods), (QStringList { u"Empty"_s, u"Mymod"_s }));
    EXPECT_EQ(w.mods->currentText(), u"Vanished"_s);
}

} // namespace
