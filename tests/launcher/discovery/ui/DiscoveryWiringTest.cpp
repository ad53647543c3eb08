// The real main window, built without its start-up: its menu entries, mod box
// and "Edit Config" button reach the discovery procedures.
#include "launcher/core/Options.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "launcher/shell/ui/frmMain.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "shared/RunContext.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/ui/ComboItems.h"
#include "tests/support/FakeDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::OpenRecorder;
using testsupport::FakeDialogs;

using discoverytest::ComboItems;

namespace {

// Drives the real main window through its own menu entries, focus events and mouse clicks, and
// checks that these reach the discovery procedures. MainWiring builds the window over a small game
// folder without calling Load, so a test does for itself what start-up would have done, such as
// finding the edit target. StartupCaption does run Load and checks the button it leaves behind.
// Message boxes are answered by FakeDialogs and opened files are caught by OpenRecorder, both of
// which must exist before the action that needs them.
class MainWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.file(u"base/maps/dm1.bsp"_s);
        game.file(u"base/custom.cfg"_s);
        game.file(u"Mod/maps/m1.bsp"_s);
        // Built after the files, so the folder is complete from the window's first look at it.
        main = std::make_unique<frmMain>();
        // Leaving the mod box must not rebuild the maps unless a test asks for it; 0 is off and -1
        // is on.
        main->options().CheckForMaps = 0;
        main->options().AddIDMaps = -1;
        maps = main->findChild<QComboBox *>(u"cboMapName"_s);
        mods = main->findChild<QComboBox *>(u"cboMODName"_s);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use both
        // boxes without checking them again.
        ASSERT_NE(maps, nullptr);
        ASSERT_NE(mods, nullptr);
    }
    void trigger(const QString &action)
    {
        QAction *a = main->findChild<QAction *>(action);
        // ASSERT_NE needs a function returning void, and it leaves this helper alone: the calling
        // test goes on after the failure.
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
    }
    GlobalsGuard globals;
    GameFolder game;
    // The window is declared after the folder and the guard, and so is destroyed before them.
    std::unique_ptr<frmMain> main;
    QComboBox *maps = nullptr;
    QComboBox *mods = nullptr;
};

TEST_F(MainWiring, RefreshEntriesRebuildTheLists)
{
    auto *list1 = main->findChild<QListWidget *>(u"List1"_s);
    ASSERT_NE(list1, nullptr);
    // A leftover entry shows that refreshing the mods also empties the scratch list.
    list1->addItem(u"left over"_s);
    mods->setEditText(u"Mod"_s);
    trigger(u"mnuRefreshMods"_s);
    // Mod is the one entry: base holds maps as well but is not offered as a mod.
    EXPECT_EQ(mods->count(), 1);
    EXPECT_EQ(mods->currentText(), u"Mod"_s);
    EXPECT_EQ(list1->count(), 0);
    maps->setEditText(u"typed"_s);
    trigger(u"mnuRefreshAllMaps"_s);
    // Both dm1 from base and m1 from Mod. The full rebuild keeps the typed text, while the two
    // refreshes of a single folder below clear it.
    EXPECT_EQ(maps->count(), 2);
    EXPECT_EQ(maps->currentText(), u"typed"_s);
    trigger(u"mnuRefreshModMaps"_s);
    EXPECT_EQ(maps->count(), 1);
    EXPECT_EQ(maps->itemText(0), u"m1"_s);
    EXPECT_EQ(maps->currentText(), QString());
    maps->setEditText(u"typed"_s);
    trigger(u"mnuRefreshBaseMaps"_s);
    EXPECT_EQ(maps->itemText(0), u"dm1"_s);
    EXPECT_EQ(maps->currentText(), QString());
}

TEST_F(MainWiring, LeavingTheModBoxTrimsItsTextAndRebuildsTheMapsWhenAsked)
{
    FakeDialogs dialogs;
    // Turned on before the event, because the option decides whether leaving the box rebuilds the
    // maps.
    main->options().CheckForMaps = -1;
    mods->setEditText(u"  Mod  "_s);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // sendEvent delivers the event before it returns, so the results can be checked at once.
    QCoreApplication::sendEvent(mods, &leave);
    EXPECT_EQ(mods->currentText(), u"Mod"_s);
    // Mod exists once the spaces are trimmed, so no message appears.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(ComboItems(maps), (QStringList { u"dm1"_s, u"m1"_s }));
}

TEST_F(MainWiring, LeavingTheModBoxChecksIt)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    mods->setEditText(u"nothere"_s);
    // A popup opening takes the focus too, but the user has not left the box. Were it counted,
    // there would be two messages below instead of one.
    QFocusEvent popupOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(mods, &popupOpens); // no departure: no message
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(mods, &leave);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, u"Directory Not Found!"_s);
}

TEST_F(MainWiring, AClickThatLeavesAMissingModTakesNoEffect)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    main->show();
    QApplication::setActiveWindow(main.get());
    // Real focus changes need an active window, and this test depends on the click moving the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto *multiplayer = main->findChild<QCheckBox *>(u"chkMPOptions"_s);
    ASSERT_NE(multiplayer, nullptr);
    const bool before = multiplayer->isChecked();
    mods->setFocus(Qt::TabFocusReason);
    mods->setEditText(u"nothere"_s);
    // The click takes the focus from the mod box, which raises the message. The check box must
    // then be neither toggled nor left pressed, and the focus must be back in the mod box.
    QTest::mouseClick(multiplayer, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(multiplayer->isChecked(), before);
    EXPECT_FALSE(multiplayer->isDown());
    EXPECT_TRUE(mods->hasFocus());
    // Handles whatever the first click left in the event queue before the second one starts.
    QCoreApplication::processEvents();
    dialogs.answer(platform::Answer::OK);
    QTest::mouseClick(multiplayer, Qt::LeftButton); // the box is checked again
    // The count runs on from the first click: one message for each of the two refused clicks.
    EXPECT_EQ(dialogs.messages().size(), 2);
    // An empty name passes the check, so the same click now toggles the check box.
    mods->setEditText(QString());
    QTest::mouseClick(multiplayer, Qt::LeftButton);
    EXPECT_NE(multiplayer->isChecked(), before);
}

TEST_F(MainWiring, EditConfigButtonOpensTheTargetAndItsRightButtonThePopup)
{
    OpenRecorder shell;
    auto *button = main->findChild<QPushButton *>(u"cmdEditConf"_s);
    ASSERT_NE(button, nullptr);
    // As start-up finds the target, gives it to the window and captions the button.
    main->findChild<ConfigMenus *>()->setEditConfigName(FindConfName());
    button->setText(EditConfigCaption(FindConfName()));
    EXPECT_EQ(button->text(), u"Edit 'CUSTOM.CFG'"_s);
    button->click();
    EXPECT_EQ(shell.opened, QStringList { QDir(game.path()).filePath(u"base/custom.cfg"_s) });

    // Built by hand as a lone release: the right button is the one that changed, and no button is
    // still held.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    QMenu *popup = main->findChild<QMenu *>(QString::fromUtf16(configmenu::kPopup));
    ASSERT_NE(popup, nullptr);
    // The popup is open when sendEvent returns, so showing it does not block the test.
    EXPECT_TRUE(popup->isVisible());
    popup->close();
}

// One start-up: the file put into the folder, and the caption and state the button should then
// have.
struct CaptionCase {
    const char *label;
    const char *file;
    const char *caption;
    bool enabled;
};

// Lets googletest name a failing case by its label.
void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.label;
}

class StartupCaption : public ::testing::TestWithParam<CaptionCase> { };

// Start-up finds the target once and the button shows it.
TEST_P(StartupCaption, TheEditConfigButtonNamesTheTargetAndIsOnlyEnabledWithOne)
{
    GlobalsGuard globals;
    GameFolder game;
    game.file(u"base/maps/dm1.bsp"_s);
    game.file(QString::fromLatin1(GetParam().file));
    // A store that has seen a saving shutdown: no welcome window.
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s);
    // In place before the window is built and loaded, so that it covers messages from start-up as
    // well.
    FakeDialogs dialogs;
    frmMain main(RunContext::FromCommandLine(u"/dontsave /path:"_s + game.path()));
    main.Load();
    // Load can end the program early; the button would then tell nothing about the target.
    ASSERT_FALSE(main.Ended());
    auto *button = main.findChild<QPushButton *>(u"cmdEditConf"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(button->isEnabled(), GetParam().enabled);
    main.ExitWithoutSaving();
}

// User.cfg is captioned in upper case and enables the button; a folder with just a text file gives
// the "can't find" caption and a disabled button.
INSTANTIATE_TEST_SUITE_P(Targets, StartupCaption,
    ::testing::Values(CaptionCase { "found", "base/User.cfg", "Edit 'USER.CFG'", true },
        CaptionCase { "none", "base/readme.txt", "Can't Find a CFG File", false }),
    [](const ::testing::TestParamInfo<CaptionCase> &info) { return std::string(info.param.label); });

} // namespace
