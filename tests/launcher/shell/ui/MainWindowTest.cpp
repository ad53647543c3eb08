// The main window's texts, menus, function keys and the checks made as boxes lose the focus.
#include "launcher/maps/MapFiles.h"
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Icon;

namespace {

// Builds the real main window inside ShellFixture and finds its controls by object name, so the
// expectations read the same texts and states a user meets. Three parameterised suites walk tables
// of captions, menu entries and right clicks, while the plain tests drive keys, mouse and focus.
// Message boxes go through the fixture's dialogs object: a test queues the answer before the step
// that raises the box, then reads the recorded call. Tests that depend on a game folder make it
// the current directory before they build the window.
struct TextCase {
    const char *name;
    QString caption;
    QString tip;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the control's name for a
// failing row instead of the raw bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

// Tries the classes in turn, since qobject_cast yields null for a widget of another class.
// Anything unmatched gives a null QString, which compares equal to an empty one, so a row for a
// new kind of control needs its own branch here to be a real check.
QString captionOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w)) return g->title();
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    // For a line edit the caption is its content, so rows such as txtPort pin the default value,
    // 22450.
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return {};
}

// Also serves the plain TEST_F at the end of the file. No parameter is set there, so GetParam may
// be called only from TEST_P bodies.
class WindowTextTest : public ShellFixture, public ::testing::WithParamInterface<TextCase> { };

TEST_P(WindowTextTest, CaptionAndTip)
{
    frmMain main;
    auto *w = main.findChild<QWidget *>(QString::fromLatin1(GetParam().name));
    // Must be an ASSERT: captionOf would accept null, but the toolTip call below would dereference
    // it.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(captionOf(w), GetParam().caption);
    EXPECT_EQ(w->toolTip(), GetParam().tip);
}

// Texts are compared letter by letter, including the ampersands of mnemonics and trailing spaces,
// so a changed text in the window needs the same change here. An empty tip, written {}, demands
// that the control has none.
INSTANTIATE_TEST_SUITE_P(Controls, WindowTextTest,
    ::testing::Values(TextCase { "fraMapName", u"Map"_s, u"Click to selectet a random map"_s },
        TextCase { "cmdRenameMap", u"&Rename"_s, u"Rename current map"_s },
        TextCase { "cmdDeleteMap", u"&Delete"_s, u"Delete current map"_s },
        TextCase { "cmdInsertMap", u">"_s, u"Click for a popup menu of Maps, Demos & Movies"_s },
        TextCase { "chkMPOptions", u"&Multiplayer Game"_s,
            u"Select whether or not to use the multiplayer options"_s },
        TextCase { "chkCloseOnRun", u"&Close On Run"_s, u"Close program when SiN is executed"_s },
        TextCase { "fraAddCommand", u"Additonal Command Line Paramaters "_s, {} },
        TextCase { "lblGameDir", u"Game dir"_s, {} },
        TextCase { "cmdInsertCommand", u">"_s, u"Shows inset command menu"_s },
        TextCase { "cmdEditConf", u"Edit Config"_s,
            u"Edit config file. Press the right mouse button for a list of other config files found"_s },
        TextCase { "cmdAbout", u"About"_s,
            u"Displays help. Right click to view any text/html/doc files for the current patch"_s },
        TextCase {
            "cmdRun", u"Run SiN"_s, u"Start SiN with the current settings. Right click for extra options"_s },
        TextCase { "MPSetings", u"Multiplayer Settings"_s, {} }, TextCase { "fraServer", u"Sever"_s, {} },
        TextCase { "DedicatedServer", u"Dedicated"_s, u"Run dedicated server"_s },
        TextCase { "ListenServer", u"Listen"_s, u"Run listen server"_s },
        TextCase { "chkPort", u"Port"_s, {} }, TextCase { "txtPort", u"22450"_s, {} },
        TextCase { "chkPassword", u"Password"_s, u"Toggle whether or not to use a password"_s },
        TextCase { "txtPassword", u""_s, u"Enter the passrowd need to connect to server"_s },
        TextCase { "fraHostname", u"Hostname"_s, {} }, TextCase { "lblHostMessage", u"Host A Game As"_s, {} },
        TextCase { "cmdClearHost", u"X"_s, u"Clear The Hostname"_s },
        TextCase { "cmdAddressBook", u"&Open Address Book"_s, {} },
        TextCase { "optHost(0)", u"Host Game"_s, u"Select whether you want to host or join a game"_s },
        TextCase { "optHost(1)", u"Join Game"_s, {} }, TextCase { "lblMaxPlayers", u"Max Clients"_s, {} },
        TextCase {
            "txtMaxPlayers", u"8"_s, u"Enter the maximum number of players allowed to join the game"_s },
        TextCase { "lblFrag", u"Frag Limit (0=none)"_s, {} },
        TextCase { "txtFrag", u"0"_s, u"Enter the frag limit of the game"_s },
        TextCase { "lblTime", u"Time Limit (0=none)"_s, {} },
        TextCase { "txtTime", u"0"_s, u"Enter the time limit of the game"_s },
        TextCase { "fraDMFlags", u"Deathmatch Flags"_s, {} },
        TextCase { "chkDMFlag(0)", u"Allow Health"_s, {} },
        TextCase { "chkDMFlag(11)", u"Allow Armour"_s, {} }, TextCase { "chkDMFlag(14)", u"Fixed FOV"_s, {} },
        TextCase { "chkExtraDMFlag", u""_s, {} },
        TextCase { "txtExtraDMFlag", u"0"_s, u"Enter a value to add to the DMFlags value"_s }),
    [](const auto &info) {
        // GoogleTest allows only letters, digits and underscores in a test name, and names must be
        // unique within the suite. The brackets of control-array names are therefore replaced:
        // "optHost(1)" becomes "optHost_1_".
        std::string n = info.param.name;
        for (char &ch : n)
            if (ch == '(' || ch == ')') ch = '_';
        return n;
    });

TEST_F(ShellFixture, DesignDefaultsAndFixedParts)
{
    frmMain main;
    // Indexed by the number in the control's name: boxes 0, 1, 3 and 11 start ticked, the other
    // eleven clear.
    const bool ticked[15] = { true, true, false, true, false, false, false, false, false, false, false, true,
        false, false, false };
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(main.findChild<QCheckBox *>(u"chkDMFlag(%1)"_s.arg(i))->isChecked(), ticked[i]) << i;
    EXPECT_TRUE(main.findChild<QCheckBox *>(u"chkMPOptions"_s)->isChecked());
    EXPECT_TRUE(main.findChild<QCheckBox *>(u"chkCloseOnRun"_s)->isChecked());
    EXPECT_TRUE(main.findChild<QAbstractButton *>(u"ListenServer"_s)->isChecked());
    EXPECT_TRUE(main.findChild<QAbstractButton *>(u"optHost(0)"_s)->isChecked());
    EXPECT_EQ(main.findChild<QLineEdit *>(u"txtPassword"_s)->echoMode(), QLineEdit::Password);

    auto *tabs = main.findChild<QTabWidget *>(u"tabGameType"_s);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), u"Standard"_s);
    EXPECT_EQ(tabs->tabText(1), u"ReDeMpTiOn"_s);
    // Index 1 must be the very page found by the name ModControlPage, because the mod control is
    // placed in that page and its tab is the one removed.
    EXPECT_EQ(tabs->widget(1), main.findChild<QWidget *>(u"ModControlPage"_s));

    auto *bar = main.findChild<QScrollBar *>(u"vsMaxPlayers"_s);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 2);
    EXPECT_EQ(bar->maximum(), 256);
    EXPECT_EQ(bar->value(), 8);
    // A vertical scroll bar normally has its minimum at the top. Inverted, the larger values lie
    // at the top, so the upper arrow counts up, as UpperArrowOfASpinBarCountsUp checks with real
    // clicks.
    EXPECT_TRUE(bar->invertedAppearance());
    EXPECT_EQ(main.findChild<QScrollBar *>(u"vsFrag"_s)->maximum(), 32767);

    for (const QString &name : { u"List1"_s, u"List2"_s }) {
        auto *list = main.findChild<QListWidget *>(name);
        ASSERT_NE(list, nullptr);
        // isHidden is asked because the window is not shown here: isVisible would be false for its
        // children whatever their own state.
        EXPECT_TRUE(list->isHidden());
        EXPECT_FALSE(list->isSortingEnabled());
    }
    for (int i = 0; i < 21; ++i) {
        auto *item = main.findChild<QAction *>(u"mnuRMB_UserCom(%1)"_s.arg(i));
        ASSERT_NE(item, nullptr) << i;
        // An action's visibility is its own property and does not depend on the window being
        // shown, so this reads the initial state of all 21 entries.
        EXPECT_FALSE(item->isVisible());
    }
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(ShellFixture, ModControlFillsTheSecondTabOrTheTabGoes)
{
    frmMain main;
    // Created without a parent. The page becomes its parent in the next step, and with that takes
    // over its ownership.
    auto *control = new QLabel(u"bots"_s);
    main.SetModControlPage(control);
    EXPECT_EQ(control->parentWidget(), main.findChild<QWidget *>(u"ModControlPage"_s));
    main.RemoveModControlTab();
    auto *tabs = main.findChild<QTabWidget *>(u"tabGameType"_s);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), u"Standard"_s);
}

// ------------------------------------------------------------ main menu

struct MenuCase {
    const char *name;
    QString mod;
    // Expected visibility of the three entries that make sense only with a mod: opening its
    // folder, refreshing all maps and refreshing the mod's maps.
    bool modEntries;
    QString openCaption;
    // Compared even where the entry is hidden, so the rows without a mod also prove that its
    // initial text is left alone.
    QString modMapsCaption;
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class MainMenuTest : public ShellFixture, public ::testing::WithParamInterface<MenuCase> { };

TEST_P(MainMenuTest, CaptionsAndVisibility)
{
    const MenuCase &c = GetParam();
    frmMain main;
    main.findChild<QComboBox *>(u"cboMODName"_s)->setEditText(c.mod);
    // Updates captions and visibility without popping the menu up, so the window need not be
    // shown.
    main.PrepareRMBMenu();

    auto *open = main.findChild<QAction *>(u"mnuRMBOpenGameDir"_s);
    auto *allMaps = main.findChild<QAction *>(u"mnuRefreshAllMaps"_s);
    auto *modMaps = main.findChild<QAction *>(u"mnuRefreshModMaps"_s);
    EXPECT_EQ(open->isVisible(), c.modEntries);
    EXPECT_EQ(allMaps->isVisible(), c.modEntries);
    EXPECT_EQ(modMaps->isVisible(), c.modEntries);
    EXPECT_EQ(open->text(), c.openCaption);
    EXPECT_EQ(modMaps->text(), c.modMapsCaption);
    // These entries do not depend on the mod and must stay visible in each row.
    for (const char *always :
        { "mnuRMBOpenBaseDir", "mnuRefreshMods", "mnuRefreshBaseMaps", "mnuRMBOptions", "mnuRMBAddressBook",
            "mnuLoadProfile", "mnuSaveProfile", "mnuRMBExit", "mnuRMBExitWithoutSaving" }) {
        auto *a = main.findChild<QAction *>(QString::fromLatin1(always));
        ASSERT_NE(a, nullptr) << always;
        EXPECT_TRUE(a->isVisible()) << always;
    }
}

// An empty box and "BASE" both count as the base folder, whatever the case, so the mod entries
// stay hidden. The caption still repeats the typed spelling: 'BASE' for "BASE", and 'base' only
// for the empty box.
INSTANTIATE_TEST_SUITE_P(Mods, MainMenuTest,
    ::testing::Values(
        MenuCase { "NoMod", u""_s, false, u"Open 'base' &Directory"_s, u"Maps &In 'MOD Name'"_s },
        MenuCase { "BaseTyped", u"BASE"_s, false, u"Open 'BASE' &Directory"_s, u"Maps &In 'MOD Name'"_s },
        MenuCase { "TypedMod", u"Redemption"_s, true, u"Open 'Redemption' &Directory"_s,
            u"Maps &in 'Redemption'"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// Reads the menu as built, before PrepareRMBMenu has run. The first entry therefore still says
// "Open Game &Directory", not the name of a folder. Since actions() also lists hidden entries, the
// mod entries appear here too.
TEST_F(ShellFixture, MainMenuOrder)
{
    frmMain main;
    QStringList texts;
    // A separator has no text of its own to compare, so a dash marks its place and the grouping is
    // checked along with the order.
    for (QAction *a : main.RMBMenu()->actions())
        texts << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(texts,
        (QStringList { u"Open Game &Directory"_s, u"Open '&base' Directory"_s, u"-"_s, u"&Refresh/Display"_s,
            u"-"_s, u"&Options..."_s, u"&Address Book..."_s, u"&Find Servers..."_s, u"-"_s,
            u"&Load Profile..."_s, u"&Save Profile..."_s, u"-"_s, u"E&xit"_s, u"&Exit Without Saving"_s }));
    QStringList refresh;
    for (QAction *a : main.findChild<QMenu *>(u"mnuRMBRefresh"_s)->actions())
        refresh << a->text();
    EXPECT_EQ(refresh,
        (QStringList { u"&Mods List"_s, u"&All Maps"_s, u"Maps in '&base'"_s, u"Maps &In 'MOD Name'"_s }));
}

// Tries a folder that does not exist and a name that climbs out through the parent folder. Both
// must end in the same message, with the mod quoted as typed.
TEST_F(ShellFixture, AModFolderThatCannotBeOpenedIsReported)
{
    QDir::setCurrent(makeGame(u"SiN"_s));
    frmMain main;
    for (const QString &mod : { u"missing"_s, u"../SiN"_s }) {
        main.findChild<QComboBox *>(u"cboMODName"_s)->setEditText(mod);
        dialogs.answer(Answer::OK);
        main.findChild<QAction *>(u"mnuRMBOpenGameDir"_s)->trigger();
        // Guards the last() calls, which need a list that is not empty. On the second pass the
        // first message is already recorded, so it is the mod name in the text that tells the two
        // apart.
        ASSERT_FALSE(dialogs.calls().isEmpty());
        EXPECT_EQ(dialogs.calls().last().text, u"Unables to open the directory '"_s + mod + u"'"_s);
        EXPECT_EQ(dialogs.calls().last().title, u"Cant Open Game Dir!"_s);
        EXPECT_EQ(dialogs.calls().last().icon, Icon::Information);
    }
}

TEST_F(ShellFixture, MenuExitEntriesEndTheProgram)
{
    frmMain a(debugging());
    // Connected before the entry is triggered, as the signal comes during the trigger. A count of
    // one also shows that ending through the menu does not announce the end twice.
    QSignalSpy endedA(&a, &frmMain::finished);
    a.findChild<QAction *>(u"mnuRMBExit"_s)->trigger();
    EXPECT_TRUE(a.Ended());
    EXPECT_EQ(endedA.count(), 1);
    EXPECT_TRUE(logLines().last().startsWith(u"="_s));
}

// ------------------------------------------------------------ function keys

TEST_F(ShellFixture, F10ClosesTheWindowAndIsConsumed)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    // Keys and focus depend on an active window, and activation may arrive later than show(), so
    // the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *box = main.findChild<QLineEdit *>(u"txtFrag"_s);
    box->setText(u"5"_s);
    QTest::keyClick(box, Qt::Key_F10);
    // The window object lives on the stack and outlives the end of the program, so its box can
    // still be read afterwards.
    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(box->text(), u"5"_s);
}

// Only a plain F10 saves and ends; Shift+F10 and the Menu key open the main menu
// at the focused control, Ctrl+F10 does nothing.
TEST_F(ShellFixture, ShiftF10AndTheMenuKeyOpenTheMainMenuAtTheFocus)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *box = main.findChild<QLineEdit *>(u"txtFrag"_s);
    box->setFocus();
    // Checked first, while the window has certainly not ended: with Ctrl held the key must not be
    // taken for the plain F10 that closes.
    QTest::keyClick(box, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_FALSE(main.Ended());
    for (const auto &press :
        { std::pair { Qt::Key_F10, Qt::ShiftModifier }, std::pair { Qt::Key_Menu, Qt::NoModifier } }) {
        QTest::keyClick(box, press.first, press.second);
        EXPECT_FALSE(main.Ended());
        QMenu *menu = main.RMBMenu();
        // The menu is popped up without a nested event loop. Control returns from keyClick while
        // it is still open, which is why it can be examined here.
        ASSERT_TRUE(menu->isVisible());
        // Closed before the next pass, or the Menu key would seem to work merely because Shift+F10
        // had left the menu open.
        menu->close();
    }
    main.ExitWithoutSaving();
}

TEST_F(ShellFixture, F5LeavesTheWindowUsable)
{
    QDir::setCurrent(makeGame(u"SiN"_s));
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The key goes to the map box, not the window itself, so it has to work from a focused
    // control.
    QTest::keyClick(main.findChild<QComboBox *>(u"cboMapName"_s), Qt::Key_F5);
    EXPECT_FALSE(main.Ended());
    EXPECT_TRUE(main.isEnabled());
    // Override cursors are stacked, and null means the stack is empty. A busy cursor left behind
    // by the key's work would still be found here, just as a window left disabled would fail the
    // line before.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ------------------------------------------------------------ focus loss

TEST_F(ShellFixture, MaxClientsCorrectionReachesBoxAndBar)
{
    frmMain main;
    auto *box = main.findChild<QLineEdit *>(u"txtMaxPlayers"_s);
    auto *bar = main.findChild<QScrollBar *>(u"vsMaxPlayers"_s);
    box->setText(u"300"_s);
    dialogs.answer(Answer::OK);
    // The check is called directly, so the window needs neither to be shown nor to hold the focus.
    main.txtMaxPlayers_LostFocus();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().title, u"Max Players is 256"_s);
    EXPECT_EQ(dialogs.calls().first().icon, Icon::Information);
    EXPECT_EQ(box->text(), u"256"_s);
    // 300 exceeds the bar's maximum of 256. The correction has to reach the box and the bar alike,
    // or the two would show different numbers.
    EXPECT_EQ(bar->value(), 256);

    box->setText(u"7.5"_s);
    main.txtMaxPlayers_LostFocus();
    EXPECT_EQ(box->text(), u"7.5"_s);
    // 7.5 lies within the range and stays in the box as typed, while the bar holds whole numbers
    // and takes the rounded 8. It stood at 256 before, so 8 shows that it followed the box.
    EXPECT_EQ(bar->value(), 8);
}

TEST_F(ShellFixture, FocusLeavingABoxRunsItsCheck)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    auto *frag = main.findChild<QLineEdit *>(u"txtFrag"_s);
    frag->setFocus();
    frag->setText(u"-1"_s);
    dialogs.answer(Answer::OK);
    // Moving the focus to another box of the same window is what sends the focus-out to txtFrag.
    // Its check then reports -1 and puts the lower limit, 0, in its place.
    main.findChild<QLineEdit *>(u"txtTime"_s)->setFocus();
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(frag->text(), u"0"_s);
}

TEST_F(ShellFixture, BadPasswordIsRefusedAndKeepsTheFocus)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    // The password box is disabled until this is ticked, and a disabled widget cannot take the
    // focus.
    main.findChild<QCheckBox *>(u"chkPassword"_s)->setChecked(true);
    auto *box = main.findChild<QLineEdit *>(u"txtPassword"_s);
    box->setFocus();
    box->setText(u"  a b  "_s);
    dialogs.answer(Answer::OK);
    main.findChild<QLineEdit *>(u"txtTime"_s)->setFocus();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().text, u"*** is not a valid password!"_s);
    EXPECT_EQ(dialogs.calls().first().title, u"Not A Valid Password!"_s);
    // The outer blanks are trimmed, which turns "  a b  " into "a b". The blank left inside still
    // makes it invalid. The message shows asterisks in place of the password.
    EXPECT_EQ(box->text(), u"a b"_s);
    // txtTime was given the focus, but the failed check hands it back, so the user stays at the
    // entry to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// While the password box is disabled a label stands over it and takes the click instead. One click
// must tick the check box, enable the box, remove the label and move the focus, so typing can
// start at once.
TEST_F(ShellFixture, LabelOverThePasswordBoxTicksPassword)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    auto *label = main.findChild<QLabel *>(u"lblPassword"_s);
    auto *box = main.findChild<QLineEdit *>(u"txtPassword"_s);
    ASSERT_FALSE(box->isEnabled());
    EXPECT_TRUE(label->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(main.findChild<QCheckBox *>(u"chkPassword"_s)->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(ShellFixture, ScrollBarWritesItsBox)
{
    frmMain main;
    main.findChild<QScrollBar *>(u"vsFrag"_s)->setValue(12);
    EXPECT_EQ(main.findChild<QLineEdit *>(u"txtFrag"_s)->text(), u"12"_s);
}

// ------------------------------------------------------------ folders

TEST_F(ShellFixture, GetFileDirPrefersTheModFolder)
{
    const QString game = makeGame(u"SiN"_s);
    QDir::setCurrent(game);
    // QFile::open creates a file but no folders, so the mod's maps folder is made here. The base
    // one has to come from makeGame.
    QDir().mkpath(game + u"/ctf/maps"_s);
    // both.bsp lies in both folders and shows which one wins; only.bsp lies in base alone and
    // shows the fallback.
    for (const QString &f : { u"/base/maps/both.bsp"_s, u"/ctf/maps/both.bsp"_s, u"/base/maps/only.bsp"_s }) {
        QFile file(game + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    frmMain main;
    EXPECT_EQ(main.state().gameDir(), u"base"_s);
    EXPECT_EQ(GetFileDir(u"both.bsp"_s, u"maps"_s, main.state().gameDir()), u"base\\maps\\"_s);
    main.findChild<QComboBox *>(u"cboMODName"_s)->setEditText(u"ctf"_s);
    EXPECT_EQ(main.state().gameDir(), u"ctf"_s);
    // The same file now resolves to the mod's folder. Results are relative to the game, use
    // backslashes and end with one.
    EXPECT_EQ(GetFileDir(u"both.bsp"_s, u"maps"_s, main.state().gameDir()), u"ctf\\maps\\"_s);
    // A subfolder passed with its trailing backslash gives the same form of result, not a doubled
    // separator. As ctf lacks the file, base is used.
    EXPECT_EQ(GetFileDir(u"only.bsp"_s, u"maps\\"_s, main.state().gameDir()), u"base\\maps\\"_s);
    // A file found in neither folder gives an empty string, which callers can tell from any
    // folder.
    EXPECT_EQ(GetFileDir(u"none.bsp"_s, u"maps"_s, main.state().gameDir()), QString());
}

} // namespace

namespace {

TEST_F(ShellFixture, UpperArrowOfASpinBarCountsUp)
{
    frmMain main;
    main.show();
    auto *bar = main.findChild<QScrollBar *>(u"vsMaxPlayers"_s);
    ASSERT_EQ(bar->value(), 8);
    // Two pixels below the top edge lies the upper arrow; height - 3 below is the mirrored spot in
    // the lower arrow. The window is shown first so that the bar has its final size.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
    EXPECT_EQ(bar->value(), 9);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(bar->value(), 8);
}

} // namespace

namespace {

TEST_F(ShellFixture, RightClickOpensTheMainMenuOnlyWhereItShould)
{
    frmMain main;
    main.show();
    QMenu *menu = main.RMBMenu();
    for (const char *where : { "fraDMFlags", "fraServer", "fraHostname", "MPSetings" }) {
        QTest::mouseClick(
            main.findChild<QWidget *>(QString::fromLatin1(where)), Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_TRUE(menu->isVisible()) << where;
        // Hidden again so that the next place has to open the menu itself.
        menu->hide();
    }
    // Only a press is sent, so on the tab strip the menu must open without waiting for the
    // release.
    QTest::mousePress(
        main.findChild<QTabWidget *>(u"tabGameType"_s)->tabBar(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // These two frames are enabled here and must not open the menu. Once joining disables
    // fraMapName, the same click does open it, as a row of RightClickTest shows.
    for (const char *where : { "fraMapName", "fraAddCommand" }) {
        QTest::mouseClick(
            main.findChild<QWidget *>(QString::fromLatin1(where)), Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_FALSE(menu->isVisible()) << where;
    }
}

// Enabled controls keep the right button to themselves; a disabled one passes it
// on to its container, which opens the menu when it is one of the menu's places.
struct RightClickCase {
    const char *name;
    // State given to chkMPOptions before the click; without multiplayer the boxes of that part are
    // disabled.
    bool multiplayer;
    bool join;
    const char *control;
    bool menu;
};

void PrintTo(const RightClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class RightClickTest : public ShellFixture, public ::testing::WithParamInterface<RightClickCase> { };

TEST_P(RightClickTest, OnAControl)
{
    const RightClickCase &c = GetParam();
    frmMain main;
    main.show();
    main.findChild<QCheckBox *>(u"chkMPOptions"_s)->setChecked(c.multiplayer);
    // The two options are exclusive, so ticking the chosen one is enough to clear the other.
    main.findChild<QAbstractButton *>(c.join ? u"optHost(1)"_s : u"optHost(0)"_s)->setChecked(true);
    QWidget *control = main.findChild<QWidget *>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(main.RMBMenu()->isVisible(), c.menu);
    main.RMBMenu()->hide();
}

// The rows pair enabled with disabled controls. lblMaxPlayers is enabled and keeps the click,
// whereas txtMaxPlayers is disabled while joining, so its click travels up to a container that
// opens the menu. tabStandard is such a place itself.
INSTANTIATE_TEST_SUITE_P(Controls, RightClickTest,
    ::testing::Values(RightClickCase { "CheckBoxBelowTheTabs", true, false, "chkMPOptions", false },
        RightClickCase { "FlagBox", true, false, "chkDMFlag(3)", false },
        RightClickCase { "Label", true, false, "lblMaxPlayers", false },
        RightClickCase { "StandardPage", true, false, "tabStandard", true },
        RightClickCase { "DisabledBoxWhileJoining", true, true, "txtMaxPlayers", true },
        RightClickCase { "DisabledBoxInSinglePlayer", false, false, "txtFrag", true },
        RightClickCase { "DisabledMapFrameWhileJoining", true, true, "fraMapName", true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShellFixture, DisabledTabStripOpensTheMenuOnce)
{
    frmMain main;
    main.show();
    main.findChild<QCheckBox *>(u"chkMPOptions"_s)->setChecked(false);
    QWidget *bar = main.findChild<QTabWidget *>(u"tabGameType"_s)->tabBar();
    QMenu *menu = main.RMBMenu();
    // Counts the openings, because isVisible looks the same after one as after two, which is what
    // would happen if both the strip and a parent reacted to the one click.
    QSignalSpy shown(menu, &QMenu::aboutToShow);
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown.count(), 1);
    menu->hide();
}

// Leaving for another window or a menu is no leaving of the box: no check, no message.
TEST_F(ShellFixture, FocusLostToAnotherWindowOrAMenuChecksNothing)
{
    frmMain main;
    auto *box = main.findChild<QLineEdit *>(u"txtMaxPlayers"_s);
    box->setText(u"300"_s);
    // The events are built by hand because the reason is what decides: these two stand for a
    // switch to another window and for an opening menu.
    for (Qt::FocusReason reason : { Qt::ActiveWindowFocusReason, Qt::PopupFocusReason }) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &out);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(box->text(), u"300"_s);

    dialogs.answer(Answer::OK);
    // The same box with the same text, but left by Tab: now the check runs and 300 becomes 256.
    // This proves that the silence above came from the reason alone.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(box->text(), u"256"_s);
}

} // namespace

// A typed mod is used as written: Enter neither adds it to the list nor swaps it
// for the listed name in another case.
TEST_F(WindowTextTest, TypedModNameStaysAsTyped)
{
    frmMain main;
    main.show();
    auto *mod = main.findChild<QComboBox *>(u"cboMODName"_s);
    ASSERT_TRUE(mod);
    mod->addItems({ u"ctf"_s, u"Redemption"_s });
    mod->setFocus();
    mod->lineEdit()->clear();
    // Typed key by key into the line edit so that the combo box's own completion and its handling
    // of Enter take part; setEditText would bypass both.
    QTest::keyClicks(mod->lineEdit(), u"REDEMPTION"_s);
    QTest::keyClick(mod->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(mod->currentText(), u"REDEMPTION"_s);
    // By default an editable QComboBox adds the text on Enter, which would make this 3.
    EXPECT_EQ(mod->count(), 2);
    EXPECT_EQ(main.state().gameDir(), u"REDEMPTION"_s);
    main.ExitWithoutSaving();
}
