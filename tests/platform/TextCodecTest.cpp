// Windows-1252 both ways, and the whole-file readers and writers built on it.
#include "platform/TextCodec.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Checks the Windows-1252 codec in memory, with a table used in both directions and a sweep over
// the 256 byte values, then the file functions in a temporary folder. Expected file contents are
// compared as raw bytes read through QFile, so a mistake shared by the library's reader and writer
// cannot cancel itself out.
struct CodecRow {
    const char *name;
    QByteArray bytes;
    QString text;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of dumping the struct.
void PrintTo(const CodecRow &row, std::ostream *os)
{
    *os << row.name;
}

class Codec1252 : public ::testing::TestWithParam<CodecRow> { };

TEST_P(Codec1252, DecodesAndEncodesBack)
{
    // Each direction starts from the table, not from the other's result, so a failure points at
    // one function.
    EXPECT_EQ(platform::decode1252(GetParam().bytes), GetParam().text);
    EXPECT_EQ(platform::encode1252(GetParam().text), GetParam().bytes);
}

// Some literals are split because a hex escape takes every hex digit after it: "\x96b" would be
// one escape, not 0x96 and "b". The "nul" row gives its length so that the bytes after the NUL
// count. Row names become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, Codec1252,
    ::testing::Values(CodecRow { "ascii", "dm1.bsp\r\n", u"dm1.bsp\r\n"_s },
        CodecRow { "note_delimiter",
            "a\x96"
            "b",
            u"a\u2013b"_s },
        CodecRow { "euro_and_quotes", "\x80\x93x\x94", u"\u20AC\u201Cx\u201D"_s },
        CodecRow { "undefined_bytes_pass", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"_s },
        CodecRow { "latin1_upper_half", "\xA0\xE9\xFF", u"\u00A0\u00E9\u00FF"_s },
        CodecRow { "last_of_c1_block", "\x9F\x9E", u"\u0178\u017E"_s },
        CodecRow { "nul", QByteArray("a\0b", 3), QString(u"a\0b"_s) }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Codec1252, EveryByteRoundTrips)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = platform::decode1252(all);
    // One UTF-16 unit per byte is expected. With the round trip below, this also shows that no two
    // bytes decode to the same character.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(platform::encode1252(text), all);
}

TEST(Codec1252, CharactersOutsideTheCodePageBecomeOneQuestionMark)
{
    // U+0080 is a C1 control that 1252 does not hold (0x80 is the euro sign).
    EXPECT_EQ(platform::encode1252(u"\u65e5x\u0080\U0001F600y\u2013"_s), QByteArray("?x??y\x96"));
}

class TextFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray bytes(const char *name) const
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    QTemporaryDir dir;
};

TEST_F(TextFileTest, WritesLinesWithCrLfInWindows1252)
{
    ASSERT_TRUE(
        platform::writeLines1252(path("note.txt"), { u"Map: dm1 \u2013 caf\u00e9"_s, QString(), u"end"_s }));
    // Every line gets a CR LF, the last one included, and the empty string becomes a bare CR LF.
    EXPECT_EQ(bytes("note.txt"), QByteArray("Map: dm1 \x96 caf\xE9\r\n\r\nend\r\n"));
    ASSERT_TRUE(platform::writeText1252(path("note.txt"), u"x"_s));
    // The text writer adds no line end, and the shorter text replaces the whole file, leaving no
    // tail of the old one.
    EXPECT_EQ(bytes("note.txt"), QByteArray("x"));
}

TEST_F(TextFileTest, ReadsTextUntouchedAndLinesOnAnyLineEnd)
{
    QFile f(path("mixed.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("one\r\ntwo\nthree\rfour\r\n\r\n\x96");
    f.close();
    EXPECT_EQ(platform::readText1252(path("mixed.txt")), u"one\r\ntwo\nthree\rfour\r\n\r\n\u2013"_s);
    const auto lines = platform::readLines1252(path("mixed.txt"));
    ASSERT_TRUE(lines);
    // CR LF counts as one line end, so "four" is followed by exactly one empty line. The last line
    // needs no line end to be returned.
    EXPECT_EQ(*lines, (QStringList { u"one"_s, u"two"_s, u"three"_s, u"four"_s, QString(), u"\u2013"_s }));

    ASSERT_TRUE(platform::writeText1252(path("end.txt"), u"a\r\nb\r\n"_s));
    // A closing line end does not start another, empty line.
    EXPECT_EQ(*platform::readLines1252(path("end.txt")), (QStringList { u"a"_s, u"b"_s }));
    ASSERT_TRUE(platform::writeText1252(path("empty.txt"), QString()));
    // An empty file gives a list without entries, while a missing file gives no list at all.
    EXPECT_TRUE(platform::readLines1252(path("empty.txt"))->isEmpty());
}

TEST_F(TextFileTest, MissingFileReadsAsNothing)
{
    EXPECT_FALSE(platform::readText1252(path("missing.txt")));
    EXPECT_FALSE(platform::readLines1252(path("missing.txt")));
}

TEST_F(TextFileTest, AppendAddsAfterTheLastByteAndCreatesTheFile)
{
    ASSERT_TRUE(platform::appendText1252(path("log.txt"), u"first\r\n"_s));
    ASSERT_TRUE(platform::appendText1252(path("log.txt"), u"\u2013second"_s));
    // The second call adds nothing between the two texts, so callers bring their own line ends.
    EXPECT_EQ(bytes("log.txt"), QByteArray("first\r\n\x96second"));
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndSaysSo)
{
    ASSERT_TRUE(platform::writeText1252(path("keep.txt"), u"old"_s));
    // A folder where the file should be, and a file under a missing folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"adir"_s));
    EXPECT_FALSE(platform::writeText1252(path("adir"), u"new"_s));
    EXPECT_FALSE(platform::writeLines1252(path("no/such/folder.txt"), { u"new"_s }));
    EXPECT_FALSE(platform::appendText1252(path("no/such/folder.txt"), u"new"_s));
    // The failed calls must not have created the missing folders on the way.
    EXPECT_FALSE(QFile::exists(path("no/such/folder.txt")));
    EXPECT_EQ(bytes("keep.txt"), QByteArray("old"));
}

} // namespace
