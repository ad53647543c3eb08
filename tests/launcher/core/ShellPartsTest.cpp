// The window's parts handed on as one value: every request reaches the object the
// part was made from, however the value was made and passed on.
#include "launcher/core/ShellActions.h"
#include "tests/support/FakeShell.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Wide
    = ShellParts<StateAccess, ProgramLife, WindowPresence, LaunchSteps, StartupSteps, HostLists, MapBoxList>;

// ShellParts bundles several interfaces into one value that passes each request to the object
// behind it. These tests use doubles that record their calls, send requests through the bundle and
// then read the records. This one builds the widest set from a single object and calls its parts
// in turn; the others narrow and copy a set, or build one from separate objects.
TEST(ShellParts, EveryRequestReachesTheObjectItWasMadeFrom)
{
    testsupport::FakeShell window;
    window.maps = { u"dm1"_s, u"dm2"_s };
    window.aliases = { { u"Home"_s, u"10.0.0.1"_s } };
    Wide parts(window);
    MainState s;
    s.mapName = u"dm2"_s;
    parts.applyState(s);
    // Makes the double answer false, to show that return values come back through the bundle as
    // well.
    window.passwordArrives = false;
    EXPECT_FALSE(parts.waitForPassword());
    parts.endProgram();
    parts.setExitCode(3);
    parts.setWindowEnabled(false);
    parts.hideWindow();
    parts.showBusyText(u"busy"_s);
    parts.focusPassword();
    parts.bringForward(WindowPresence::Focus::RunButton);
    parts.runCommand();
    int delay = 5;
    parts.waitToRun(delay);
    EXPECT_TRUE(parts.consoleLog(u"base"_s));
    parts.findGame();
    parts.stateLoaded();
    parts.hostChanged(true);
    parts.updateAddressCombo();
    // Takes out "dm1" at index 0, which leaves only "dm2" for the list check at the end.
    parts.removeMapEntry(0);
    parts.refreshMaps();

    // Read through the bundle after being applied through it: the state lives in the window
    // object, not in the bundle.
    EXPECT_EQ(parts.state().mapName, u"dm2"_s);
    EXPECT_EQ(window.applied, 1);
    EXPECT_EQ(window.passwordWaits, 1);
    EXPECT_TRUE(parts.programEnded());
    EXPECT_EQ(window.endCalls, 1);
    EXPECT_EQ(window.exitCode, 3);
    // The double keeps the arguments in a list, so one comparison checks the value passed and that
    // there was a single call.
    EXPECT_EQ(window.enabledCalls, QList<bool> { false });
    EXPECT_EQ(window.hideCalls, 1);
    EXPECT_EQ(window.busyTexts, QStringList { u"busy"_s });
    EXPECT_EQ(window.focusPasswordCalls, 1);
    EXPECT_EQ(window.broughtForward, QList<WindowPresence::Focus> { WindowPresence::Focus::RunButton });
    EXPECT_EQ(window.runCalls, 1);
    EXPECT_EQ(window.consoleLogDirs, QStringList { u"base"_s });
    EXPECT_EQ(window.findGameCalls, 1);
    EXPECT_EQ(window.stateLoadedCalls, 1);
    // A null pointer from the object comes through unchanged.
    EXPECT_EQ(parts.customCommands(), nullptr);
    EXPECT_EQ(parts.addressAliases().size(), 1);
    EXPECT_EQ(window.hostChanges, QList<bool> { true });
    EXPECT_EQ(window.addressComboUpdates, 1);
    EXPECT_EQ(window.removed, QList<int> { 0 });
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(parts.mapList(), QStringList { u"dm2"_s });
    EXPECT_FALSE(parts.interfaceHidden());
}

// A dialog keeps the parts it was given after the caller's wider set is gone.
TEST(ShellParts, ANarrowerSetOutlivesTheWiderItWasMadeFrom)
{
    testsupport::FakeShell window;
    auto wide = std::make_unique<Wide>(window);
    const ShellParts<StateAccess, LaunchSteps> narrow(*wide);
    // Narrows a second time, from a set that was itself made from the wider one.
    ShellParts<LaunchSteps> narrower = narrow;
    // Destroys the first set. If the narrower ones pointed to it instead of to the window, the
    // next call would go through freed memory.
    wide.reset();
    narrower.runCommand();
    EXPECT_EQ(window.runCalls, 1);
    // Compares the addresses of the same base. The cast is needed because an object with several
    // bases may keep this one at another address than its own.
    EXPECT_EQ(&narrower.part<LaunchSteps>(), static_cast<LaunchSteps *>(&window));
}

TEST(ShellParts, MadePartByPartEachPartAnswersAsItsOwnObject)
{
    testsupport::FakeStateAccess controls;
    controls.current.mapName = u"dm1"_s;
    testsupport::FakeProgramLife program;
    program.hidden = true;
    // The objects are given in the order of the parts in the type.
    ShellParts<StateAccess, ProgramLife> parts(controls, program);
    parts.endProgram();
    EXPECT_EQ(parts.state().mapName, u"dm1"_s);
    EXPECT_TRUE(parts.interfaceHidden());
    EXPECT_EQ(program.endCalls, 1);
    // Ending the program went to the other object and left this one alone.
    EXPECT_EQ(controls.applied, 0);
}

} // namespace
