// The archive reader on small archives built here, good and broken.
#include "launcher/discovery/PakReader.h"

#include "tests/support/CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Runs small archives through ScanPakForMaps as a file and through ScanPakBytes from memory, and
// wants the same names and result from both. The archive helper lays out header and entries, spak
// and pack choose the identification and entry size, and a test may override the offset or length
// to make the header wrong. A last group checks PakMapName, which cuts a listed name down to the
// map's name or to nothing.
void putInt32(QByteArray &b, qsizetype at, qint32 v)
{
    // Lowest byte first, so a length of -64 is stored as c0 ff ff ff.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF);
}

QByteArray entry(const QByteArray &name, int entrySize)
{
    // The last 8 bytes of an entry are not for the name, which leaves 56 of 64 or 120 of 128. A
    // longer name is cut, and one that fits exactly has no zero after it.
    QByteArray e = name.left(entrySize - 8);
    e.append(entrySize - e.size(), '\0');
    return e;
}

// An archive whose directory follows the header; offset and length are written
// as given (defaults: right after the header, the entries' size).
QByteArray archive(const QByteArray &ident, const QList<QByteArray> &names, int entrySize,
    std::optional<qint32> offset = {}, std::optional<qint32> length = {})
{
    QByteArray b = ident.left(4);
    b.append(8, '\0');
    for (const QByteArray &n : names)
        b.append(entry(n, entrySize));
    // 12 is the size of the header, so by default the directory starts right behind it.
    putInt32(b, 4, offset.value_or(12));
    putInt32(b, 8, length.value_or(static_cast<qint32>(names.size()) * entrySize));
    return b;
}

// SPAK entries take 128 bytes, 120 of them for the name.
QByteArray spak(
    const QList<QByteArray> &names, std::optional<qint32> offset = {}, std::optional<qint32> length = {})
{
    return archive("SPAK", names, 128, offset, length);
}

// PACK entries take 64 bytes, 56 of them for the name. The case with an unknown identification is
// built with this size too, and is read the same way.
QByteArray pack(
    const QList<QByteArray> &names, std::optional<qint32> offset = {}, std::optional<qint32> length = {})
{
    return archive("PACK", names, 64, offset, length);
}

// 5 + 47 + 4 = 56 bytes, so the reader has to stop at the field's width and not look for a zero.
// The next one does the same with 5 + 111 + 4 = 120.
const QByteArray k56 = "maps/" + QByteArray(47, 'a') + ".bsp"; // fills a 56-byte name
const QByteArray k120 = "maps/" + QByteArray(111, 'b') + ".bsp"; // fills a 120-byte name
// 70 bytes long: it fits a SPAK entry, but a reader that stopped at 56 would lose the ending.
const QByteArray kLong = "maps/sinpak_a_map_whose_stored_name_runs_well_past_fifty_six_bytes.bsp";

struct PakCase {
    const char *label;
    QByteArray bytes;
    QStringList texts; // what ScanPakForMaps appends
    // False does not mean that nothing was added: a directory cut by the end of the file still
    // gives the names it holds.
    bool complete; // its result
};

void PrintTo(const PakCase &c, std::ostream *os)
{
    *os << c.label;
}

class PakCaseTest : public ::testing::TestWithParam<PakCase> { };

TEST_P(PakCaseTest, FromFileAndFromMemory)
{
    const PakCase &c = GetParam();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"pak0.sin"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    // Closing writes out what is buffered, so the scan below sees the whole archive.
    f.close();

    // The entry already in the list shows that a scan appends and does not clear, even when it
    // fails.
    QStringList fromFile { u"kept"_s };
    EXPECT_EQ(ScanPakForMaps(path, fromFile, DebugLog()), c.complete);
    EXPECT_EQ(fromFile, QStringList { u"kept"_s } + c.texts);

    QStringList fromMemory;
    EXPECT_EQ(ScanPakBytes(c.bytes, fromMemory), c.complete);
    EXPECT_EQ(fromMemory, c.texts);
}

// Only whole entries count: a length of 100 gives 100 / 64 = 1, 128 gives two PACK entries but one
// SPAK entry, and 63 gives none yet still succeeds. A negative length also means no entries, while
// a negative offset fails. After "maps" one character of any kind is dropped, then leading spaces,
// so "maps_x.bsp" is listed as "x.bsp".
INSTANTIATE_TEST_SUITE_P(Archives, PakCaseTest,
    ::testing::Values(PakCase { "spak_maps_among_textures",
                          spak({ "textures/wall.swl", "maps/dm1.bsp", "sound/a.wav", "MAPS/Arena.BSP" }),
                          { u"dm1.bsp"_s, u"Arena.BSP"_s }, true },
        PakCase { "pack_same_names_same_maps",
            pack({ "textures/wall.swl", "maps/dm1.bsp", "MAPS/Arena.BSP" }), { u"dm1.bsp"_s, u"Arena.BSP"_s },
            true },
        PakCase {
            "subfolder_stays_in_the_name", spak({ "maps/ctf/castle.bsp" }), { u"ctf/castle.bsp"_s }, true },
        PakCase { "bak_is_listed_for_the_caller_to_drop", pack({ "maps/test.bsp.bak", "maps/test.bsp" }),
            { u"test.bsp.bak"_s, u"test.bsp"_s }, true },
        PakCase { "maps_must_start_the_name", pack({ "textures/maps.bsp", "xmaps/a.bsp" }), {}, true },
        PakCase { "any_separator_and_leading_spaces", pack({ "maps\\  spaced.bsp", "maps_x.bsp" }),
            { u"spaced.bsp"_s, u"x.bsp"_s }, true },
        PakCase { "textures_and_sounds_only", spak({ "textures/a.swl", "sound/b.wav" }), {}, true },
        PakCase { "name_filling_56_bytes", pack({ k56 }), { QString::fromLatin1(k56.mid(5)) }, true },
        PakCase { "name_filling_120_bytes", spak({ k120 }), { QString::fromLatin1(k120.mid(5)) }, true },
        PakCase { "spak_name_longer_than_56", spak({ kLong }), { QString::fromLatin1(kLong.mid(5)) }, true },
        PakCase { "length_100_reads_one_entry", pack({ "maps/a.bsp", "maps/b.bsp" }, {}, 100), { u"a.bsp"_s },
            true },
        PakCase { "length_128_reads_two_entries", pack({ "maps/a.bsp", "maps/b.bsp", "maps/c.bsp" }, {}, 128),
            { u"a.bsp"_s, u"b.bsp"_s }, true },
        PakCase { "spak_length_128_reads_one_entry", spak({ "maps/a.bsp", "maps/b.bsp" }, {}, 128),
            { u"a.bsp"_s }, true },
        PakCase { "length_below_one_entry_reads_none", pack({ "maps/a.bsp" }, {}, 63), {}, true },
        PakCase { "any_identification", archive("\x01\x02\x03\x04", { "maps/odd.bsp" }, 64), { u"odd.bsp"_s },
            true },
        PakCase { "directory_runs_past_the_end", pack({ "maps/a.bsp", "maps/b.bsp" }, {}, 64 * 10),
            { u"a.bsp"_s, u"b.bsp"_s }, false },
        PakCase { "length_of_billions", spak({ "maps/a.bsp" }, {}, 2'000'000'000), { u"a.bsp"_s }, false },
        PakCase { "negative_offset", pack({ "maps/a.bsp" }, -64), {}, false },
        PakCase { "offset_past_the_end", pack({ "maps/a.bsp" }, 1'000'000), {}, false },
        PakCase { "negative_length_is_no_entries", pack({ "maps/a.bsp" }, {}, -64), {}, true },
        PakCase { "short_header", QByteArray("SPAK\x0c\0\0", 7), {}, false },
        PakCase { "empty_file", QByteArray(), {}, false }),
    [](const ::testing::TestParamInfo<PakCase> &info) { return std::string(info.param.label); });

TEST(PakReader, MissingFileIsFalseAndAddsNothing)
{
    QTemporaryDir tmp;
    QStringList list;
    EXPECT_FALSE(ScanPakForMaps(tmp.filePath(u"pak0.sin"_s), list, DebugLog()));
    EXPECT_TRUE(list.isEmpty());
}

TEST(PakReader, NamesAreReadInTheGamesCodePage)
{
    QStringList list;
    // Byte 96 is an en dash in Windows-1252 but a control character in Latin-1, so this name tells
    // the two apart.
    ASSERT_TRUE(ScanPakBytes(pack({ "maps/caf\xe9-\x96.bsp" }), list));
    EXPECT_EQ(list, QStringList { u"caf\u00e9-\u2013.bsp"_s });
}

// An empty map stands for a text that names no map.
struct MapNameCase {
    const char *text;
    const char *map;
};

void PrintTo(const MapNameCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.text));
}

class PakMapNameTest : public ::testing::TestWithParam<MapNameCase> { };

TEST_P(PakMapNameTest, EndsWithBspOrNames)
{
    EXPECT_EQ(PakMapName(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().map));
}

// The scan does list "test.bsp.bak", and this rule is what turns it into nothing. "bsp" without
// the dot is no ending either.
INSTANTIATE_TEST_SUITE_P(Rule, PakMapNameTest,
    ::testing::Values(MapNameCase { "dm1.bsp", "dm1" }, MapNameCase { "Arena.BSP", "Arena" },
        MapNameCase { "ctf/castle.bsp", "ctf/castle" }, MapNameCase { "test.bsp.bak", "" },
        MapNameCase { "bsp", "" }));

} // namespace
