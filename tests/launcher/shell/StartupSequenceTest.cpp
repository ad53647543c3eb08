// The start-up's order without a window: the steps each kind of start takes,
// where an end stops it, and what a step that fails says.
#include "launcher/shell/MainController.h"
#include "platform/SettingsStore.h"
#include "shared/RunContext.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Records each step; the step named in endsAt ends the program, the one in throwsAt fails.
class RecordingWindow : public StartupWindow {
public:
    // Names of the calls in the order they came. The tests compare the whole list, so an extra,
    // missing or swapped call fails them.
    QStringList steps;
    QString endsAt;
    QString throwsAt;
    // Set by endProgram() or by the step named in endsAt. Load learns of it only by asking
    // ended(), so where the list stops shows where Load asked.
    bool ended_ = false;

    bool ended() const override { return ended_; }
    // Goes round step(), so endsAt and throwsAt have no effect here, and the end that follows a
    // failed step cannot fail in turn.
    void endProgram() override
    {
        steps << u"endProgram"_s;
        ended_ = true;
    }
    // The flag becomes part of the name, so a script has to say "hidden" or "shown", not the
    // method's name.
    void setInterfaceHidden(bool hidden) override { step(hidden ? u"hidden"_s : u"shown"_s); }
    void setBusy(bool busy) override { step(busy ? u"busy"_s : u"notBusy"_s); }
    void preLoadSwitches() override { step(u"preLoadSwitches"_s); }
    void coverWhileLoading() override { step(u"coverWhileLoading"_s); }
    // The file name is recorded too, which lets the expected list check which config is opened.
    void showEditConfig(const QString &configName) override { step(u"showEditConfig "_s + configName); }
    void attachModControl() override { step(u"attachModControl"_s); }
    void loadSettings() override { step(u"loadSettings"_s); }
    void loadAddressBook() override { step(u"loadAddressBook"_s); }
    void fillLists(ModFolderScan &) override { step(u"fillLists"_s); }
    void processSwitches() override { step(u"processSwitches"_s); }
    void cleanUpAfterLoad() override { step(u"cleanUpAfterLoad"_s); }
    void uncover() override { step(u"uncover"_s); }
    void firstStart() override { step(u"firstStart"_s); }
    void showWindow() override { step(u"showWindow"_s); }
    void releaseMapToolTip() override { step(u"releaseMapToolTip"_s); }

private:
    // The name is recorded before the script acts, so a step that ends or fails is still in the
    // list. The throw is tested first: a name given in both endsAt and throwsAt throws and leaves
    // ended_ false.
    void step(const QString &name)
    {
        steps << name;
        if (name == throwsAt) throw std::runtime_error("step failed");
        if (name == endsAt) ended_ = true;
    }
};

// One start: its command line, the script for the window and the exact steps expected. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct StartCase {
    const char *name;
    QString commandLine;
    QString endsAt;
    QString throwsAt;
    QStringList steps;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

// The complete start with a window, 15 steps. Shorter starts are cut from it with mid(0, n), where
// n is the index of the last step plus one: loadSettings has index 5, so mid(0, 6) ends with it. A
// step added here shifts the counts behind it.
const QStringList kWindowedStart = { u"shown"_s, u"preLoadSwitches"_s, u"coverWhileLoading"_s,
    u"showEditConfig AUTOEXEC.CFG"_s, u"attachModControl"_s, u"loadSettings"_s, u"loadAddressBook"_s,
    u"fillLists"_s, u"processSwitches"_s, u"cleanUpAfterLoad"_s, u"uncover"_s, u"firstStart"_s,
    u"showWindow"_s, u"notBusy"_s, u"releaseMapToolTip"_s };

class StartupSequence : public ::testing::TestWithParam<StartCase> {
protected:
    // The members are built before this body runs, so env and cwd are in place when the store and
    // the current folder change. The current folder is how a start finds this game without asking.
    StartupSequence()
    {
        QDir(game.path()).mkpath(u"base"_s);
        QFile config(game.path() + u"/base/autoexec.cfg"_s);
        if (config.open(QIODevice::WriteOnly)) config.write("bind x quit\r\n");
        QDir::setCurrent(game.path());
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s);
    }

    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir game;
    testsupport::FakeDialogs dialogs;
};

// The script must be set before Load, which calls the steps before it returns. A start that goes
// as planned, or is ended by a step, shows no dialog.
TEST_P(StartupSequence, TakesItsStepsInOrder)
{
    const StartCase &c = GetParam();
    RecordingWindow window;
    window.endsAt = c.endsAt;
    window.throwsAt = c.throwsAt;
    MainController::Load(window, RunContext::FromCommandLine(c.commandLine));
    EXPECT_EQ(window.steps, c.steps);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// A step that ends the program stops the list right there: Load adds neither "notBusy" nor
// "endProgram". With "/clean" that leaves two steps, as preLoadSwitches has index 1. "/go:now"
// runs to the last step and only then has Load call endProgram itself.
INSTANTIATE_TEST_SUITE_P(Starts, StartupSequence,
    ::testing::Values(StartCase { "Windowed", QString(), QString(), QString(), kWindowedStart },
        // "/go:now" never fills the lists nor shows the window, and ends after its launch.
        StartCase { "HiddenEndsAfterItsSwitches", u"/go:now"_s, QString(), QString(),
            { u"shown"_s, u"preLoadSwitches"_s, u"hidden"_s, u"coverWhileLoading"_s, u"attachModControl"_s,
                u"loadSettings"_s, u"loadAddressBook"_s, u"processSwitches"_s, u"cleanUpAfterLoad"_s,
                u"uncover"_s, u"notBusy"_s, u"releaseMapToolTip"_s, u"endProgram"_s } },
        StartCase { "CleanEndsBeforeTheSearch", u"/clean"_s, u"preLoadSwitches"_s, QString(),
            { u"shown"_s, u"preLoadSwitches"_s } },
        StartCase { "ASettingsLoadThatEndsStopsBeforeTheBook", QString(), u"loadSettings"_s, QString(),
            kWindowedStart.mid(0, 6) },
        StartCase { "SwitchesThatEndStopTheStart", QString(), u"processSwitches"_s, QString(),
            kWindowedStart.mid(0, 9) },
        StartCase { "AQuitDuringTheWelcomeKeepsTheWindowHidden", QString(), u"firstStart"_s, QString(),
            kWindowedStart.mid(0, 12) }),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

// GetParam() must not be called in a TEST_F on this fixture, since no parameter is set. Load
// catches the exception, takes back the busy state, and then ends the program. The exception's own
// text, "step failed", does not reach the dialog.
TEST_F(StartupSequence, AStepThatFailsSaysSoAndEnds)
{
    RecordingWindow window;
    window.throwsAt = u"loadSettings"_s;
    dialogs.answer(platform::Answer::OK);
    MainController::Load(window, RunContext());

    EXPECT_EQ(window.steps, kWindowedStart.mid(0, 6) + (QStringList { u"notBusy"_s, u"endProgram"_s }));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error Starting Tarvex\r\nUnable to determin the cause of this problem\r\n"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Error Starting Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
}

// The current folder no longer leads to the game, the stored folder does not exist, and the folder
// dialog is answered with no folder. The search comes after coverWhileLoading, so three steps
// precede the end.
TEST_F(StartupSequence, NoGameFolderEndsBeforeAnythingIsLoaded)
{
    QDir::setCurrent(QDir::tempPath());
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"SiN Dir"_s, game.path() + u"/gone"_s);
    dialogs.folder(QString());
    RecordingWindow window;
    MainController::Load(window, RunContext());

    EXPECT_EQ(window.steps, kWindowedStart.mid(0, 3) + QStringList { u"endProgram"_s });
    // The folder dialog is the only one: giving no folder brings no error message after it.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, testsupport::FakeDialogs::Kind::PickFolder);
}

} // namespace
