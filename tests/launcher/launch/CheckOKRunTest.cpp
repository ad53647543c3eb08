// The pre-launch checks as a table of window states, answers and what the user is asked.
#include "launcher/core/Options.h"
#include "launcher/launch/PreLaunchChecks.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// One expected dialog. The table test compares all four fields exactly, down to the line breaks in
// the text.
struct Asked {
    QString title;
    QString text;
    Icon icon;
    Buttons buttons;
};

// These constants stand above kChecks because its rows copy them, and objects in one source file
// are initialised in the order they are written.
const Asked kClearMap { u"Clear Map Name?"_s,
    u"You have chosen to play a demo.\r\nBut you have also chosen a map.\r\n"
    u"SiN will start on the map and not play the demo.\r\nDo you want to clear the map name?"_s,
    Icon::Question, Buttons::YesNoCancel };
const Asked kJoinDemo { u"Join Game And Playdemo, Continue?"_s,
    u"You have selected to join a game, but\r\nyou are also attempting to play a demo.Continue running SiN?"_s,
    Icon::Question, Buttons::YesNo };
const Asked kNoMap { u"No Map, Continue?"_s, u"No map selected!\r\nAre you sure you want to continue?"_s,
    Icon::Question, Buttons::YesNo };
const Asked kNoPassword { u"No Password!"_s, u"You must enter a password or disable the password option"_s,
    Icon::Information, Buttons::OK };
// The message shows one asterisk per character in place of the password, so a length is enough to
// build it: "a b" gives "***".
Asked badPassword(int length)
{
    return { u"Not A Valid Password!"_s, QString(length, QLatin1Char('*')) + u" is not a valid password!"_s,
        Icon::Information, Buttons::OK };
}

// One row of the table. The fields from mapCleared on have defaults, so most rows end at result.
// The rows are positional: a closing "false, false, true" means stopped, map kept, password box
// focused.
struct CheckCase {
    const char *name;
    // Edits a snapshot that already comes from singlePlayer(), so a row sets only what differs
    // from it.
    std::function<void(LaunchSnapshot &)> state;
    // Handed to the dialogs in this order, one for each expected question.
    std::vector<Answer> answers;
    std::vector<Asked> asked;
    bool result;
    bool mapCleared = false;
    bool focused = false;
    int consoleLogOpened = 0;
    // When false, the console-log action behaves like a cancelled window: it clears ContinueLaunch
    // and returns false.
    bool consoleLogGoesOn = true;
};

// GoogleTest picks this up to print the parameter, so a failure shows the row's name instead of
// the raw bytes of the struct.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

LaunchSnapshot singlePlayer()
{
    LaunchSnapshot s;
    s.multiplayer = false;
    return s;
}

class CheckOKRunTableTest : public ::testing::TestWithParam<CheckCase> {
protected:
    // Builds a game folder with an empty qconsole.log in base and none in ctf, then creates the
    // guard for it. The leftover-log rows rely on that difference between the two folders.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(game.path()).mkpath(u"base"_s));
        ASSERT_TRUE(QDir(game.path()).mkpath(u"ctf"_s));
        QFile log(game.path() + u"/base/qconsole.log"_s);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        cd = std::make_unique<testsupport::CurrentDirGuard>(game.path());
    }
    testsupport::TempEnv env;
    Options options;
    QTemporaryDir game;
    // Declared after game on purpose: members are destroyed in reverse order, so the guard goes
    // before QTemporaryDir deletes the folder.
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
};

TEST_P(CheckOKRunTableTest, AsksAndAnswers)
{
    const CheckCase &c = GetParam();
    LaunchSnapshot s = singlePlayer();
    c.state(s);
    // Taken before the checks run, because they may empty mapText in the snapshot they are given.
    const QString mapBefore = s.mapText;

    FakeDialogs dialogs;
    for (Answer a : c.answers)
        dialogs.answer(a);
    bool cleared = false;
    bool focused = false;
    int opened = 0;
    PreLaunchActions actions;
    actions.clearMap = [&] { cleared = true; };
    actions.focusPassword = [&] { focused = true; };
    // The folder has to be in options.ConsoleLogDir by the time this runs, not only in the
    // argument. The return value decides whether the checks go on.
    actions.consoleLog = [&](const QString &dir) {
        ++opened;
        EXPECT_EQ(dir, u"base"_s);
        EXPECT_EQ(options.ConsoleLogDir, u"base"_s);
        if (!c.consoleLogGoesOn) options.ContinueLaunch = false;
        return options.ContinueLaunch;
    };

    EXPECT_EQ(RunPreLaunchChecks(s, options, actions, DebugLog()), c.result);

    // An assertion that ends the test, as the loop below indexes both lists by the same counter.
    // It also catches a question too many or too few.
    ASSERT_EQ(dialogs.calls().size(), c.asked.size());
    for (size_t i = 0; i < c.asked.size(); ++i) {
        const auto &call = dialogs.calls()[qsizetype(i)];
        EXPECT_EQ(call.title, c.asked[i].title) << i;
        EXPECT_EQ(call.text, c.asked[i].text) << i;
        EXPECT_EQ(call.icon, c.asked[i].icon) << i;
        EXPECT_EQ(call.buttons, c.asked[i].buttons) << i;
    }
    EXPECT_EQ(cleared, c.mapCleared);
    // Clearing has to reach the snapshot as well as the window's action. A map that was empty from
    // the start counts as empty here without having been cleared, and a map of blanks stays as it
    // was typed.
    EXPECT_EQ(s.mapText.isEmpty(), c.mapCleared || mapBefore.isEmpty());
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(opened, c.consoleLogOpened);
}

const CheckCase kChecks[] = {
    { "NothingToAsk", [](LaunchSnapshot &s) { s.mapText = u"dm1"_s; }, {}, {}, true },
    { "DemoAndMapYesClearsAndGoesOn",
        [](LaunchSnapshot &s) {
            // Written in mixed case to show that the command is found whatever its case. The rows
            // below use lower case.
            s.extraParams = u"+DemoMap x.dm2"_s;
            s.mapText = u"dm1"_s;
        },
        { Answer::Yes }, { kClearMap }, true, true },
    { "DemoAndMapNoKeepsTheMap",
        [](LaunchSnapshot &s) {
            // No keeps the map and still launches. Only Cancel stops here.
            s.extraParams = u"+demomap x.dm2"_s;
            s.mapText = u"dm1"_s;
        },
        { Answer::No }, { kClearMap }, true },
    { "DemoAndMapCancelStops",
        [](LaunchSnapshot &s) {
            s.extraParams = u"+demomap x.dm2"_s;
            s.mapText = u"dm1"_s;
            // The password is ticked but empty, which would bring up a second dialog. Only the map
            // question is expected, so Cancel must end the checks at once.
            s.usePassword = true;
        },
        { Answer::Cancel }, { kClearMap }, false },
    { "ClearedMapThenJoinQuestion",
        [](LaunchSnapshot &s) {
            // Yes removes the map but not the demo, so the join question still follows. Its No
            // stops the launch, and the map stays cleared all the same.
            s.extraParams = u"+demomap x.dm2"_s;
            s.mapText = u"dm1"_s;
            s.join = true;
        },
        { Answer::Yes, Answer::No }, { kClearMap, kJoinDemo }, false, true },
    { "DemoInMapBoxWhileJoiningYes",
        [](LaunchSnapshot &s) {
            // A demo can also be named in the map box, by its .dm2 ending in either case. No map
            // stands beside it, so only the join question is asked.
            s.mapText = u"Duel.DM2"_s;
            s.join = true;
        },
        { Answer::Yes }, { kJoinDemo }, true },
    { "DemoInMapBoxWhileJoiningNo",
        [](LaunchSnapshot &s) {
            s.mapText = u"duel.dm2"_s;
            s.join = true;
            // Same question as in the row above, now with multiplayer set: joining is what
            // matters.
            s.multiplayer = true;
        },
        { Answer::No }, { kJoinDemo }, false },
    { "DemoInMapBoxWhileHostingIsFine",
        [](LaunchSnapshot &s) {
            // Without join the demo name passes, and because the map box is not empty the
            // missing-map question stays away too.
            s.mapText = u"duel.dm2"_s;
            s.multiplayer = true;
        },
        {}, {}, true },
    { "LeftoverLogOpensTheWindow", [](LaunchSnapshot &s) { s.extraParams = u"+set logfile 1"_s; }, {}, {},
        true, false, false, 1 },
    { "LeftoverLogWindowCancelled",
        [](LaunchSnapshot &s) {
            // Upper case and the value 2 count as well as "logfile 1". Hosting without a map would
            // normally ask a question, but none is expected: the cancelled window ends the checks
            // before that one.
            s.extraParams = u"+SET LOGFILE 2"_s;
            s.multiplayer = true;
        },
        {}, {}, false, false, false, 1, false },
    { "LogfileZeroLeavesTheLog", [](LaunchSnapshot &s) { s.extraParams = u"+set logfile 0"_s; }, {}, {},
        true },
    { "NoLogInTheModFolder",
        [](LaunchSnapshot &s) {
            s.extraParams = u"+set logfile 1"_s;
            // Same parameters as the rows that open the window, but ctf holds no qconsole.log, so
            // the action is not called.
            s.modText = u"ctf"_s;
        },
        {}, {}, true },
    { "HostWithoutMapYes", [](LaunchSnapshot &s) { s.multiplayer = true; }, { Answer::Yes }, { kNoMap },
        true },
    { "HostWithBlankMapNo",
        [](LaunchSnapshot &s) {
            s.multiplayer = true;
            // Three blanks count as no map.
            s.mapText = u"   "_s;
        },
        { Answer::No }, { kNoMap }, false },
    { "HostWithoutMapButDemo",
        [](LaunchSnapshot &s) {
            // The demo in the extra parameters stands in for the map, so the host is not asked
            // about a missing one.
            s.multiplayer = true;
            s.extraParams = u"+demomap x.dm2"_s;
        },
        {}, {}, true },
    { "JoinWithoutMapIsFine",
        [](LaunchSnapshot &s) {
            s.multiplayer = true;
            s.join = true;
        },
        {}, {}, true },
    { "EmptyPasswordInSinglePlayer",
        [](LaunchSnapshot &s) {
            s.usePassword = true;
            // An empty password is refused in single player too, but the focus is not moved to a
            // disabled box.
            s.passwordBoxEnabled = false;
        },
        { Answer::OK }, { kNoPassword }, false },
    { "PasswordWithBlank",
        [](LaunchSnapshot &s) {
            s.mapText = u"dm1"_s;
            s.multiplayer = true;
            s.usePassword = true;
            // A blank makes the password invalid. The box is enabled here, so the refusal also
            // moves the focus to it.
            s.password = u"a b"_s;
            s.passwordBoxEnabled = true;
        },
        { Answer::OK }, { badPassword(3) }, false, false, true },
    { "PasswordWithColon",
        [](LaunchSnapshot &s) {
            s.usePassword = true;
            // A colon is refused like a blank, and its five characters give five asterisks.
            s.password = u"ab:cd"_s;
        },
        { Answer::OK }, { badPassword(5) }, false },
    { "GoodPassword",
        [](LaunchSnapshot &s) {
            s.usePassword = true;
            // Digits and an exclamation mark are allowed.
            s.password = u"s3cret!"_s;
        },
        {}, {}, true },
    { "PasswordUntickedIsNotChecked", [](LaunchSnapshot &s) { s.password = u"a b"_s; }, {}, {}, true },
    { "NoMapYesThenEmptyPassword",
        [](LaunchSnapshot &s) {
            // Yes to the missing map does not end the checks: the password comes next, so two
            // dialogs appear in this order.
            s.multiplayer = true;
            s.usePassword = true;
            s.passwordBoxEnabled = true;
        },
        { Answer::Yes, Answer::OK }, { kNoMap, kNoPassword }, false, false, true },
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, CheckOKRunTableTest, ::testing::ValuesIn(kChecks),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once and has no parameter, so GetParam()
// must not be called in it.
TEST_F(CheckOKRunTableTest, LogLinesNeverHoldThePassword)
{
    LaunchSnapshot s = singlePlayer();
    s.multiplayer = true;
    s.extraParams = u"+demomap x.dm2 +set logfile 1"_s;
    s.mapText = u"dm1"_s;
    s.usePassword = true;
    s.password = u"top secret"_s;
    FakeDialogs dialogs;
    // Yes answers the question about demo and map, OK the refused password.
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    PreLaunchActions actions;
    // Only this action is filled in, so the Yes above has to work with clearMap left at its
    // default.
    actions.consoleLog = [](const QString &) { return true; };
    EXPECT_FALSE(RunPreLaunchChecks(s, options, actions, DebugLog::On()));

    QFile log(DebugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole file is compared: a heading, then one line per problem in the order of the checks.
    // Neither the password nor its asterisks may appear.
    EXPECT_EQ(log.readAll(),
        QByteArray("Checking for any posible problems with Tarvex setup before launching SiN...\r\n"
                   "\t! +demomap and map name\r\n"
                   "\t! old qconsole.log file and -condebug in command line\r\n"
                   "\t! not vallid password\r\n"));
}

// The Run command's checks over the window's state: the option and "/nocheck" skip
// every check; what the checks do goes back to the window.
class CheckOKRunWindowTest : public CheckOKRunTableTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp(), so it has to be called for the game folder and
        // the log to exist.
        CheckOKRunTableTest::SetUp();
        // Ticked with no password typed, and with a map set, the window starts with exactly one
        // problem. Tests that look at another check untick it first.
        shell.current.usePassword = true;
        shell.current.mapName = u"dm1"_s;
    }
    testsupport::FakeShell shell;
};

TEST_F(CheckOKRunWindowTest, ChecksRunWithTheOptionOn)
{
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    EXPECT_FALSE(CheckOKRun(shell, options, RunContext()));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"No Password!"_s);
    EXPECT_EQ(shell.focusPasswordCalls, 0) << "single player: the password box takes no input";
}

TEST_F(CheckOKRunWindowTest, YesClearsTheMapBox)
{
    shell.current.usePassword = false;
    shell.current.extraParams = u"+demomap x.dm2"_s;
    FakeDialogs dialogs;
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(CheckOKRun(shell, options, RunContext()));
    EXPECT_EQ(shell.current.mapName, QString());
    EXPECT_EQ(shell.current.extraParams, u"+demomap x.dm2"_s) << "only the map is cleared";
}

TEST_F(CheckOKRunWindowTest, RefusedPasswordTakesTheFocusToItsBox)
{
    // Multiplayer is what makes the difference to the single player case above, where the focus
    // count stays 0.
    shell.current.multiplayer = true;
    shell.current.password = u"a b"_s;
    FakeDialogs dialogs;
    dialogs.answer(Answer::OK);
    EXPECT_FALSE(CheckOKRun(shell, options, RunContext()));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"*** is not a valid password!"_s);
    EXPECT_EQ(shell.focusPasswordCalls, 1);
}

TEST_F(CheckOKRunWindowTest, LeftoverLogIsTheWindowsToHandle)
{
    shell.current.usePassword = false;
    shell.current.extraParams = u"+set logfile 1"_s;
    // Plays the window's part: the log is handled by the shell, so no dialog answer is queued.
    shell.onConsoleLog = [this](const QString &) {
        options.ContinueLaunch = false; // the console-log window's Cancel
        return false;
    };
    FakeDialogs dialogs;
    EXPECT_FALSE(CheckOKRun(shell, options, RunContext()));
    EXPECT_EQ(shell.consoleLogDirs, QStringList { u"base"_s });
    EXPECT_EQ(options.ConsoleLogDir, u"base"_s);
}

TEST_F(CheckOKRunWindowTest, OptionOffOrNocheckSkipsEverything)
{
    FakeDialogs dialogs; // any dialog fails the test
    options.CheckAllErrors = 0;
    EXPECT_TRUE(CheckOKRun(shell, options, RunContext()));
    // Switched on again, so that only the command line can cause the skip. The switch is found
    // behind another one and in mixed case.
    options.CheckAllErrors = -1;
    EXPECT_TRUE(CheckOKRun(shell, options, RunContext::FromCommandLine(u"/use:x /NoCheck"_s)));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace
