// The hosted mod control's part in the stored settings, the deathmatch value and profiles.
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "launcher/settings/ProfileFile.h"
#include "launcher/settings/RegistrySettings.h"
#include "modcontract/ModControl.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A mod control that counts the calls.
class CountingControl : public QObject, public ModControl {
    Q_OBJECT
    Q_INTERFACES(ModControl)
public:
    using QObject::QObject;

    // Static, because the host creates the instance and the tests hold no pointer to it. The
    // values outlive a test, so the fixture's constructor has to reset them each time.
    inline static int loads = 0;
    inline static int saves = 0;
    inline static QString modDir = u"redemption"_s;
    inline static double flags = 0;

    void LoadData() override { ++loads; }
    void SaveData() override { ++saves; }
    void Clear() override { }
    QString ServerCFGFileAfterMap() override { return {}; }
    QString ServerCFGFileBeforeMap() override { return {}; }
    void AddItem(const QString &, std::optional<int>) override { }
    void Server(bool) override { }
    void StartGame() override { }
    QString MODDir() const override { return modDir; }
    // This writes the shared static value, so a change made through the host is visible to the
    // test and would last until the next fixture resets it.
    void setMODDir(const QString &dir) override { modDir = dir; }
    QString ComLineBeforeMap() override { return {}; }
    QString ComLineAfterMap() override { return {}; }
    double DMFlags() override { return flags; }
};

class RegistryModControlTest : public ::testing::Test {
protected:
    RegistryModControlTest()
    {
        env.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // Without this reset the counts would run on from test to test, and the checks for exactly
        // one call would depend on the order of the tests.
        CountingControl::loads = CountingControl::saves = 0;
        CountingControl::modDir = u"redemption"_s;
        CountingControl::flags = 0;
        // Made as the library's root object would make it, under the control's page.
        const ModControlHost::Creator create
            = [this](QObject *) -> QObject * { return new CountingControl(&page); };
        // EXPECT is used because GoogleTest's ASSERT macros contain a return with a value and
        // don't compile in a constructor. A failed creation is reported, and the test body still
        // runs.
        EXPECT_TRUE(host.CreateFrom(&plugin, create, u"counting"_s));
    }

    testsupport::TempEnv env;
    testsupport::FakeDialogs dialogs;
    QObject page;
    QObject plugin;
    // Must stay below page, whose address it takes. It is also destroyed before page, which owns
    // the control as its child.
    ModControlHost host { &page };
    MainState state;
    Options options;
};

TEST_F(RegistryModControlTest, LoadAndSaveCallTheControlOnce)
{
    EXPECT_TRUE(LoadStuff(DebugLog(), state, options, &host));
    EXPECT_EQ(CountingControl::loads, 1);
    SaveStuff(RunContext(), state, options, &host);
    EXPECT_EQ(CountingControl::saves, 1);
}

TEST_F(RegistryModControlTest, FailedLoadSkipsLoadData)
{
    // The value is a readable number but not an acceptable one, so the load fails on its content
    // and not on its form.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"UserMenu"_s, u"Number"_s, u"500"_s));
    // The answer is queued before the load, which raises its one message while it runs.
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(LoadStuff(DebugLog(), state, options, &host));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(CountingControl::loads, 0);
}

// The control's data was never read: its SaveData would store its defaults over it.
TEST_F(RegistryModControlTest, AFailedLoadSkipsSaveDataUntilALoadGetsThrough)
{
    // Here the row isn't a number at all, which makes the load fail in another section than in the
    // test above.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"CheckAllErrors"_s, u"abc"_s));
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(LoadStuff(DebugLog(), state, options, &host));
    // Only the control is left out of this save. Afterwards the bad row holds -1, which lets the
    // next load get through.
    SaveStuff(RunContext(), state, options, &host);
    EXPECT_EQ(CountingControl::saves, 0);

    // A revert that reads everything has the control load, and so save.
    EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"CheckAllErrors"_s), u"-1"_s);
    EXPECT_TRUE(LoadStuff(DebugLog(), state, options, &host));
    SaveStuff(RunContext(), state, options, &host);
    // One load, not two: the failed attempt never reached the control.
    EXPECT_EQ(CountingControl::loads, 1);
    EXPECT_EQ(CountingControl::saves, 1);
}

TEST_F(RegistryModControlTest, DisabledSaveSkipsSaveData)
{
    // The /noio switch travels in the RunContext, so the save is stopped by the run's own setting
    // and not by an earlier failed load.
    SaveStuff(RunContext::FromCommandLine(u"/noio"_s), state, options, &host);
    EXPECT_EQ(CountingControl::saves, 0);
}

TEST_F(RegistryModControlTest, ServedModAddsItsDeathmatchValue)
{
    // 65536 lies above 32768, the largest value a box contributes in these tests, so the control's
    // part can't be mistaken for a box.
    CountingControl::flags = 65536;
    // The spelling differs from the control's redemption only in case, and the two must still
    // match.
    state.modName = u"ReDemption"_s;
    EXPECT_EQ(MODDMFlags(&host, state.gameDir()), 65536);
    EXPECT_EQ(DMFlags(state, &host), 65536);
    state.modName = u"ctf"_s;
    EXPECT_EQ(MODDMFlags(&host, state.gameDir()), 0);
    EXPECT_EQ(DMFlags(state, &host), 0);
    // An empty mod name stands for the base folder, so a control that serves base adds its value
    // here.
    state.modName.clear();
    CountingControl::modDir = u"base"_s;
    EXPECT_EQ(DMFlags(state, &host), 65536);
}

// The number in a profile holds the control's part for the profile's mod; the
// boxes must come back without it.
TEST_F(RegistryModControlTest, AProfileOfAServedModGivesTheBoxesBackWithoutTheControlsPart)
{
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd { game.path() };
    ASSERT_TRUE(QDir(game.path()).mkpath(u"redemption"_s));
    CountingControl::flags = 65536;
    testsupport::FakeShell shell;
    shell.current.modName = u"redemption"_s;
    shell.current.flags.ticked[2] = true;
    shell.current.flags.ticked[14] = true;
    const MainState saved = shell.current;
    const double flags = DMFlags(shell.current, &host);
    // Box 2 gives 4, box 14 gives 32768 and the control gives 65536, 98308 in all. The boxes
    // ticked by default add nothing.
    ASSERT_EQ(flags, 4 + 32768 + 65536);
    const QString file = game.path() + u"/mod.tvp"_s;
    ASSERT_TRUE(PutSettingsInFile(shell.current, options, &host, file));

    // The boxes go back to their defaults, so that a correct result can only come from the file.
    shell.current.flags = DMFlagState();
    MainState loaded = shell.state();
    EXPECT_TRUE(GetSettingsFromFile(loaded, options, &host, shell, file));
    // Of the stored 98308 the boxes may receive only 32772. DMFlags adds the control's 65536
    // again, so the total in the next check is right only if that part was taken out once.
    EXPECT_EQ(loaded.flags, saved.flags);
    EXPECT_EQ(DMFlags(loaded, &host), flags);
    // No dialog call at all: the profile was saved and read back without a question or a message.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace

#include "RegistrySettingsModControlTest.moc"
