// The stored settings on an empty store in a temporary home: a state in which
// every row differs from its default, and the defaults themselves.
#pragma once

#include "launcher/commands/CustomCommands.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/settings/RegistrySettings.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/RunContext.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <gtest/gtest.h>

namespace settingstest {

using namespace Qt::StringLiterals;

// Gives settings tests a common ground: a fixture that keeps its store under a temporary
// environment, helpers to seed and read single rows, and wrappers around SaveStuff and LoadStuff.
// A round-trip test fills a state with applyKnownState, saves it, loads it and hands the result to
// expectKnownState. A load without stored rows is checked with expectStoreDefaults instead. This
// application name selects the store that seed, stored and iniPath work on, so it must match the
// one the launcher's own load and save use.
inline const QString kApp = u"Tarvex"_s;

class RegistrySettingsTest : public ::testing::Test {
protected:
    RegistrySettingsTest()
    {
        // No session bus: secrets go to the fallback file inside the temporary home.
        env.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // D-Bus can start a session bus through the X display when no address is set, so this
        // variable goes as well.
        env.set("DISPLAY", std::nullopt);
        platform::SecretStore::setTimeoutMs(1000);
    }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked as failed but
    // runs on.
    static void seed(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(platform::SettingsStore::set(kApp, section, key, value));
    }
    static QString stored(const QString &section, const QString &key)
    {
        // The marker tells a row that isn't there from one stored with an empty value.
        return platform::SettingsStore::get(kApp, section, key, u"<missing>"_s);
    }
    static QString iniPath() { return platform::SettingsStore::filePath(kApp); }

    // A save of this state, as the shutdown of this run makes it.
    void save(const MainState &state, const Options &options = Options(),
        const CustomCommands &commands = CustomCommands()) const
    {
        // The parameters options and commands hide the members of the same names. A plain
        // save(state) therefore stores default options and no custom commands, not what load() put
        // into the members; pass those explicitly to save them. The null pointer means that no mod
        // control takes part.
        SaveStuff(run, state, options, nullptr, &commands);
    }
    // A load into a fresh state, options and custom commands, as a start-up makes it.
    bool load() { return LoadStuff(run.log(), state, options, nullptr, &commands); }

    // A state in which every row differs from its default.
    static void applyKnownState(MainState &s, Options &o, CustomCommands &c)
    {
        o.AlwaysSave = -1;
        o.CheckAllErrors = 0;
        o.AlwaysIncCommand = u"bind q \"quit\""_s;
        o.AlwaysExecCFG = u"server.cfg"_s;
        o.CDLetter = u"E:"_s;
        o.CheckForMaps = -1;
        o.AutoJoin = 0;
        o.DelAllMapFiles = 0;
        o.AddIDMaps = 0;
        o.AutoCreateAutoexec = false;
        o.MapScriptEditor = u"kate"_s;
        // Zeros and ones are mixed so that download rows stored under each other's keys can be
        // noticed. The three flood values below are all different for the same reason.
        o.allow_download = 0;
        o.allow_download_players = 1;
        o.allow_download_models = 0;
        o.allow_download_sounds = 0;
        o.allow_download_maps = 1;
        o.flood_msgs = 5;
        o.flood_persecond = 2;
        o.flood_waitdelay = 3;
        o.filterban = 0;
        o.OldcboHostName = u"old host"_s;

        s.mapName = u"ctf/castle"_s;
        s.maxClients = u"16"_s;
        s.fragLimit = u"25"_s;
        s.timeLimit = u"30"_s;
        s.modName = u"redemption"_s;
        s.multiplayer = false;
        s.closeOnRun = false;
        s.dedicated = true;
        s.host = false;
        s.usePassword = true;
        s.password = u"pa55word"_s;
        s.usePort = true;
        s.port = u"27910"_s;
        // The addends tick boxes 2, 6 and 14, but 2048 works the other way round: it leaves box 11
        // unticked. Boxes 0, 1 and 3 come out ticked although no addend stands for them, because
        // they too add to the value only when unticked.
        SetDMFlags(s.flags, 4 + 64 + 2048 + 32768);
        s.flags.extraTicked = true;
        s.flags.extraText = u"16384"_s;

        s.hostHistory = { u"alpha"_s, u"beta.example.net:27910"_s, u"10.0.0.1"_s };
        // The current host is deliberately not one of the history entries, so the two have to be
        // stored separately to come back.
        s.hostName = u"gamma"_s;
        s.commandHistory = { u"+set deathmatch 1"_s, u"+exec my.cfg"_s };
        // The comma and the quotes sit inside one text, which must come back whole and not be
        // split at them.
        s.extraParams = u"+set cheats 1, +set x \"y z\""_s;

        // The options go along because the number of commands, CustomCommandCount, lives there,
        // while the captions and their visibility are in CustomCommands.
        c.setCommands(o, { u"+set timelimit 5"_s, u"+exec bots.cfg"_s });
    }

    static void expectKnownState(MainState &s, const Options &o, const CustomCommands &c)
    {
        EXPECT_EQ(o.AlwaysSave, -1);
        EXPECT_EQ(o.CheckAllErrors, 0);
        EXPECT_EQ(o.AlwaysIncCommand, u"bind q \"quit\""_s);
        EXPECT_EQ(o.AlwaysExecCFG, u"server.cfg"_s);
        EXPECT_EQ(o.CDLetter, u"E:"_s);
        EXPECT_EQ(o.CheckForMaps, -1);
        EXPECT_EQ(o.AutoJoin, 0);
        EXPECT_EQ(o.DelAllMapFiles, 0);
        EXPECT_EQ(o.AddIDMaps, 0);
        EXPECT_FALSE(o.AutoCreateAutoexec);
        EXPECT_EQ(o.MapScriptEditor, u"kate"_s);
        EXPECT_EQ(o.allow_download, 0);
        EXPECT_EQ(o.allow_download_players, 1);
        EXPECT_EQ(o.allow_download_models, 0);
        EXPECT_EQ(o.allow_download_sounds, 0);
        EXPECT_EQ(o.allow_download_maps, 1);
        EXPECT_EQ(o.flood_msgs, 5);
        EXPECT_EQ(o.flood_persecond, 2);
        EXPECT_EQ(o.flood_waitdelay, 3);
        EXPECT_EQ(o.filterban, 0);
        // applyKnownState doesn't set this one. The 0 comes from saving and loading, whereas an
        // empty store gives 1.
        EXPECT_EQ(o.FirstRun, 0);
        EXPECT_EQ(o.OldcboHostName, u"old host"_s);

        EXPECT_EQ(s.mapName, u"ctf/castle"_s);
        EXPECT_EQ(s.maxClients, u"16"_s);
        EXPECT_EQ(s.fragLimit, u"25"_s);
        EXPECT_EQ(s.timeLimit, u"30"_s);
        EXPECT_EQ(s.modName, u"redemption"_s);
        EXPECT_FALSE(s.multiplayer);
        EXPECT_FALSE(s.closeOnRun);
        EXPECT_TRUE(s.dedicated);
        EXPECT_FALSE(s.host);
        EXPECT_TRUE(s.usePassword);
        EXPECT_EQ(s.password, u"pa55word"_s);
        EXPECT_TRUE(s.usePort);
        EXPECT_EQ(s.port, u"27910"_s);
        // Box 11 is ticked by default and missing from this list, since the 2048 in the known
        // value unticks it.
        for (int i = 0; i < kDMFlagCount; ++i) {
            const bool expected = i == 0 || i == 1 || i == 2 || i == 3 || i == 6 || i == 14;
            EXPECT_EQ(s.flags.ticked[static_cast<size_t>(i)], expected) << "flag " << i;
        }
        EXPECT_TRUE(s.flags.extraTicked);
        EXPECT_EQ(s.flags.extraText, u"16384"_s);
        // The ticked extra flag adds its text as a number: 34884 from the boxes plus 16384 gives
        // 51268.
        EXPECT_EQ(DMFlags(s, nullptr), 4 + 64 + 2048 + 32768 + 16384);

        EXPECT_EQ(s.hostHistory, QStringList({ u"alpha"_s, u"beta.example.net:27910"_s, u"10.0.0.1"_s }));
        EXPECT_EQ(s.hostName, u"gamma"_s);
        EXPECT_EQ(s.commandHistory, QStringList({ u"+set deathmatch 1"_s, u"+exec my.cfg"_s }));
        EXPECT_EQ(s.extraParams, u"+set cheats 1, +set x \"y z\""_s);

        EXPECT_EQ(o.CustomCommandCount, 2);
        EXPECT_EQ(c.caption[0], u"+set timelimit 5"_s);
        EXPECT_TRUE(c.shown[0]);
        EXPECT_EQ(c.caption[1], u"+exec bots.cfg"_s);
        EXPECT_TRUE(c.shown[1]);
        // With two commands stored, the first slot after them must stay hidden.
        EXPECT_FALSE(c.shown[2]);
    }

    // What a load into an empty store leaves, apart from the rows whose current
    // value stays (the boxes' own defaults).
    static void expectStoreDefaults(const MainState &s, const Options &o, const CustomCommands &c)
    {
        EXPECT_EQ(s.mapName, QString());
        EXPECT_EQ(s.modName, QString());
        EXPECT_EQ(s.hostName, QString());
        EXPECT_TRUE(s.hostHistory.isEmpty());
        EXPECT_TRUE(s.commandHistory.isEmpty());
        EXPECT_EQ(s.extraParams, QString());
        EXPECT_EQ(s.maxClients, u"8"_s);
        EXPECT_EQ(s.fragLimit, u"0"_s);
        EXPECT_EQ(s.timeLimit, u"0"_s);
        EXPECT_EQ(s.port, u"22450"_s);
        EXPECT_FALSE(s.usePort);
        EXPECT_FALSE(s.usePassword);
        EXPECT_EQ(s.password, QString());
        EXPECT_TRUE(s.multiplayer);
        EXPECT_TRUE(s.closeOnRun);
        EXPECT_FALSE(s.dedicated);
        EXPECT_TRUE(s.host);
        // These four boxes are the inverted ones, so having just them ticked corresponds to a
        // deathmatch value of 0.
        for (int i = 0; i < kDMFlagCount; ++i) {
            const bool expected = i == 0 || i == 1 || i == 3 || i == 11;
            EXPECT_EQ(s.flags.ticked[static_cast<size_t>(i)], expected) << "flag " << i;
        }
        EXPECT_FALSE(s.flags.extraTicked);
        EXPECT_EQ(s.flags.extraText, u"0"_s);
        EXPECT_EQ(o.MapScriptEditor, kDefaultMapScriptEditor);
        EXPECT_EQ(o.FirstRun, 1); // the welcome window comes
        // Yes is -1 in this group of options and no is 0, unlike FirstRun above, which uses 1. A
        // comparison with 1 would miss a set option.
        EXPECT_EQ(o.AlwaysSave, -1);
        EXPECT_EQ(o.CheckAllErrors, -1);
        EXPECT_EQ(o.CheckForMaps, 0);
        EXPECT_EQ(o.AutoJoin, -1);
        EXPECT_EQ(o.DelAllMapFiles, -1);
        EXPECT_EQ(o.AddIDMaps, -1);
        EXPECT_TRUE(o.AutoCreateAutoexec);
        EXPECT_EQ(o.CDLetter, u"D:"_s);
        EXPECT_EQ(o.flood_msgs, 10);
        EXPECT_EQ(o.filterban, 1);
        EXPECT_EQ(o.CustomCommandCount, 0);
        // Every slot is checked, not only the first, as a leftover caption could sit in any of
        // them.
        for (int i = 0; i < kMaxCustomCommands; ++i)
            EXPECT_FALSE(c.shown[static_cast<size_t>(i)]) << "custom command " << i;
    }

    // Declared first, so the environment is set up before the other members and outlives them.
    testsupport::TempEnv env;
    testsupport::FakeDialogs dialogs;
    // The run's switches, which a save heeds.
    RunContext run;
    // load() writes into these three members. A second load in the same test meets the values of
    // the first, which matters for rows that keep their current value when nothing is stored.
    MainState state;
    Options options;
    CustomCommands commands;
};

} // namespace settingstest
