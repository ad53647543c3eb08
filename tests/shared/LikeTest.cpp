// The pattern test: wildcards, digits, lists, ranges, and no blow-up on many stars.
#include "shared/TextFunctions.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Text and pattern stay as UTF-16 literals and become QStrings in the test body, which keeps the
// long table short.
struct LikeCase {
    const char16_t *text;
    const char16_t *pattern;
    bool expected;
};

// Takes both strings into the label, since many rows share a text or a pattern and one alone would
// not tell them apart.
void PrintTo(const LikeCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ QString::fromUtf16(c.text), QString::fromUtf16(c.pattern) });
}

class LikeTest : public ::testing::TestWithParam<LikeCase> { };

// The failure message spells the row out as text Like pattern, so a broken rule can be read
// without looking up the table.
TEST_P(LikeTest, MatchesAsTheClassicRule)
{
    const LikeCase &c = GetParam();
    EXPECT_EQ(Like(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern)), c.expected)
        << QString::fromUtf16(c.text).toStdString() << " Like "
        << QString::fromUtf16(c.pattern).toStdString();
}

// Corner cases of the lists: a hyphen first or last stands for itself, [!] matches an exclamation
// mark because nothing follows it to negate, [] matches the empty text so that a[]b accepts ab,
// and the reversed range [z-a] matches nothing. For stars, *ab*ab* refuses aba: the first ab uses
// two letters and the single a left over cannot hold the second.
INSTANTIATE_TEST_SUITE_P(Patterns, LikeTest,
    ::testing::Values(
        // plain characters, case-sensitive, whole text
        LikeCase { u"abc", u"abc", true }, LikeCase { u"abc", u"ABC", false },
        LikeCase { u"abc", u"ab", false }, LikeCase { u"ab", u"abc", false }, LikeCase { u"", u"", true },
        LikeCase { u"a", u"", false },
        // star
        LikeCase { u"", u"*", true }, LikeCase { u"", u"**", true }, LikeCase { u"anything", u"*", true },
        LikeCase { u"abc", u"a*", true }, LikeCase { u"abc", u"*c", true }, LikeCase { u"abc", u"*b*", true },
        LikeCase { u"abc", u"a*c", true }, LikeCase { u"ac", u"a*c", true },
        LikeCase { u"abcb", u"*b", true }, LikeCase { u"abca", u"*b", false },
        LikeCase { u"aXbXc", u"a*b*c", true }, LikeCase { u"acb", u"a*b*c", false },
        LikeCase { u"abc", u"abc*", true }, LikeCase { u"abab", u"*ab*ab*", true },
        LikeCase { u"aba", u"*ab*ab*", false }, LikeCase { u"aa", u"a*a", true },
        LikeCase { u"a", u"a*a", false },
        // question mark and digit
        LikeCase { u"abc", u"a?c", true }, LikeCase { u"ac", u"a?c", false }, LikeCase { u"", u"?", false },
        LikeCase { u"a7c", u"a#c", true }, LikeCase { u"abc", u"a#c", false }, LikeCase { u"x", u"#", false },
        LikeCase { u"1999", u"####", true }, LikeCase { u"19a9", u"####", false },
        // lists, ranges, negated lists
        LikeCase { u"b", u"[abc]", true }, LikeCase { u"d", u"[abc]", false },
        LikeCase { u"B", u"[abc]", false }, LikeCase { u"m", u"[a-z]", true },
        LikeCase { u"M", u"[a-z]", false }, LikeCase { u"5", u"[0-4x]", false },
        LikeCase { u"x", u"[0-4x]", true }, LikeCase { u"d", u"[!abc]", true },
        LikeCase { u"a", u"[!abc]", false }, LikeCase { u"Q", u"[!a-z]", true },
        LikeCase { u"q", u"[!a-z]", false }, LikeCase { u"-", u"[-a]", true },
        LikeCase { u"-", u"[a-]", true }, LikeCase { u"*", u"[*]", true }, LikeCase { u"x", u"[*]", false },
        LikeCase { u"?", u"[?]", true }, LikeCase { u"#", u"[#]", true }, LikeCase { u"[", u"[[]", true },
        LikeCase { u"!", u"[!]", true }, LikeCase { u"x!", u"x[!]", true }, LikeCase { u"ab", u"a[]b", true },
        LikeCase { u"m", u"[z-a]", false }, LikeCase { u"]", u"]", true },
        LikeCase { u"x/go:now", u"*[/]go:*", true },
        // a "[" that is never closed stands for itself
        LikeCase { u"a[b", u"a[b", true }, LikeCase { u"a[b", u"*[*", true },
        LikeCase { u"ab", u"a[b", false },
        // switch-style tests as the launcher asks them
        LikeCase { u"/debug /go:now", u"*/go:*now*", true }, LikeCase { u"/go:later", u"*/go:*now*", false },
        LikeCase { u"/noiox", u"*/noio*", true }, LikeCase { u"", u"*/noio*", false }));

TEST(LikeSpeed, ManyStarsOnALongTextStayFast)
{
    // A backtracking matcher takes exponential time here; the segment rule does not.
    const QString text = QString(20000, QLatin1Char('a'));
    QString pattern;
    // Builds 200 pieces of a star and an a. Each can match at thousands of places in the text,
    // which is what makes trying out combinations explode.
    for (int i = 0; i < 200; ++i)
        pattern += u"*a"_s;
    // The easy direction: 200 letters are needed and 20000 are there, so taking the first fit for
    // each piece succeeds.
    EXPECT_TRUE(Like(text, pattern + u"*"_s));
    // The text has no b, so the match must fail. A matcher that goes back to earlier stars would
    // try the other placements of the 200 pieces before giving up.
    EXPECT_FALSE(Like(text, pattern + u"*b"_s));
    // Here the last a joins the b, so the final piece is ab with a star behind it. It is not tied
    // to the end of the text and has to be searched for in the 19801 letters left after the first
    // 199 pieces.
    EXPECT_FALSE(Like(text, pattern + u"b*"_s));
}

} // namespace
