// The launcher switches applied to a main window after loading, and "/clean".
#include "launcher/shell/CommandLineSwitches.h"

#include "launcher/settings/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "tests/launcher/settings/ui/ProfileTestFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Runs the switches against a real window. Controls, counters and settings carry over from one
// process() call to the next within a test, so a test clears whatever it wants to check again.
class CommandLineSwitchesTest : public ProfileTestFixture {
protected:
    CommandLineSwitchesTest()
    {
        program.hidden = form->interfaceHidden();
        // Takes the map at the moment of the launch. Read after process() returns, it could not
        // show whether "/map:" was applied before or after the run.
        launch.onRun = [this] { mapAtRun = form->state().mapName; };
        // Waiting is passed on to the real window. The delay goes by reference, so what the window
        // changes in it gets back to the caller.
        launch.onWait = [this](int &launchDelay) { form->waitToRun(launchDelay); };
    }

    // The context is replaced first because the shell reads its switches from program. The state
    // is taken afresh on each call, so it includes what a test has just put into the boxes.
    void process(const QString &line)
    {
        program.context = RunContext(line, DebugLog::On());
        MainState state = form->state();
        ProcessCommandLine(state, form->options(), shell, form->modControl());
    }
    // A log that cannot be read gives an empty list, so contains() is false; first() and last()
    // still need at least one line.
    static QStringList log() { return platform::readLines1252(DebugLogPath()).value_or(QStringList()); }

    // A profile that selects map "dm1", mod "ctf", multiplayer join.
    QString makeProfile(const QString &name)
    {
        // The controls are set before the state is taken below, as the profile is written from
        // that state and the window's options.
        combo("cboMapName")->setEditText(u"dm1"_s);
        combo("cboMODName")->setEditText(u"ctf"_s);
        button("optHost(1)")->setChecked(true);
        const QString file = path(name);
        MainState state = form->state();
        // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(PutSettingsInFile(state, form->options(), form->modControl(), file));
        // Puts the controls back to no map, no mod and hosting. What a test later finds in them
        // can then only come from loading the profile or from a switch.
        combo("cboMapName")->setEditText(QString());
        combo("cboMODName")->setEditText(QString());
        button("optHost(0)")->setChecked(true);
        return file;
    }

    // The real window, but the Run command and the end of the program only counted.
    testsupport::FakeProgramLife program;
    // Must stay above shell, which is built from program and launch; members are initialised in
    // the order they are declared.
    testsupport::FakeLaunchSteps launch;
    SwitchesShell shell { *form, program, launch, *form, *form };
    // Refers to the counter inside the fake and is not reset between process() calls, so expected
    // values add up: two launches in one test read 1, then 2.
    int &runs = launch.runCalls;
    int &ends = program.endCalls;
    QString mapAtRun;
};

TEST_F(CommandLineSwitchesTest, UseLoadsAProfileAddingTvpAndLaterSwitchesWin)
{
    const QString file = makeProfile(u"MyProfile.tvp"_s);
    // The command line is lower-cased; the file is found ignoring case.
    process(u"/use:\""_s + file.chopped(4) + u"\" /map:DM5 /hostgame"_s);
    // Only the mod comes from the profile unchanged. Its map "dm1" gives way to "/map:DM5",
    // lower-cased to "dm5", and its joining gives way to "/hostgame".
    EXPECT_EQ(combo("cboMODName")->currentText(), u"ctf"_s);
    EXPECT_EQ(combo("cboMapName")->currentText(), u"dm5"_s);
    EXPECT_TRUE(button("optHost(0)")->isChecked());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    const QStringList lines = log();
    EXPECT_TRUE(lines.contains(u"\t/use: used..."_s));
    EXPECT_TRUE(lines.contains(u"\tloading settings from file..."_s));
    EXPECT_EQ(lines.first(), u"Processing full command line..."_s);
    EXPECT_EQ(lines.last(), u"completed command line..."_s);
    EXPECT_EQ(runs, 0);
    // Without a "/go:" switch no delay is set and the value remains -1.
    EXPECT_EQ(form->options().LaunchDelay, -1);
}

// A missing profile is a question, not a plain error: OK goes on with the remaining switches,
// Cancel ends the program before them. The message names "nothere.tvp" although the switch left
// out the ending.
TEST_F(CommandLineSwitchesTest, UseOfAMissingFileAsksAndCancelEnds)
{
    dialogs.answer(Answer::OK);
    process(u"/use:nothere /mod:ctf"_s);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"The Tarvex settings file specified in the command line\r\n"
        "does not exist (nothere.tvp)."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Settings File Does Not Exist"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::OKCancel);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(combo("cboMODName")->currentText(), u"ctf"_s) << "OK goes on";
    EXPECT_FALSE(log().contains(u"\t#/use: files not found, closing Tarvex"_s)) << "it does not close";

    dialogs.clearCalls();
    dialogs.answer(Answer::Cancel);
    // The first run left "ctf" here. Without clearing it, the check below could not tell a skipped
    // "/mod:" from an applied one.
    combo("cboMODName")->setEditText(QString());
    process(u"/use:nothere.tvp /mod:ctf"_s);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(combo("cboMODName")->currentText(), QString()) << "nothing after the end";
    EXPECT_TRUE(log().contains(u"\t#/use: files not found, closing Tarvex"_s));
}

TEST_F(CommandLineSwitchesTest, ValuesGoIntoTheirBoxes)
{
    // Cleared first, so the tick found at the end shows that "/port:" ticks the box as well as
    // filling in the number.
    button("chkPort")->setChecked(false);
    // The quotes keep "+set cheats 1" together as one value despite its spaces. Values are
    // lower-cased like the rest of the line, so "MyHost" arrives as "myhost".
    process(u"/dmflag:2048 /fraglimit:25 /timelimit:10 /maxclients:12 /hostname:MyHost "
            "/addcom:\"+set cheats 1\" /port:27000"_s);
    EXPECT_EQ(edit("txtFrag")->text(), u"25"_s);
    EXPECT_EQ(edit("txtTime")->text(), u"10"_s);
    EXPECT_EQ(edit("txtMaxPlayers")->text(), u"12"_s);
    EXPECT_EQ(combo("cboHostName")->currentText(), u"myhost"_s);
    EXPECT_EQ(combo("cboAddidCommand")->currentText(), u"+set cheats 1"_s);
    EXPECT_EQ(edit("txtPort")->text(), u"27000"_s);
    EXPECT_TRUE(button("chkPort")->isChecked());
    // Checks all 15 boxes, so the twelve that must be clear count as much as the three that must
    // be ticked.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(flag(i)->isChecked(), i == 0 || i == 1 || i == 3) << "flag " << i;
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// The line, whether the multiplayer box starts ticked, and what must hold afterwards: the box's
// tick, and hosting (true) or joining (false).
struct MultiCase {
    const char *line;
    bool startTicked;
    bool ticked;
    bool host;
};

// The suite below has no name generator, so its tests are numbered and this text tells the cases
// apart in the output.
void PrintTo(const MultiCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.line))
        << (c.startTicked ? "__fromTicked" : "__fromUnticked");
}

// The fixture already derives from ::testing::Test. WithParamInterface adds only the parameter,
// where TestWithParam would bring in a second Test base.
class SwitchMultiplayer : public CommandLineSwitchesTest, public ::testing::WithParamInterface<MultiCase> { };

TEST_P(SwitchMultiplayer, TicksAndSelectsAsTheLastSwitchSays)
{
    button("chkMPOptions")->setChecked(GetParam().startTicked);
    // Every case starts on hosting, so a window found on joining was put there by the switch.
    button("optHost(0)")->setChecked(true);
    process(QString::fromUtf8(GetParam().line));
    EXPECT_EQ(button("chkMPOptions")->isChecked(), GetParam().ticked);
    EXPECT_EQ(button("optHost(0)")->isChecked(), GetParam().host);
    EXPECT_EQ(button("optHost(1)")->isChecked(), !GetParam().host);
    // The window follows, as after a click.
    EXPECT_EQ(button("cmdRun")->text(),
        !GetParam().ticked ? u"Run &SiN"_s : (GetParam().host ? u"Host &Game"_s : u"Join &Game"_s));
}

// "/hostname:", "/joingame" and "/hostgame" tick the box by themselves, but a "/multi:" that says
// no wins. In "/multi:no /joingame" it wins even though it comes first, while "/joingame" still
// selects its button.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchMultiplayer,
    ::testing::Values(MultiCase { "/multi:", false, true, true },
        MultiCase { "/multi:yes", false, true, true }, MultiCase { "/multi:off", true, false, true },
        MultiCase { "/hostname:x /multi:false", false, false, true },
        MultiCase { "/multi:no /joingame", true, false, false },
        MultiCase { "/joingame /hostgame", false, true, true },
        MultiCase { "/hostname:x", false, true, true }, MultiCase { "/joingame", false, true, false }));

TEST_F(CommandLineSwitchesTest, ModMustBeAFolderBesideBase)
{
    process(u"/mod:CTF"_s);
    EXPECT_EQ(combo("cboMODName")->currentText(), u"ctf"_s);

    // ".." and "/tmp" can exist as folders and are still refused: the value has to name a folder
    // next to "base", not a path leading elsewhere.
    for (const QString &bad : { u"nomod"_s, u".."_s, u"/tmp"_s }) {
        dialogs.clearCalls();
        dialogs.answer(Answer::OK);
        combo("cboMODName")->setEditText(QString());
        process(u"/mod:"_s + bad);
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text,
            u"The '"_s + bad
                + u"' mod specified in the command line was not found\r\nin the Quake directory."_s);
        EXPECT_EQ(dialogs.calls()[0].title, u"MOD Not Found"_s);
        EXPECT_EQ(combo("cboMODName")->currentText(), QString());
    }
    // OK after each of the three refusals kept the program open. Only the Cancel that follows ends
    // it, and the "/fraglimit:9" behind it is not applied.
    EXPECT_EQ(ends, 0);
    dialogs.answer(Answer::Cancel);
    process(u"/mod:nomod /fraglimit:9"_s);
    EXPECT_EQ(ends, 1);
    EXPECT_NE(edit("txtFrag")->text(), u"9"_s);
    EXPECT_TRUE(log().contains(u"\t#mod not found, closing Tarvex"_s));
}

// "/go:now" alone leaves the launcher open after the launch; "/end" is what closes it. The run
// count of 2 includes the first call.
TEST_F(CommandLineSwitchesTest, GoNowRunsThenEndWithEnd)
{
    process(u"/go:now /map:dm2"_s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(mapAtRun, u"dm2"_s) << "the launch comes after every other switch";
    EXPECT_EQ(ends, 0);

    process(u"/go:now /end"_s);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log().contains(u"\t/end used, closing Tarvex..."_s));
}

// No calls off the "/end" as well as the launch, so the launcher stays open. Only after Yes does
// "/end" take effect, once the launch has been made.
TEST_F(CommandLineSwitchesTest, GoAskLaunchesOnYesOnly)
{
    dialogs.answer(Answer::No);
    process(u"/go:ask /end"_s);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Launch SiN with these settings now?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Start Now?"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(log().contains(u"\t\tNO - continueing to load Tarvex..."_s));

    dialogs.answer(Answer::Yes);
    process(u"/go:ask /end"_s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log().contains(u"\t\t/end used closing Tarvex..."_s));
}

// A wait that is refused, and whether the program ends once the message has been answered.
struct WaitCase {
    const char *line;
    bool ends;
};

void PrintTo(const WaitCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.line));
}

class SwitchGoWaitRefused : public CommandLineSwitchesTest,
                            public ::testing::WithParamInterface<WaitCase> { };

// The last log line is written only when processing gets to its end, so it must be absent exactly
// when the program was ended.
TEST_P(SwitchGoWaitRefused, ShowsTheFailureAndLaunchesNothing)
{
    dialogs.answer(Answer::OK);
    process(QString::fromUtf8(GetParam().line));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"/go:wait x failed: unable to detremin delay\r\nNote x MUST be at least 1"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"/go:wait x Failed!"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ends, GetParam().ends ? 1 : 0);
    EXPECT_EQ(log().contains(u"\t\t#unable to work out wait time, closing Tarvex"_s), GetParam().ends);
    EXPECT_EQ(log().contains(u"completed command line..."_s), !GetParam().ends);
}

// Zero, a negative number, no number at all and very large ones are refused alike. "/end" counts
// only when it stands before the wait: "/end /go:wait" closes the launcher, "/go:wait -3 /end"
// does not.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchGoWaitRefused,
    ::testing::Values(WaitCase { "/go:wait 0", false }, WaitCase { "/go:wait -3 /end", false },
        WaitCase { "/go:wait /end", false }, WaitCase { "/go:wait 40000", false },
        WaitCase { "/go:wait 1e9", false }, WaitCase { "/end /go:wait", true }));

// An unknown word after "/go:" brings up the usage and nothing more: no launch and no end.
TEST_F(CommandLineSwitchesTest, UnknownGoShowsTheUsage)
{
    dialogs.answer(Answer::OK);
    process(u"/go:later"_s);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"/go: command line option not understood. /go: usage is :\r\n"
        "/go:<now|ask|wait x>\r\nWhere x is the number of seconds to wait"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::None);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::OK);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(CommandLineSwitchesTest, DebugWithGoNowShowsTheLineAndEnds)
{
    // A window started with these switches (this test does not use the counting shell).
    form = std::make_unique<frmMain>(RunContext::FromCommandLine(u"/debug /nocheck /go:now /map:dm3"_s));
    // Single player, so the command line shown below carries nothing but the map.
    button("chkMPOptions")->setChecked(false);
    dialogs.answer(Answer::No);
    // The window itself runs the command and ends the program.
    MainState state = form->state();
    // The window is passed as its own shell. The member shell was built on the window that form
    // has just replaced, so process() must not be used in this test.
    ProcessCommandLine(state, form->options(), *form, form->modControl());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"SiN.exe +map \"dm3\"\r\n\r\nCopy Command Line To Clipboard?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"SiN Command line"_s);
    // The line has no "/end": here "/go:now" itself brings the window's end.
    EXPECT_TRUE(form->Ended());
}

// One value lies in the main entry and one in an entry nested below it, so removing only the top
// level would fail. The upper-case switch shows that case does not matter.
TEST_F(CommandLineSwitchesTest, CleanRemovesTheWholeEntryAndEnds)
{
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Count"_s, u"3"_s));
    // Set by hand because process() runs ProcessCommandLine, while "/clean" is handled by the
    // check before loading.
    program.context = RunContext(u"/CLEAN"_s, DebugLog::On());
    dialogs.answer(Answer::OK);
    PreLoadCommandLine(form->options(), shell);
    EXPECT_FALSE(platform::SettingsStore::contains(u"Tarvex"_s, u"Settings"_s, u"MapName"_s));
    EXPECT_FALSE(platform::SettingsStore::contains(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Count"_s));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Tarvex settings removed."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
    EXPECT_EQ(form->options().AlwaysSave, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log(), QStringList { u"Pre-load command line check..."_s });

    // Without "/clean" nothing happens.
    program.context = RunContext(u"/nothing"_s, DebugLog::On());
    // Stored again, as the first half removed it. The end count below stays at 1, carried over
    // from that half.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    PreLoadCommandLine(form->options(), shell);
    EXPECT_TRUE(platform::SettingsStore::contains(u"Tarvex"_s, u"Settings"_s, u"MapName"_s));
    EXPECT_EQ(ends, 1);
}

TEST(ConventionalSwitches, HelpAndVersionPrintAndExitZero)
{
    // A value the function does not set on success, so the checks can tell a written 0 from a code
    // left alone.
    int code = -1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(HandleConventionalSwitches({ u"Tarvex"_s, u"--version"_s }, &code));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Tarvex 1.2.3\n");
    EXPECT_EQ(code, 0);

    code = -1;
    testing::internal::CaptureStdout();
    // "--help" is found even as the first argument, where the program's name usually stands.
    EXPECT_TRUE(HandleConventionalSwitches({ u"--help"_s }, &code));
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    for (const char *sw : { "/go:wait n", "/use:file", "/clean", "--version" })
        EXPECT_NE(help.find(sw), std::string::npos) << sw;

    code = -1;
    // Switches with a slash, "/help" included, are not taken here: the result is false and the
    // code keeps its -1.
    EXPECT_FALSE(HandleConventionalSwitches({ u"Tarvex"_s, u"/go:now"_s, u"/help"_s }, &code));
    EXPECT_EQ(code, -1);
}
