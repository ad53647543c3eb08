// Which controls single player, hosting and joining leave usable, and the Run button's caption.
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Single means chkMPOptions is clear. Host and Join both have it ticked and differ in which
// optHost button is selected, 0 or 1.
enum class Mode { Single, Host, Join };

// Builds "chkDMFlag(0)" to "chkDMFlag(14)", the object names by which findChild() looks the boxes
// up.
QStringList flagBoxes()
{
    QStringList names;
    for (int i = 0; i < 15; ++i)
        names << u"chkDMFlag(%1)"_s.arg(i);
    return names;
}

// Usable only while hosting.
const QStringList kHostOnly = QStringList { u"fraServer"_s, u"DedicatedServer"_s, u"ListenServer"_s,
    u"chkPort"_s, u"lblMaxPlayers"_s, u"txtMaxPlayers"_s, u"vsMaxPlayers"_s, u"lblFrag"_s, u"txtFrag"_s,
    u"vsFrag"_s, u"lblTime"_s, u"txtTime"_s, u"vsTime"_s, u"fraDMFlags"_s, u"chkExtraDMFlag"_s }
    + flagBoxes();
// Usable in both multiplayer modes.
const QStringList kMultiplayer = { u"tabGameType"_s, u"MPSetings"_s, u"fraHostname"_s, u"lblHostMessage"_s,
    u"cboHostName"_s, u"cmdClearHost"_s, u"cmdAddressBook"_s, u"optHost(0)"_s, u"optHost(1)"_s,
    u"chkPassword"_s, u"fraPassword"_s };
// Usable unless joining.
const QStringList kMap
    = { u"fraMapName"_s, u"cboMapName"_s, u"cmdRenameMap"_s, u"cmdDeleteMap"_s, u"cmdInsertMap"_s };
// Always usable.
const QStringList kAlways
    = { u"chkMPOptions"_s, u"chkCloseOnRun"_s, u"fraAddCommand"_s, u"lblGameDir"_s, u"cboMODName"_s,
          u"cboAddidCommand"_s, u"cmdInsertCommand"_s, u"cmdEditConf"_s, u"cmdAbout"_s, u"cmdRun"_s };
// Never usable with their check boxes clear.
const QStringList kFollowers = { u"txtPort"_s, u"txtPassword"_s, u"txtExtraDMFlag"_s };

// The first list that holds the name decides, so a control belongs in one list only. For example,
// "cboMapName" is in kMap: usable in Single and Host, not in Join.
bool expectedEnabled(const QString &name, Mode mode)
{
    if (kAlways.contains(name)) return true;
    if (kFollowers.contains(name)) return false;
    if (kMap.contains(name)) return mode != Mode::Join;
    if (kMultiplayer.contains(name)) return mode != Mode::Single;
    if (kHostOnly.contains(name)) return mode == Mode::Host;
    // Reached by a name that is in none of the lists. It fails the test, where a bare false would
    // pass for every control that happens to be disabled.
    ADD_FAILURE() << "no expectation for " << name.toStdString();
    return false;
}

// Brings the window into a mode from whichever one it is in, so that calls can be chained into a
// path.
void enter(frmMain &main, Mode mode)
{
    auto *mp = main.findChild<QCheckBox *>(u"chkMPOptions"_s);
    if (mode == Mode::Single) {
        mp->setChecked(false);
        return;
    }
    // The choice is made before multiplayer is applied, so the window already sees the right one
    // of the two when it enables its controls.
    main.findChild<QRadioButton *>(mode == Mode::Host ? u"optHost(0)"_s : u"optHost(1)"_s)->setChecked(true);
    // Ticking an already ticked box changes nothing; applying multiplayer is what a click does.
    if (mp->isChecked()) main.MultiPlayer(true);
    // Does the work when the box was clear, as the change of tick makes the window follow. After
    // the call above it changes nothing.
    mp->setChecked(true);
}

// The modes to go through in turn. Only the last one is checked, so the path must not be empty:
// last() needs an element.
struct StatesCase {
    const char *name;
    QList<Mode> path;
    const char *runCaption;
};

void PrintTo(const StatesCase &c, std::ostream *os)
{
    *os << c.name;
}

class MainWindowStatesTest : public ShellFixture, public ::testing::WithParamInterface<StatesCase> { };

TEST_P(MainWindowStatesTest, EveryControlFollowsTheMode)
{
    const StatesCase &c = GetParam();
    frmMain main;
    for (Mode m : c.path)
        enter(main, m);
    const Mode mode = c.path.last();

    const QStringList all = kHostOnly + kMultiplayer + kMap + kAlways + kFollowers;
    for (const QString &name : all) {
        auto *w = main.findChild<QWidget *>(name);
        // Stops the test on a name the window does not have, before the null pointer is used.
        ASSERT_NE(w, nullptr) << name.toStdString();
        // Qt also reports a widget as disabled when one of its parents is, so this is what the
        // user meets, not just the widget's own setting.
        EXPECT_EQ(w->isEnabled(), expectedEnabled(name, mode)) << c.name << ": " << name.toStdString();
    }
    EXPECT_EQ(main.findChild<QPushButton *>(u"cmdRun"_s)->text(), QString::fromLatin1(c.runCaption));
    // The tabs are disabled in single player, so the user could not turn back from another page;
    // the window has to return to the first one itself.
    if (mode == Mode::Single) {
        EXPECT_EQ(main.findChild<QTabWidget *>(u"tabGameType"_s)->currentIndex(), 0);
    }
}

// The longer paths check that a mode undoes what the one before it did. Join disables
// "cboMapName", for instance, and JoinThenSingle expects it usable again.
INSTANTIATE_TEST_SUITE_P(Paths, MainWindowStatesTest,
    ::testing::Values(StatesCase { "Host", { Mode::Host }, "Host &Game" },
        StatesCase { "Join", { Mode::Join }, "Join &Game" },
        StatesCase { "Single", { Mode::Single }, "Run &SiN" },
        StatesCase { "JoinThenSingle", { Mode::Join, Mode::Single }, "Run &SiN" },
        StatesCase { "SingleThenJoin", { Mode::Single, Mode::Join }, "Join &Game" },
        StatesCase { "JoinThenHost", { Mode::Join, Mode::Host }, "Host &Game" },
        StatesCase { "JoinSingleHost", { Mode::Join, Mode::Single, Mode::Host }, "Host &Game" }),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of kFollowers: with their boxes ticked, the three text boxes follow the mode.
// The port and the extra flag are for hosting only, the password for both multiplayer modes.
TEST_F(ShellFixture, TickedBoxesFreeTheirTextBoxesWhileHosting)
{
    frmMain main;
    main.findChild<QCheckBox *>(u"chkPort"_s)->setChecked(true);
    main.findChild<QCheckBox *>(u"chkPassword"_s)->setChecked(true);
    main.findChild<QCheckBox *>(u"chkExtraDMFlag"_s)->setChecked(true);
    // No optHost button is touched before this, so the test counts on a new window having hosting
    // selected.
    main.MultiPlayer(true);
    for (const QString &name : kFollowers)
        EXPECT_TRUE(main.findChild<QWidget *>(name)->isEnabled()) << name.toStdString();

    enter(main, Mode::Join);
    EXPECT_FALSE(main.findChild<QWidget *>(u"txtPort"_s)->isEnabled());
    EXPECT_FALSE(main.findChild<QWidget *>(u"txtExtraDMFlag"_s)->isEnabled());
    EXPECT_TRUE(main.findChild<QWidget *>(u"txtPassword"_s)->isEnabled());

    // Going back to hosting frees the two boxes again without new ticks: joining disabled them but
    // left their check boxes alone.
    enter(main, Mode::Host);
    EXPECT_TRUE(main.findChild<QWidget *>(u"txtPort"_s)->isEnabled());
    EXPECT_TRUE(main.findChild<QWidget *>(u"txtExtraDMFlag"_s)->isEnabled());
}

// The "Tag" property outranks the mode. It is set after the window is built, so the window has to
// read it each time it applies a mode.
TEST_F(ShellFixture, AFlagBoxMarkedNoIsNeverEnabled)
{
    frmMain main;
    auto *box = main.findChild<QCheckBox *>(u"chkDMFlag(4)"_s);
    box->setProperty("Tag", u"no"_s);
    enter(main, Mode::Host);
    // Applies multiplayer once more with the box already ticked, so a repeated call must not
    // enable the marked box either. Its neighbour, number 5, shows that the other flags were
    // enabled.
    main.MultiPlayer(true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(main.findChild<QCheckBox *>(u"chkDMFlag(5)"_s)->isEnabled());
}

} // namespace
