// The mod control's list mirrors the mod list after every scan.
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "shared/DebugLog.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/RecordingModControl.h"

#include <QStringListModel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::RecordingModControl;

namespace {

// Scans a folder with two mods and base, and checks the calls the mod control receives through its
// host. The control is created first, since the scans reach it only through the host.
TEST(DoMODComboBox, EachScanClearsThenHandsOverEveryEntryInListOrder)
{
    GameFolder game;
    game.dir(u"zeta/maps"_s);
    game.dir(u"Alpha/maps"_s);
    game.dir(u"base/maps"_s);
    QStringListModel mods;
    ModControlHost host;
    RecordingModControl *made = nullptr;
    QObject plugin;
    // The factory sets made, so creation has to succeed before its calls are read.
    ASSERT_TRUE(host.CreateFrom(
        &plugin, [&](QObject *) { return made = new RecordingModControl(&host); }, u"recording"_s));

    FindMOD(mods, &host, DebugLog());
    // "base" has a maps folder too but is not handed over as a mod.
    EXPECT_EQ(made->calls, (QStringList { u"Clear"_s, u"AddItem Alpha"_s, u"AddItem zeta"_s }));

    made->calls.clear();
    RefreshModsList(mods, &host, DebugLog());
    // A second refresh repeats the Clear, so entries do not pile up.
    RefreshModsList(mods, &host, DebugLog());
    EXPECT_EQ(made->calls,
        (QStringList { u"Clear"_s, u"AddItem Alpha"_s, u"AddItem zeta"_s, u"Clear"_s, u"AddItem Alpha"_s,
            u"AddItem zeta"_s }));
}

} // namespace
