// Cutting, validating, token and key-value procedures on their edge cases.
#include "shared/TextFunctions.h"

#include "tests/support/CaseName.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Reads up to the terminating null, so a table row that uses it cannot carry a null inside its
// text.
QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// ---- ContainsText -------------------------------------------------------------

struct ContainsCase {
    const char16_t *text;
    // Used as a pattern and not as literal text, so a # in it stands for a digit.
    const char16_t *part;
    bool expected;
};

void PrintTo(const ContainsCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ s(c.text), s(c.part) });
}

class ContainsTextTest : public ::testing::TestWithParam<ContainsCase> { };

// ContainsText behaves like a Like test with a star on both sides of the part, which is why case
// matters and wildcards work.
TEST_P(ContainsTextTest, IsTheStarPatternTest)
{
    const ContainsCase &c = GetParam();
    EXPECT_EQ(ContainsText(s(c.text), s(c.part)), c.expected);
}

// An empty part is contained in any text, even an empty one. The part with two # signs needs two
// digits between blanks, so map 12 here matches and map 1x here does not.
INSTANTIATE_TEST_SUITE_P(Cases, ContainsTextTest,
    ::testing::Values(ContainsCase { u"dm1.bsp", u".bsp", true }, ContainsCase { u"DM1.BSP", u".bsp", false },
        ContainsCase { u"", u"", true }, ContainsCase { u"abc", u"", true },
        ContainsCase { u"", u"a", false }, ContainsCase { u"map 12 here", u" ## ", true },
        ContainsCase { u"map 1x here", u" ## ", false }, ContainsCase { u"xyz", u"x?z", true }));

// ---- ValidFileName / ValidMapName ---------------------------------------------

struct NameCase {
    const char16_t *name;
    bool valid;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(s(c.name));
}

class NameRuleTest : public ::testing::TestWithParam<NameCase> { };

// Both functions are held to the same expectation, so a change to the rule of one that touches
// these rows fails until the other follows.
TEST_P(NameRuleTest, RefusesTheTenCharacters)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(ValidFileName(s(c.name)), c.valid);
    EXPECT_EQ(ValidMapName(s(c.name)), c.valid);
}

// Each refused character has a row of its own: backslash, slash, colon, both angle brackets, bar,
// semicolon, question mark, quote and star. The empty name is valid here, so a caller that needs a
// name must test for that itself. A tab passes too.
INSTANTIATE_TEST_SUITE_P(Names, NameRuleTest,
    ::testing::Values(NameCase { u"", true }, NameCase { u"my config.cfg", true },
        NameCase { u"dm-1_x.bsp", true }, NameCase { u"a\\b", false }, NameCase { u"a/b", false },
        NameCase { u"c:x", false }, NameCase { u"<x", false }, NameCase { u"x>", false },
        NameCase { u"a|b", false }, NameCase { u"a;b", false }, NameCase { u"what?", false },
        NameCase { u"\"q\"", false }, NameCase { u"*.cfg", false }, NameCase { u"tab\there", true }));

// ---- DropLastChars / DropFirstChars -------------------------------------------

struct DropCase {
    const char16_t *text;
    int n;
    const char16_t *withoutLast;
    const char16_t *withoutFirst;
};

// The count belongs in the label because five rows share the text abc.
void PrintTo(const DropCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ s(c.text), QString::number(c.n) });
}

class DropCharsTest : public ::testing::TestWithParam<DropCase> { };

// One row feeds both functions the same text and count, so the two ends stay symmetrical.
TEST_P(DropCharsTest, CutsOrEmpties)
{
    const DropCase &c = GetParam();
    EXPECT_EQ(DropLastChars(s(c.text), c.n), s(c.withoutLast));
    EXPECT_EQ(DropFirstChars(s(c.text), c.n), s(c.withoutFirst));
}

// A count equal to or above the length empties the text, and zero or a negative count leaves it
// whole. With 4, dm1.bsp loses .bsp from the end and leaves dm1, or loses dm1. from the front and
// leaves bsp.
INSTANTIATE_TEST_SUITE_P(Counts, DropCharsTest,
    ::testing::Values(DropCase { u"abc", 3, u"", u"" }, DropCase { u"abc", 4, u"", u"" },
        DropCase { u"abc", 0, u"abc", u"abc" }, DropCase { u"abc", 1, u"ab", u"bc" },
        DropCase { u"abc", -2, u"abc", u"abc" }, DropCase { u"dm1.bsp", 4, u"dm1", u"bsp" },
        DropCase { u"", 0, u"", u"" }, DropCase { u"", 1, u"", u"" }));

// ---- FileNamePart -------------------------------------------------------------

// A path and the name part of it.
struct PathCase {
    const char16_t *first;
    const char16_t *second;
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(s(c.first));
}

class FileNamePartTest : public ::testing::TestWithParam<PathCase> { };

TEST_P(FileNamePartTest, KeepsWhatFollowsTheLastBackslash)
{
    EXPECT_EQ(FileNamePart(s(GetParam().first)), s(GetParam().second));
}

// Only the backslash separates, so a path with forward slashes comes back whole. A text ending in
// a backslash has an empty name part.
INSTANTIATE_TEST_SUITE_P(Paths, FileNamePartTest,
    ::testing::Values(PathCase { u"base\\maps\\dm1.bsp", u"dm1.bsp" }, PathCase { u"dm1.bsp", u"dm1.bsp" },
        PathCase { u"base\\maps\\", u"" }, PathCase { u"base/maps/dm1.bsp", u"base/maps/dm1.bsp" },
        PathCase { u"\\", u"" }, PathCase { u"", u"" }));

// ---- TakeToken ----------------------------------------------------------------

struct TokenCase {
    const char16_t *text;
    const char16_t *delimiter;
    const char16_t *token;
    // What must remain in the caller's variable after the call.
    const char16_t *left;
};

void PrintTo(const TokenCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ s(c.text), s(c.delimiter) });
}

class TakeTokenTest : public ::testing::TestWithParam<TokenCase> { };

TEST_P(TakeTokenTest, CutsTheLeadingPiece)
{
    const TokenCase &c = GetParam();
    // A local copy, because TakeToken shortens the string it is given: the piece is returned and
    // the rest stays behind.
    QString text = s(c.text);
    EXPECT_EQ(TakeToken(text, s(c.delimiter)), s(c.token));
    EXPECT_EQ(text, s(c.left));
}

// The delimiter stays on the end of the piece, so ,dm2 gives a lone comma and leaves dm2. Without
// a delimiter the whole text is the piece and nothing is left. For xaBy with aB the match starts
// at the a, so xa is taken and By remains; xaby fails the case-sensitive test and is taken whole.
INSTANTIATE_TEST_SUITE_P(Delimiters, TakeTokenTest,
    ::testing::Values(TokenCase { u"dm1,dm2", u",", u"dm1,", u"dm2" },
        TokenCase { u"dm1", u",", u"dm1", u"" }, TokenCase { u"dm1,", u",", u"dm1,", u"" },
        TokenCase { u",dm2", u",", u",", u"dm2" }, TokenCase { u"", u",", u"", u"" },
        // only the delimiter's first character goes with the piece
        TokenCase { u"oneABtwo", u"AB", u"oneA", u"Btwo" },
        // the containment test is case-sensitive, the search is not
        TokenCase { u"xaBy", u"aB", u"xa", u"By" }, TokenCase { u"xaby", u"aB", u"xaby", u"" },
        // a delimiter that only matches as a pattern is absent: the caller's loop ends
        TokenCase { u"a1b", u"#", u"a1b", u"" }));

TEST(TakeTokenLoop, ReadsACommaListToTheEnd)
{
    QString text = u"dm1,dm2,,dm3"_s;
    QStringList pieces;
    // The loop ends because each call takes at least one character from a text that is not empty.
    // The last piece, dm3, has no comma and empties it.
    while (!text.isEmpty())
        pieces << TakeToken(text, u","_s);
    // The extra parentheses keep the preprocessor from splitting the list at its commas into
    // several macro arguments.
    EXPECT_EQ(pieces, (QStringList { u"dm1,"_s, u"dm2,"_s, u","_s, u"dm3"_s }));
}

// ---- ValueAfterKey ------------------------------------------------------------

struct KeyCase {
    const char16_t *key;
    const char16_t *text;
    bool ignoreCase;
    const char16_t *expected;
};

// The suffix keeps apart the two /PATH: rows, whose key and text are identical and which differ
// just in ignoreCase.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ s(c.key), s(c.text) }) << (c.ignoreCase ? "" : "__caseSensitive");
}

class ValueAfterKeyTest : public ::testing::TestWithParam<KeyCase> { };

TEST_P(ValueAfterKeyTest, FollowsTheSteps)
{
    const KeyCase &c = GetParam();
    // The marker text tells a missing key from one with an empty value: /go:now alone gives the
    // marker, while a trailing /path: gives an empty string.
    EXPECT_EQ(ValueAfterKey(s(c.key), s(c.text), c.ignoreCase, u"<default>"_s), s(c.expected));
}

// After the key, leading blanks are dropped. A value that opens with a quote runs to the closing
// quote and may hold blanks. If that quote is missing, the value ends at the next blank and keeps
// its opening quote, so "c:\my sin is cut to "c:\my. An unquoted value also ends at the first
// blank.
INSTANTIATE_TEST_SUITE_P(CommandLines, ValueAfterKeyTest,
    ::testing::Values(
        KeyCase { u"/path:", u"/debug /path:\"C:\\Games\\My SiN\" /go:now", true, u"C:\\Games\\My SiN" },
        KeyCase { u"/path:", u"/path:c:\\sin /go:now /map:dm1", true, u"c:\\sin" },
        KeyCase { u"/path:", u"/path:\"c:\\sin", true, u"\"c:\\sin" },
        KeyCase { u"/path:", u"/path:\"c:\\my sin", true, u"\"c:\\my" },
        KeyCase { u"/path:", u"/go:now", true, u"<default>" },
        KeyCase { u"/path:", u"/go:now /path:", true, u"" }, KeyCase { u"/path:", u"/path:   ", true, u"" },
        KeyCase { u"/path:", u"/PATH:c:\\sin", true, u"c:\\sin" },
        KeyCase { u"/path:", u"/PATH:c:\\sin", false, u"<default>" },
        KeyCase { u"/map:", u"/map:   dm1   /go:now", true, u"dm1" },
        // the quoted value loses its inner blanks at both ends
        KeyCase { u"/path:", u"/path:\"  spaced out  \" x", true, u"spaced out" },
        // only the first occurrence of the key counts
        KeyCase { u"/map:", u"/map:dm1 /map:dm2", true, u"dm1" },
        // tabs are not trimmed
        KeyCase { u"/map:", u"/map:\tdm1", true, u"\tdm1" }, KeyCase { u"/map:", u"", true, u"<default>" }));

TEST(ValueAfterKeyQuote, UsesTheGivenQuoteCharacter)
{
    const QChar dash(0x2013); // the note files' delimiter, byte 150 of the code page
    const QString note = u"Author: "_s + dash + u"John Smith"_s + dash + u" Rating: 5"_s;
    // With the dash as quote, the value runs between the two dashes and keeps the blank inside the
    // name. The empty default is passed just to reach the fifth parameter.
    EXPECT_EQ(ValueAfterKey(u"author:"_s, note, true, QString(), dash), u"John Smith"_s);
    // Without the fifth argument the dash is an ordinary character, so the value stops at the
    // first blank and the dash stays in front of John.
    EXPECT_EQ(ValueAfterKey(u"author:"_s, note, true), QString(dash) + u"John"_s);
}

} // namespace
