// The finder's two options in the store: "Settings"/"LanPorts" and
// "Settings"/"Masters" are written only once set, as "Runner" is.
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/settings/RegistrySettings.h"
#include "platform/SettingsStore.h"
#include "shared/RunContext.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Saves and loads the launcher's options through SaveStuff and LoadStuff and looks at the raw
// settings store in between. The test follows one sequence in which each step builds on what the
// last one stored: defaults leave no key, set values are written and read back, and a return to
// the defaults overwrites the existing keys. The fixture supplies a temporary environment and game
// directory.
const QString kApp = u"Tarvex"_s;

class FinderOptions : public ::testing::Test {
protected:
    FinderOptions()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + u"/base"_s);
    }

    QString stored(const QString &key) const
    {
        // Asks contains first, because a key stored with an empty value and a key that was never
        // written must not look the same here.
        return platform::SettingsStore::contains(kApp, u"Settings"_s, key)
            ? platform::SettingsStore::get(kApp, u"Settings"_s, key)
            : u"<missing>"_s;
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // Needs game.path() when it is constructed, so it must stay declared after game.
    testsupport::CurrentDirGuard cwd;
};

TEST_F(FinderOptions, StoredOnlyOnceSetAndReadBack)
{
    MainState state;
    Options options;
    SaveStuff(RunContext(), state, options, nullptr);
    EXPECT_EQ(stored(u"LanPorts"_s), u"<missing>"_s) << "the default is not written";
    EXPECT_EQ(stored(u"Masters"_s), u"<missing>"_s);
    EXPECT_EQ(stored(u"AlwaysSave"_s), u"-1"_s) << "the rest was saved";

    options.LanPorts = u"22460-22469"_s;
    options.Masters = u"127.0.0.1:27950 master.example"_s;
    SaveStuff(RunContext(), state, options, nullptr);
    EXPECT_EQ(stored(u"LanPorts"_s), u"22460-22469"_s);
    EXPECT_EQ(stored(u"Masters"_s), u"127.0.0.1:27950 master.example"_s);

    MainState readState;
    // A fresh object holds only defaults, so the values checked below can only have come from the
    // store.
    Options read;
    ASSERT_TRUE(LoadStuff(DebugLog(), readState, read, nullptr));
    EXPECT_EQ(read.LanPorts, u"22460-22469"_s);
    EXPECT_EQ(read.Masters, u"127.0.0.1:27950 master.example"_s);

    // Once stored, a value set back to the default is stored as such.
    read.LanPorts = u"22450-22459"_s;
    read.Masters.clear();
    SaveStuff(RunContext(), readState, read, nullptr);
    EXPECT_EQ(stored(u"LanPorts"_s), u"22450-22459"_s);
    // An empty string rather than "<missing>": clearing Masters keeps the key and empties its
    // value.
    EXPECT_EQ(stored(u"Masters"_s), QString());
    Options again;
    ASSERT_TRUE(LoadStuff(DebugLog(), readState, again, nullptr));
    EXPECT_EQ(again.LanPorts, u"22450-22459"_s);
    EXPECT_EQ(again.Masters, QString());
}

} // namespace
