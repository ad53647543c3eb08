// The map list held compactly: the same names in the same order as the lists of
// strings it replaces, read straight from folder listings and archive directories.
#include "launcher/discovery/MapNames.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/PakReader.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tools/SamplePak.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using sample::BuildPakWithNames;
using sample::PakVariant;

namespace {

// Holds the compact map name list to the results of plain string lists. Each sort case goes
// through SortIgnoringCase and through MapNames::sortIgnoringCase, and the two orders must agree
// name for name, equal names included. The reading tests build a real folder or archive, read it
// once by the string functions and once into MapNames, and compare. Expected values there come
// from the string functions, so a change to those changes what MapNames has to give.
struct SortCase {
    const char *name;
    QStringList names;
};

// GoogleTest finds this by argument lookup and prints the label instead of the struct's raw bytes.
void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class MapNamesSort : public ::testing::TestWithParam<SortCase> { };

// One order for the map box, whichever way its list was read.
TEST_P(MapNamesSort, GivesTheOrderOfSortIgnoringCase)
{
    QStringList expected = GetParam().names;
    SortIgnoringCase(expected);
    MapNames names = MapNames::fromStringList(GetParam().names);
    names.sortIgnoringCase();
    EXPECT_EQ(names.toStringList(), expected);
}

QStringList randomNames()
{
    // Letters in both cases, digits, signs that sort between the cases, and
    // letters whose case folding is not ASCII's.
    const QString alphabet = u"aAbBzZ09_[.-\u00e4\u00c4\u017fs\u00dfK\u212a"_s;
    // The fixed seed gives the same names on each run, so a failing order can be reproduced.
    QRandomGenerator random(24);
    QStringList out;
    for (int i = 0; i < 2000; ++i) {
        QString name;
        // bounded(6) gives 0 to 5, so names have 1 to 6 characters. With 19 characters to draw
        // from, the roughly 333 one-letter names must repeat, which brings in many ties.
        const int length = 1 + int(random.bounded(6));
        for (int k = 0; k < length; ++k)
            name += alphabet.at(int(random.bounded(alphabet.size())));
        out << name;
    }
    return out;
}

QStringList randomAsciiNames()
{
    QStringList out;
    for (const QString &name : randomNames()) {
        QString ascii;
        for (const QChar c : name)
            if (c.unicode() < 0x80) ascii += c;
        out << ascii;
    }
    return out;
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. In the equal names case a stable sort gives arena, ARENA, dm1, DM1, Dm1.
INSTANTIATE_TEST_SUITE_P(Lists, MapNamesSort,
    ::testing::Values(SortCase { "empty", {} },
        SortCase { "equal_names_keep_their_order", { u"dm1"_s, u"DM1"_s, u"arena"_s, u"Dm1"_s, u"ARENA"_s } },
        SortCase { "a_prefix_first", { u"dm10"_s, u"DM"_s, u"dm1"_s, u"d"_s, u""_s } },
        SortCase { "signs_between_the_cases", { u"_x"_s, u"[x"_s, u"a"_s, u"Z"_s, u"z"_s, u"0"_s, u"~"_s } },
        SortCase { "beyond_ascii",
            { u"\u00c4rger"_s, u"arena"_s, u"\u00e4rger"_s, u"zeta"_s, u"\u017ftar"_s, u"star"_s,
                u"\u212aelvin"_s, u"kelvin"_s, u"ctf/castle"_s } },
        SortCase { "random_ascii", randomAsciiNames() }, SortCase { "random", randomNames() }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MapNames, HoldsTheNamesAsGivenAndTakesOneOut)
{
    MapNames names;
    names.append(u"dm1"_s);
    // The bytes c3 a9 are UTF-8 for one letter, so a byte view is decoded as UTF-8.
    names.append(QByteArrayView("caf\xc3\xa9"));
    names.append(u"\U0001F600"_s);
    // An empty name takes a place of its own and counts towards the size.
    names.append(QString());
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.at(1), u"caf\u00e9"_s);
    EXPECT_EQ(names.at(2), u"\U0001F600"_s);
    EXPECT_EQ(names.at(3), QString());
    names.remove(1);
    EXPECT_EQ(names.toStringList(), (QStringList { u"dm1"_s, u"\U0001F600"_s, QString() }));
    // Appending after a removal shows that the new name still starts and ends where the list
    // thinks it does.
    names.append(u"after"_s);
    EXPECT_EQ(names.at(3), u"after"_s);
}

// The lean readings against the readings of strings they replace, on the names
// that trip a reader up.
TEST(MapNamesReading, ALooseFolderGivesWhatLooseMapNamesGives)
{
    GameFolder game;
    for (const char *f :
        { "base/maps/DM1.BSP", "base/maps/dm1.bsp.bsp", "base/maps/arena.Bsp", "base/maps/.hidden.bsp",
            "base/maps/notes.txt", "base/maps/bsp", "base/maps/x.bspx", "base/maps/sub/deep.bsp",
            "base/maps/caf\xc3\xa9.bsp", "base/maps/x.b\xc5\xbfp", "base/maps/spaced name.bsp" })
        game.file(QString::fromUtf8(f));
    game.dir(u"base/maps/folder.bsp"_s);
    const QString maps = game.path() + u"/base/maps"_s;
    // A name that is no UTF-8, and links to a file and to nothing.
    const QByteArray folder = QFile::encodeName(maps);
    // Paths are joined as bytes because a lone e9 is not valid UTF-8 and would not survive a trip
    // through QString.
    const auto in = [&folder](const char *name) { return QByteArray(folder + '/' + name); };
    ::close(::open(in("latin\xe9.bsp").constData(), O_WRONLY | O_CREAT, 0644));
    // A relative target is looked up beside the link, so this one reaches arena.Bsp and the next
    // reaches nothing.
    ASSERT_EQ(::symlink("arena.Bsp", in("linked.bsp").constData()), 0);
    ASSERT_EQ(::symlink("gone.bsp", in("dangling.bsp").constData()), 0);

    QStringList expected = LooseMapNames(VisibleNames(ListFolder(maps, u"*.bsp"_s, true, false)));
    MapNames names;
    AddLooseMapNames(maps, names);
    QStringList got = names.toStringList();
    // Both lists are sorted first, so the order in which the folder was read does not matter here.
    SortIgnoringCase(expected);
    SortIgnoringCase(got);
    EXPECT_EQ(got, expected);
    // These fixed names catch the case where both readings go wrong in the same way and still
    // agree.
    EXPECT_TRUE(got.contains(u"linked"_s));
    EXPECT_TRUE(got.contains(u"caf\u00e9"_s));
    EXPECT_TRUE(got.contains(u"x"_s)) << "the long s folds to s";
    EXPECT_FALSE(got.contains(u"dangling"_s));
}

TEST(MapNamesReading, AnArchiveGivesWhatArchiveMapsGives)
{
    GameFolder game;
    for (const PakVariant variant : { PakVariant::Pack, PakVariant::Spak }) {
        game.file(u"pak0.sin"_s,
            BuildPakWithNames(variant,
                { "maps/zeta.bsp", "MAPS/Beta.BSP", "maps/ctf/castle.bsp", "maps\\win.bsp",
                    "maps/   spaced.bsp", "maps/x.bsp.bak", "maps/.bsp", "maps/caf\xe9.bsp", "maps/\x9f.BSP",
                    "textures/maps.bsp", "mapsX.bsp", "maps.bsp", "sound/x.wav" }));
        const QString pak = game.path() + u"/pak0.sin"_s;
        MapNames names;
        EXPECT_TRUE(ScanPakForMapNames(pak, names, DebugLog()));
        // Nothing is sorted here, so the names must also come in the order of the archive's
        // directory.
        EXPECT_EQ(names.toStringList(), ArchiveMaps(pak, DebugLog()));
        EXPECT_TRUE(names.toStringList().contains(u"caf\u00e9"_s));
    }
}

} // namespace
