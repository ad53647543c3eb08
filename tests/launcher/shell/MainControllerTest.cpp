// The main window's controller without a window: which control is on in which
// mode, the spin bars and the game-folder search with its dialogs.
#include "launcher/shell/MainController.h"

#include "platform/SettingsStore.h"
#include "shared/RunContext.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;
using platform::Answer;

// What a bar did, readably in failure messages.
[[maybe_unused]] static void PrintTo(const SpinChange &c, std::ostream *os)
{
    *os << '"' << c.text.toStdString() << "\" focus " << c.focusBox << " enable " << c.enableBox
        << " bar off " << c.disableBar;
}

namespace {

// The state a mode leaves a control in: on, off, or not set at all.
std::optional<bool> stateOf(const Enabling &enabling, const QString &control)
{
    // If a control is named more than once, the last entry wins, as it would when the list is
    // applied in order. A control that is never named gives no value, which lets the tests tell
    // "switched off" from "left alone".
    std::optional<bool> on;
    for (const ControlEnabled &c : enabling) {
        if (c.control == control) on = c.on;
    }
    return on;
}

// The three lists are samples of the controls, not the full set. A control in none of them is not
// checked by the row.
struct ModeCase {
    const char *name;
    bool multiplayer;
    ModeInputs inputs;
    QStringList on;
    QStringList off;
    QStringList untouched;
    QString runCaption;
    bool firstTab;
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

// The ticked password is what should make txtPassword available in the joining row.
ModeInputs joining()
{
    ModeInputs in;
    in.host = false;
    in.passwordTicked = true;
    return in;
}

// Two inputs show up in the hosting row: the ticked extra value turns txtExtraDMFlag on, and the
// taken flag 3 keeps chkDMFlag(3) off while its neighbour chkDMFlag(2) is on.
ModeInputs hostingWithExtraAndAFlagTaken()
{
    ModeInputs in;
    in.extraTicked = true;
    in.flagAvailable[3] = false;
    return in;
}

class MultiPlayerModes : public ::testing::TestWithParam<ModeCase> { };

TEST_P(MultiPlayerModes, SetEachControlItNamesAndLeaveTheRest)
{
    const ModeCase &c = GetParam();
    // The rules are a static function of the mode and the inputs, so no window is needed to test
    // them.
    const ModeView view = MainController::MultiPlayer(c.multiplayer, c.inputs);
    for (const QString &control : c.on)
        EXPECT_EQ(stateOf(view.enabling, control), std::optional<bool>(true)) << control.toStdString();
    for (const QString &control : c.off)
        EXPECT_EQ(stateOf(view.enabling, control), std::optional<bool>(false)) << control.toStdString();
    for (const QString &control : c.untouched)
        EXPECT_EQ(stateOf(view.enabling, control), std::nullopt) << control.toStdString();
    EXPECT_EQ(view.runCaption, c.runCaption);
    EXPECT_EQ(view.firstTab, c.firstTab);
    // The tab strip goes first, before anything on its page.
    ASSERT_FALSE(view.enabling.isEmpty());
    // The extra parentheses are needed, because the preprocessor would otherwise split the braced
    // value at its comma.
    EXPECT_EQ(view.enabling.first(), (ControlEnabled { u"tabGameType"_s, c.multiplayer }));
}

// The port controls show the three outcomes best: single player and hosting do not mention them,
// while joining turns them off. The first tab is asked for in single player alone.
INSTANTIATE_TEST_SUITE_P(Modes, MultiPlayerModes,
    ::testing::Values(ModeCase { "SinglePlayer", false, ModeInputs {},
                          { u"fraMapName"_s, u"cboMapName"_s, u"cmdInsertMap"_s },
                          { u"MPSetings"_s, u"fraServer"_s, u"cboHostName"_s, u"optHost(1)"_s,
                              u"cmdAddressBook"_s, u"chkDMFlag(0)"_s, u"chkDMFlag(14)"_s, u"txtExtraDMFlag"_s,
                              u"cmdClearHost"_s, u"chkPassword"_s, u"txtPassword"_s, u"vsTime"_s },
                          { u"chkPort"_s, u"txtPort"_s, u"cmdRun"_s }, u"Run &SiN"_s, true },
        ModeCase { "HostingWithTheExtraValueAndOneFlagTaken", true, hostingWithExtraAndAFlagTaken(),
            { u"MPSetings"_s, u"fraServer"_s, u"DedicatedServer"_s, u"chkDMFlag(2)"_s, u"txtExtraDMFlag"_s,
                u"cmdClearHost"_s, u"chkPassword"_s, u"fraMapName"_s },
            { u"chkDMFlag(3)"_s, u"txtPassword"_s }, { u"chkPort"_s, u"txtPort"_s }, u"Host &Game"_s, false },
        ModeCase { "JoiningWithAPassword", true, joining(),
            { u"MPSetings"_s, u"fraHostname"_s, u"cboHostName"_s, u"cmdAddressBook"_s, u"optHost(0)"_s,
                u"chkPassword"_s, u"txtPassword"_s, u"cmdClearHost"_s },
            { u"fraServer"_s, u"txtMaxPlayers"_s, u"vsFrag"_s, u"fraDMFlags"_s, u"chkDMFlag(0)"_s,
                u"chkExtraDMFlag"_s, u"chkPort"_s, u"txtPort"_s, u"fraMapName"_s, u"cboMapName"_s,
                u"cmdDeleteMap"_s },
            {}, u"Join &Game"_s, false }),
    [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

// StartGame covers the switch between hosting and joining within multiplayer. Unlike MultiPlayer,
// it must not name the tab strip or the password controls, so their state survives the switch.
TEST(StartGame, HostingOrJoiningLeavesTheTabStripAndThePasswordAsTheyAre)
{
    ModeInputs in;
    // The ticked port makes txtPort available while hosting. Joining must turn it off although the
    // tick is still there.
    in.portTicked = true;
    const ModeView host = MainController::StartGame(true, in);
    EXPECT_EQ(stateOf(host.enabling, u"txtPort"_s), std::optional<bool>(true));
    EXPECT_EQ(stateOf(host.enabling, u"cboMapName"_s), std::optional<bool>(true));
    EXPECT_EQ(host.runCaption, u"Host &Game"_s);
    const ModeView join = MainController::StartGame(false, in);
    EXPECT_EQ(stateOf(join.enabling, u"txtPort"_s), std::optional<bool>(false));
    EXPECT_EQ(stateOf(join.enabling, u"cboHostName"_s), std::optional<bool>(true));
    EXPECT_EQ(join.runCaption, u"Join &Game"_s);
    for (const ModeView *view : { &host, &join }) {
        for (const QString &control :
            { u"tabGameType"_s, u"chkPassword"_s, u"txtPassword"_s, u"cmdClearHost"_s })
            EXPECT_EQ(stateOf(view->enabling, control), std::nullopt) << control.toStdString();
        EXPECT_FALSE(view->firstTab);
    }
}

// One row gives the bar that moved and the mode it moved in, with the whole change expected for
// its text box.
struct SpinCase {
    const char *name;
    SpinBar bar;
    bool host;
    bool multiplayer;
    SpinChange expected;
};

void PrintTo(const SpinCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpinBars : public ::testing::TestWithParam<SpinCase> { };

TEST_P(SpinBars, TheBoxFollowsTheBar)
{
    const SpinCase &c = GetParam();
    // The rows share the bar value 17, so the text is "17" in each of them, even where the mode
    // does not allow the change. The rows differ in what happens to the focus, the box and the
    // bar.
    EXPECT_EQ(MainController::SpinBarChanged(c.bar, 17, c.host, c.multiplayer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bars, SpinBars,
    ::testing::Values(SpinCase { "MaxPlayersWhileHosting", SpinBar::MaxPlayers, true, true,
                          { u"17"_s, true, false, false } },
        SpinCase { "FragLimitWhileHosting", SpinBar::Frag, true, true, { u"17"_s, true, true, false } },
        SpinCase { "TimeLimitWhileJoining", SpinBar::Time, false, true, { u"17"_s, false, false, true } },
        SpinCase {
            "MaxPlayersInSinglePlayer", SpinBar::MaxPlayers, true, false, { u"17"_s, false, false, true } }),
    [](const ::testing::TestParamInfo<SpinCase> &info) { return std::string(info.param.name); });

class GameSearch : public ::testing::Test {
protected:
    // The members are built before this body runs, so the environment guard is already in place
    // when the setting is written.
    GameSearch()
    {
        // Not a first start, which would say first what the browser asks.
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s);
    }
    // Without "base" the folder exists but does not pass as a game folder, which is how the tests
    // force the search to go on or to ask.
    QString makeDir(const QString &name, bool withBase)
    {
        const QString dir = games.path() + u'/' + name;
        QDir().mkpath(withBase ? dir + u"/base"_s : dir);
        return dir;
    }
    // Links in the path are resolved, since the temporary folder may be reached through one. The
    // stored value below is compared as it was written, without resolving.
    static QString current() { return QFileInfo(QDir::currentPath()).canonicalFilePath(); }
    static QString stored() { return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s); }

    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir games;
    testsupport::FakeDialogs dialogs;
};

TEST_F(GameSearch, AMissingPathSwitchThenTheBrowserFindsTheGameAndStoresIt)
{
    const QString game = makeDir(u"Picked"_s, true);
    // The search starts in a folder without "base", so the current directory cannot satisfy it.
    QDir::setCurrent(makeDir(u"Elsewhere"_s, false));
    const RunContext run = RunContext::FromCommandLine(u"/path:"_s + games.path() + u"/Gone"_s);
    // The picked folder is stored, and the next round (which warns of the switch again) goes there.
    dialogs.answer(Answer::OK).folder(game).answer(Answer::OK);

    // The second argument is asked whether the program should quit. Returning false lets the
    // search run to its end.
    EXPECT_TRUE(MainController::FindGame(run, [] { return false; }));
    // Two rounds make three dialogs: the warning about the switch, the folder browser, and the
    // same warning again before the stored folder is used. The answers above are queued in that
    // order.
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Directory Does Not Exist"_s);
    EXPECT_EQ(dialogs.calls()[1].text, u"Select SiN Directory"_s);
    EXPECT_EQ(dialogs.calls()[2].title, u"SiN Directory Does Not Exist"_s);
    EXPECT_EQ(current(), QFileInfo(game).canonicalFilePath());
    EXPECT_EQ(stored(), game);
}

TEST_F(GameSearch, CancelOrNoFolderPickedGivesUp)
{
    QDir::setCurrent(makeDir(u"Elsewhere"_s, false));
    // The stored folder does not exist and no switch is given, so the search comes to the browser.
    // The empty name queued below stands for a browser closed without a choice.
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s, games.path() + u"/Gone"_s);
    dialogs.folder(QString());
    EXPECT_FALSE(MainController::FindGame(RunContext(), [] { return false; }));

    // This folder exists but has no "base", which leads to a different warning than a path that is
    // missing altogether. Cancelling it must end the search.
    const RunContext run = RunContext::FromCommandLine(u"/path:"_s + makeDir(u"NoBase"_s, false));
    dialogs.answer(Answer::Cancel);
    EXPECT_FALSE(MainController::FindGame(run, [] { return false; }));
    // The fake still holds the calls from the first half of the test, so the newest one is read
    // from the end.
    EXPECT_EQ(dialogs.calls().last().title, u"SiN Not In Specifided Directory"_s);
}

// The result is true although no game folder was found, so a caller must not take true as proof of
// one. False is the answer for a user who gave up.
TEST_F(GameSearch, AQuitRequestStopsTheSearchBeforeItAsks)
{
    // This folder has no "base", so a search that went on would have to ask. The empty call list
    // shows that the quit request was honoured first.
    QDir::setCurrent(makeDir(u"Elsewhere"_s, false));
    EXPECT_TRUE(MainController::FindGame(RunContext(), [] { return true; }));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace
