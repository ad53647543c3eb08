// The start-up map list's sources: the same list as the map box's own reading,
// independent of the current folder once begun.
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/MapInstallation.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::makeInstallation;

namespace {

struct SourcesCase {
    const char16_t *gameDir;
    bool scanArchives;
};

void PrintTo(const SourcesCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.gameDir) << (c.scanArchives ? "__archives" : "");
}

class MapSourcesTest : public ::testing::TestWithParam<SourcesCase> {
protected:
    void SetUp() override { makeInstallation(game); }
    GlobalsGuard globals;
    GameFolder game;
};

// Two readings of one list must not drift apart: the worker's gives what the
// map box's own reading gives, in the box's order.
TEST_P(MapSourcesTest, GiveTheMapsTheBoxItselfWouldList)
{
    const QString dir = QString::fromUtf16(GetParam().gameDir);
    QStringList expected = AllMaps(dir, GetParam().scanArchives, DebugLog());
    SortIgnoringCase(expected);
    EXPECT_EQ(ReadMapSources(MapSourcesFor(dir, GetParam().scanArchives), DebugLog()), expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, MapSourcesTest,
    ::testing::Values(SourcesCase { u"base", true }, SourcesCase { u"base", false },
        SourcesCase { u"MyMod", true }, SourcesCase { u"mymod", false }, SourcesCase { u" Mymod ", true },
        SourcesCase { u"Empty", true }, SourcesCase { u"gone", true }, SourcesCase { u"..", true },
        SourcesCase { u"Mymod\\..\\..", true }, SourcesCase { u"", true }));

TEST(MapSources, ReadTheGameFolderTheyWereMadeInWhereverTheCurrentFolderIsNow)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    const QList<MapSource> sources = MapSourcesFor(u"Mymod"_s, true);
    QStringList expected = AllMaps(u"Mymod"_s, true, DebugLog());
    SortIgnoringCase(expected);
    ASSERT_FALSE(expected.isEmpty());

    // A file dialog or the shell's "open" may move the current folder for a moment.
    QTemporaryDir elsewhere;
    QDir().mkpath(elsewhere.filePath(u"Mymod/maps"_s));
    QDir().mkpath(elsewhere.filePath(u"base/maps"_s));
    QFile(elsewhere.filePath(u"Mymod/maps/other.bsp"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(ReadMapSources(sources, DebugLog()), expected);
    for (const MapSource &s : sources)
        EXPECT_TRUE(QDir::isAbsolutePath(s.path)) << qPrintable(s.path);
}

TEST(MapSources, AStoppedReadingGivesNothing)
{
    GlobalsGuard globals;
    GameFolder game;
    makeInstallation(game);
    EXPECT_TRUE(ReadMapSources(MapSourcesFor(u"Mymod"_s, true), DebugLog(), [] { return true; }).isEmpty());
}

} // namespace
