// The mod control's list mirrors the mod box after every scan.
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/ui/DiscoveryWindowSupport.h"
#include "tests/launcher/discovery/ui/RecordingModControl.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::RecordingFactory;
using discoverytest::TestWindow;

namespace {

// Checks that a mod control hears of each scan as one Clear followed by an AddItem per mod, in the
// list's order. The recording control logs the calls it receives, so a scan that skipped the Clear
// or repeated an entry would show in the log.
TEST(DoMODComboBox, EachScanClearsThenHandsOverEveryEntryInListOrder)
{
    GameFolder game;
    // Made out of order, so the sorted result is not just the order of creation; base must not be
    // handed over.
    game.dir(u"zeta/maps"_s);
    game.dir(u"Alpha/maps"_s);
    game.dir(u"base/maps"_s);
    TestWindow w;
    ModControlHost host(&w);
    RecordingFactory factory;
    ASSERT_TRUE(host.CreateFrom(&factory, discoverytest::widgetCreator(&w), u"recording"_s));

    FindMOD(w.modList, &host, DebugLog());
    EXPECT_EQ(factory.made->calls, (QStringList { u"Clear"_s, u"AddItem Alpha"_s, u"AddItem zeta"_s }));

    // Drops the first scan's entries, so that what follows is two refreshes of three calls each.
    // The typed text is not among them.
    factory.made->calls.clear();
    w.mods->setEditText(u"typed"_s);
    w.refreshModsList(&host);
    w.refreshModsList(&host);
    EXPECT_EQ(factory.made->calls,
        (QStringList { u"Clear"_s, u"AddItem Alpha"_s, u"AddItem zeta"_s, u"Clear"_s, u"AddItem Alpha"_s,
            u"AddItem zeta"_s }));
}

} // namespace
