// The map popup of the ">" button: its lists rebuilt on every opening, and what
// each entry does.
#include "launcher/maps/ui/MapPopup.h"

#include "launcher/core/Options.h"
#include "launcher/maps/MapPicker.h"
#include "launcher/maps/ui/frmMapList.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"
#include "tools/SampleInstall.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;
using testsupport::FakeDialogs;

namespace {

// The visible entries of a menu: "-" for a separator, a disabled entry in brackets.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        // Hidden entries are left out of the result, so a test that must rule out hidden leftovers
        // counts the menu's actions itself.
        if (!a->isVisible()) continue;
        const QString text = a->isSeparator() ? u"-"_s : a->text();
        texts.append(a->isEnabled() ? text : u"("_s + text + u")"_s);
    }
    return texts;
}

// Finds a submenu by object name at any depth and returns null if there is none. The submenus
// survive Prepare(), so a pointer from here can be kept across rebuilds.
QMenu *sub(const MapPopup &popup, const char *name)
{
    return popup.menu()->findChild<QMenu *>(QString::fromLatin1(name));
}

// Compares the full text, ampersands included, and looks only at this menu's own entries. With
// equal texts the first wins, and null means no match.
QAction *entryNamed(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text) return a;
    }
    return nullptr;
}

// A game folder with files for base and ctf, and a shell with ctf selected and ctf1 in the map
// box. Tests change the files or the shell and then rebuild the popup's lists.
class PopupTest : public ::testing::Test {
protected:
    PopupTest()
    {
        // The files cover the awkward cases: demo1.dm2 is in both folders, b&w.dm2 has an
        // ampersand, DM2.SCR is in upper case, and ctf1.bsp lies in a maps folder without being a
        // script.
        for (const char *f :
            { "base/demos/demo1.dm2", "base/demos/b&w.dm2", "ctf/demos/flag.dm2", "ctf/demos/demo1.dm2",
                "base/maps/dm1.scr", "base/maps/DM2.SCR", "ctf/maps/ctf1.scr", "ctf/maps/ctf1.bsp" })
            game.write(QString::fromLatin1(f));
        options.MapScriptEditor = editor.program();
        shell.current.modName = u"ctf"_s;
        shell.current.mapName = u"ctf1"_s;
    }
    // Called without arguments it passes no note actions, which leaves the three note entries
    // disabled.
    std::unique_ptr<MapPopup> make(MapPopup::NoteActions notes = {})
    {
        return std::make_unique<MapPopup>(shell, options, &window, std::move(notes));
    }

    GameFolder game;
    RecordingEditor editor;
    Options options;
    MapsShell shell;
    FakeDialogs dialogs;
    QWidget window;
};

TEST_F(PopupTest, EntriesInOrderAndTheNoteEntriesNeedTheirActions)
{
    auto popup = make();
    EXPECT_EQ(popup->menu()->objectName(), u"mnuMapPopup"_s);
    EXPECT_EQ(entries(popup->menu()),
        (QStringList { u"&Demos"_s, u"Map &Scripts"_s, u"-"_s, u"&Edit Map Cycle List"_s,
            u"&Refresh Maps List"_s, u"Choose Random &Map"_s, u"-"_s, u"(Edit Map &Note)"_s,
            u"(De&lete Map Note)"_s, u"(&Open Map Note Manager)"_s }));

    QStringList heard;
    // Builds an action that records its own label and the map it was given, for example
    // "edit:ctf1". The log is held by reference and so must outlive the popup that keeps the
    // actions.
    const auto note = [&heard](const char *what) {
        return [&heard, what](const QString &map) { heard.append(QString::fromLatin1(what) + u":"_s + map); };
    };
    auto wired = make({ note("edit"), note("delete"), note("manager") });
    for (const QString &text : { u"Edit Map &Note"_s, u"De&lete Map Note"_s, u"&Open Map Note Manager"_s }) {
        QAction *a = entryNamed(wired->menu(), text);
        ASSERT_NE(a, nullptr) << qPrintable(text);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
    }
    // Each entry reached its own action, in the order triggered, and was handed the name in the
    // map box.
    EXPECT_EQ(heard, (QStringList { u"edit:ctf1"_s, u"delete:ctf1"_s, u"manager:ctf1"_s }));
}

TEST_F(PopupTest, ModDemosComeFirstAndBothScriptFoldersAreListed)
{
    auto popup = make();
    // Prepare() fills the lists, so it has to run before the submenus are read.
    popup->Prepare();
    // The ctf demos come first, then those of base, each group sorted by itself. demo1.dm2 appears
    // twice because equal names are not merged. The ampersand is doubled, as a menu would take a
    // single one for a mnemonic.
    EXPECT_EQ(entries(sub(*popup, "mnuMapPopup_Demos")),
        (QStringList { u"demo1.dm2"_s, u"flag.dm2"_s, u"b&&w.dm2"_s, u"demo1.dm2"_s }));
    QMenu *base = sub(*popup, "mnuMapPopup_ScriptsBase");
    QMenu *mod = sub(*popup, "mnuMapPopup_ScriptsMOD");
    EXPECT_EQ(base->title(), u"In 'base'"_s);
    // dm1 stands before DM2, so sorting ignores case; by character code the upper-case name would
    // come first.
    EXPECT_EQ(entries(base), (QStringList { u"dm1.scr"_s, u"DM2.SCR"_s, u"-"_s, u"&New..."_s }));
    EXPECT_EQ(mod->title(), u"In 'ctf'"_s);
    EXPECT_TRUE(mod->isEnabled());
    // ctf1.bsp is in the same folder and does not appear.
    EXPECT_EQ(entries(mod), (QStringList { u"ctf1.scr"_s, u"-"_s, u"&New..."_s }));
}

TEST_F(PopupTest, WithBaseSelectedTheModSubmenuIsOff)
{
    // An empty mod name stands for base. Its demos are then listed once, not a second time as
    // those of a mod.
    shell.current.modName.clear();
    auto popup = make();
    popup->Prepare();
    EXPECT_EQ(entries(sub(*popup, "mnuMapPopup_Demos")), (QStringList { u"b&&w.dm2"_s, u"demo1.dm2"_s }));
    QMenu *mod = sub(*popup, "mnuMapPopup_ScriptsMOD");
    EXPECT_EQ(mod->title(), u"No MOD Selected"_s);
    EXPECT_FALSE(mod->isEnabled());
}

TEST_F(PopupTest, RebuiltOpeningsLeaveNoStaleItems)
{
    auto popup = make();
    // Both pointers are taken once and used across all the rebuilds below, which also shows that
    // the submenus themselves are not replaced.
    QMenu *demos = sub(*popup, "mnuMapPopup_Demos");
    QMenu *base = sub(*popup, "mnuMapPopup_ScriptsBase");
    popup->Prepare();
    ASSERT_EQ(demos->actions().size(), 4);

    QFile::remove(game.at(u"base/demos/b&w.dm2"_s));
    QFile::remove(game.at(u"base/maps/DM2.SCR"_s));
    // With the mod cleared and b&w.dm2 deleted, only one of the four demos is left.
    shell.current.modName.clear();
    popup->Prepare();
    EXPECT_EQ(entries(demos), QStringList { u"demo1.dm2"_s });
    // entries() skips hidden actions, so the plain count is needed to show that the old ones have
    // left the menu.
    EXPECT_EQ(demos->actions().size(), 1);
    EXPECT_EQ(entries(base), (QStringList { u"dm1.scr"_s, u"-"_s, u"&New..."_s }));

    QFile::remove(game.at(u"base/demos/demo1.dm2"_s));
    QFile::remove(game.at(u"base/maps/dm1.scr"_s));
    // Two rebuilds in a row with nothing to list must still give one placeholder in each submenu,
    // not two.
    popup->Prepare();
    popup->Prepare();
    EXPECT_EQ(entries(demos), QStringList { u"(<No .dm2 Files Found>)"_s });
    EXPECT_EQ(entries(base), (QStringList { u"(<No Map Scrips Found>)"_s, u"-"_s, u"&New..."_s }));
    int demoItems = 0;
    // The search covers every action owned below the popup's menu, not just those still listed in
    // it. An old item taken out of its menu but never deleted would be counted here. The one left
    // is the placeholder.
    for (const QAction *a : popup->menu()->findChildren<QAction *>()) {
        if (a->objectName().startsWith(u"mnuMapPopup_DemosList("_s)) ++demoItems;
    }
    EXPECT_EQ(demoItems, 1) << "the items of earlier openings are destroyed, not hidden";
}

TEST_F(PopupTest, PickingADemoPutsItsNameInTheMapBox)
{
    auto popup = make();
    popup->Prepare();
    QAction *item = entryNamed(sub(*popup, "mnuMapPopup_Demos"), u"b&&w.dm2"_s);
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The box gets the real file name with one ampersand, although the menu entry shows two.
    EXPECT_EQ(shell.current.mapName, u"b&w.dm2"_s);
    // The demo lies in base, yet picking it leaves the selected mod alone.
    EXPECT_EQ(shell.current.modName, u"ctf"_s);
}

TEST_F(PopupTest, PlaceholderItemDoesNothing)
{
    // The demos of both folders must go, since either one alone would still fill the list.
    for (const char *f :
        { "base/demos/demo1.dm2", "base/demos/b&w.dm2", "ctf/demos/flag.dm2", "ctf/demos/demo1.dm2" })
        QFile::remove(game.at(QString::fromLatin1(f)));
    auto popup = make();
    popup->Prepare();
    QMenu *demos = sub(*popup, "mnuMapPopup_Demos");
    ASSERT_EQ(demos->actions().size(), 1);
    // The placeholder is disabled, so trigger() would do nothing by itself. Emitting the menu's
    // signal directly reaches the handler and shows that it ignores the item.
    emit demos->triggered(demos->actions().first());
    EXPECT_EQ(shell.current.mapName, u"ctf1"_s);
}

// A submenu's object name, the entry's text as shown, and the script's path within the game
// folder.
struct ScriptItemCase {
    const char *submenu;
    const char *caption;
    const char *file;
};

// The submenu name alone is enough to tell the cases apart, as each case uses a different one.
void PrintTo(const ScriptItemCase &c, std::ostream *os)
{
    *os << c.submenu;
}

class PopupScriptItem : public PopupTest, public ::testing::WithParamInterface<ScriptItemCase> { };

TEST_P(PopupScriptItem, OpensTheScriptOfItsFolderInTheEditor)
{
    auto popup = make();
    popup->Prepare();
    QAction *item = entryNamed(sub(*popup, GetParam().submenu), QString::fromLatin1(GetParam().caption));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The path is expected as a single argument and in absolute form, so it does not depend on the
    // editor's working directory.
    EXPECT_EQ(editor.waitForArguments(),
        QStringList { QFileInfo(game.at(QString::fromLatin1(GetParam().file))).absoluteFilePath() });
}

// DM2.SCR also checks that the file's own upper-case spelling reaches the editor.
INSTANTIATE_TEST_SUITE_P(Folders, PopupScriptItem,
    ::testing::Values(ScriptItemCase { "mnuMapPopup_ScriptsBase", "DM2.SCR", "base/maps/DM2.SCR" },
        ScriptItemCase { "mnuMapPopup_ScriptsMOD", "ctf1.scr", "ctf/maps/ctf1.scr" }));

TEST_F(PopupTest, NewInTheModSubmenuCreatesTheScriptInTheModsMapsFolder)
{
    auto popup = make();
    popup->Prepare();
    // The map changes after the lists were built, so the suggested name below must be worked out
    // when New is picked.
    shell.current.mapName = u"ctf2"_s;
    // The name is entered without an extension, and the file created is ctf2.scr.
    dialogs.inputText(u"ctf2"_s);
    entryNamed(sub(*popup, "mnuMapPopup_ScriptsMOD"), u"&New..."_s)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].defaultText, u"ctf2.scr"_s);
    EXPECT_EQ(game.entries(u"ctf/maps"_s), (QStringList { u"ctf1.bsp"_s, u"ctf1.scr"_s, u"ctf2.scr"_s }));
    EXPECT_EQ(editor.waitForArguments(),
        QStringList { QFileInfo(game.at(u"ctf/maps/ctf2.scr"_s)).absoluteFilePath() });
}

TEST_F(PopupTest, NewInTheBaseSubmenuSuggestsNothingForAMapWithAScript)
{
    // base/maps already holds dm1.scr, so there is no new name to suggest and the input starts
    // empty. For ctf2, which has no script, the suggestion is "ctf2.scr".
    shell.current.mapName = u"dm1"_s;
    auto popup = make();
    popup->Prepare();
    dialogs.inputCancel();
    entryNamed(sub(*popup, "mnuMapPopup_ScriptsBase"), u"&New..."_s)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].defaultText, QString());
}

TEST_F(PopupTest, RandomMapAndRefreshAskTheWindow)
{
    auto popup = make();
    // The map box holds ctf1 at this point, so the empty name below shows that it was really
    // overwritten.
    shell.maps.clear();
    popup->mnuRandomMap_Click();
    EXPECT_EQ(shell.current.mapName, QString()) << "an empty list empties the box";
    shell.maps = { u"dm1"_s, u"dm2"_s };
    popup->mnuRandomMap_Click();
    // The pick is random, so only its membership in the list can be checked.
    EXPECT_TRUE(shell.maps.contains(shell.current.mapName));
    entryNamed(popup->menu(), u"&Refresh Maps List"_s)->trigger();
    EXPECT_EQ(shell.refreshes, 1);
}

TEST_F(PopupTest, EditMapCycleListOpensTheEditorModallyOverTheWindow)
{
    auto popup = make();
    bool opened = false;
    QWidget *owner = nullptr;
    bool wasModal = false;
    QTimer poll;
    // Triggering the entry does not return until the modal editor closes. The checks therefore run
    // from a timer, which still fires inside the dialog's own event loop.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != u"frmMapList"_s || !w->isVisible()) continue;
            opened = true;
            owner = w->parentWidget();
            wasModal = QApplication::activeModalWidget() == w;
            // The timer stops before the click, so no later tick looks at a window that is
            // closing. The click on Cancel is what lets the trigger call below return.
            poll.stop();
            if (auto *cancel = w->findChild<QPushButton *>(u"cmdCancel"_s)) cancel->click();
        }
    });
    poll.start(10);
    window.show();
    entryNamed(popup->menu(), u"&Edit Map Cycle List"_s)->trigger();
    // Needed when the editor never appeared, as the timer would then still be running.
    poll.stop();
    EXPECT_TRUE(opened);
    EXPECT_EQ(owner, &window);
    EXPECT_TRUE(wasModal);
}

TEST_F(PopupTest, ArrowButtonFocusesTheMapBoxAndShowsThePopupAtItsRightEdge)
{
    auto *layout = new QHBoxLayout(&window);
    auto *box = new QComboBox(&window);
    box->setEditable(true);
    auto *button = new QPushButton(u">"_s, &window);
    layout->addWidget(box);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts on the button, so finding it on the box later proves that the call moved
    // it.
    button->setFocus();

    auto popup = make();
    popup->cmdInsertMap_Click(button, box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->menu()));
    EXPECT_TRUE(popup->menu()->isVisible());
    // The button's local point (width, 0) is its top right corner; mapped to the screen it must be
    // where the popup's top left corner lies.
    EXPECT_EQ(popup->menu()->pos(), button->mapToGlobal(QPoint(button->width(), 0)));
    // This test does not call Prepare() itself, so the four demos show that the click does so.
    EXPECT_EQ(entries(sub(*popup, "mnuMapPopup_Demos")).size(), 4) << "the lists are filled first";
    EXPECT_EQ(window.focusWidget(), box);

    QMenu *demos = sub(*popup, "mnuMapPopup_Demos");
    demos->popup(popup->menu()->pos() + QPoint(popup->menu()->width(), 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(demos));
    const QImage main = popup->menu()->grab().toImage();
    const QImage list = demos->grab().toImage();
    // The canvas is as wide as both menus together and as high as the taller one. Menus of 200x300
    // and 150x120 would give 350x300, with the white fill showing below the shorter.
    QImage shot(main.width() + list.width(), std::max(main.height(), list.height()), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width(), 0, list);
    // The painter has to finish with the image before it is saved.
    painter.end();
    EXPECT_TRUE(shot.save(u"/tmp/tarvex-mapPopup.png"_s));
    // The submenu closes first, so that the click below is meant for the main popup alone.
    demos->hide();

    // The popup answers the right button as well.
    QAction *refresh = entryNamed(popup->menu(), u"&Refresh Maps List"_s);
    // The point comes from the entry's own rectangle in menu coordinates, which keeps the click
    // right whatever the font or style.
    QTest::mouseClick(popup->menu(), Qt::RightButton, {}, popup->menu()->actionGeometry(refresh).center());
    EXPECT_EQ(shell.refreshes, 1);
    popup->menu()->hide();
}

TEST(PopupOnTheSample, EveryEntryHasSomethingToShow)
{
    QTemporaryDir sample;
    ASSERT_TRUE(MakeSampleInstall(sample.path()));
    // The popup and the tooltip function are given no root folder; they find the sample through
    // the current directory. The guard is declared after the temporary directory and is therefore
    // destroyed before it.
    testsupport::CurrentDirGuard cwd(sample.path());
    MapsShell shell;
    shell.current.modName = u"ctf"_s;
    Options options;
    QWidget window;
    MapPopup popup(shell, options, &window);
    popup.Prepare();
    EXPECT_EQ(entries(sub(popup, "mnuMapPopup_Demos")),
        (QStringList { u"demo1.dm2"_s, u"flagrun.dm2"_s, u"arena_run.dm2"_s, u"demo1.dm2"_s }));
    EXPECT_EQ(entries(sub(popup, "mnuMapPopup_ScriptsBase")),
        (QStringList { u"dm1.scr"_s, u"dm2.scr"_s, u"-"_s, u"&New..."_s }));
    EXPECT_EQ(
        entries(sub(popup, "mnuMapPopup_ScriptsMOD")), (QStringList { u"ctf1.scr"_s, u"-"_s, u"&New..."_s }));
    // The same demo name gives ctf1 or dm1 depending on the selected folder, so the selected mod's
    // file is preferred to the one in base.
    EXPECT_EQ(SetMapToolTip(u"demo1.dm2"_s, u"ctf"_s), u"'demo1.dm2' recored on map 'ctf1'"_s);
    EXPECT_EQ(SetMapToolTip(u"demo1.dm2"_s, u"base"_s), u"'demo1.dm2' recored on map 'dm1'"_s);
    // This demo belongs to base, as its place after the ctf demos shows, and is still found while
    // ctf is selected.
    EXPECT_EQ(SetMapToolTip(u"arena_run.dm2"_s, u"ctf"_s), u"'arena_run.dm2' recored on map 'Arena'"_s);
    // Only the start of the text is compared, because the date and time depend on the sample's
    // files.
    for (const QString &shown : { u"intro.cin"_s, u"ending.cin"_s, u"ctfintro.cin"_s, u"dm1"_s, u"DM3"_s })
        EXPECT_TRUE(SetMapToolTip(shown, u"ctf"_s).startsWith(u"'"_s + shown + u"' created on "_s))
            << qPrintable(shown);
}

} // namespace
