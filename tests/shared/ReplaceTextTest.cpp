// ReplaceText: its edge cases, and agreement with a step-by-step restart-from-the-start replacement.
#include "shared/TextFunctions.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>

using namespace Qt::StringLiterals;

namespace {

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// The replacement done literally as described: test, then search from the start
// after every replacement. Gives up (nullopt) after maxSteps replacements.
std::optional<QString> replaceStepByStep(
    const QString &text, const QString &find, const QString &replacement, int maxSteps)
{
    if (!Like(text.toLower(), u"*"_s + find.toLower() + u"*"_s)) return text;
    if (replacement.toLower() == find.toLower()) return text;
    if (Like(replacement.toLower(), u"*"_s + find.toLower() + u"*"_s)) return text;
    QString current = text;
    for (int step = 0;; ++step) {
        const qsizetype at = current.indexOf(find, 0, Qt::CaseInsensitive);
        if (at < 0) return current;
        if (step == maxSteps) return std::nullopt;
        current = current.left(at) + replacement + current.mid(at + find.size());
    }
}

struct ReplaceCase {
    const char16_t *text;
    const char16_t *find;
    const char16_t *replacement;
    const char16_t *expected;
};

void PrintTo(const ReplaceCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ s(c.text), s(c.find), s(c.replacement) });
}

class ReplaceTextTest : public ::testing::TestWithParam<ReplaceCase> { };

TEST_P(ReplaceTextTest, GivesTheRestartResult)
{
    const ReplaceCase &c = GetParam();
    const QString text = s(c.text);
    EXPECT_EQ(ReplaceText(text, s(c.find), s(c.replacement)), s(c.expected));
    EXPECT_EQ(text, s(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceTextTest,
    ::testing::Values(
        // a run of blanks collapses to one
        ReplaceCase { u"a    b", u"  ", u" ", u"a b" }, ReplaceCase { u"a     b  c", u"  ", u" ", u"a b c" },
        // a replacement that contains what is searched is never performed
        ReplaceCase { u"one two", u"o", u"oo", u"one two" },
        ReplaceCase { u"one two", u"o", u"xOx", u"one two" }, ReplaceCase { u"one", u"ONE", u"one", u"one" },
        ReplaceCase { u"abc", u"", u"x", u"abc" }, ReplaceCase { u"abc", u"", u"", u"abc" },
        // finding ignores case; the replacement goes in as written
        ReplaceCase { u"Map DM1 and dm1", u"dm1", u"ctf2", u"Map ctf2 and ctf2" },
        ReplaceCase { u"nothing here", u"xyz", u"q", u"nothing here" },
        // occurrences created by the junction are replaced as well
        ReplaceCase { u"aabb", u"ab", u"", u"" }, ReplaceCase { u"aaab", u"ab", u"b", u"b" },
        ReplaceCase { u"xaab", u"ab", u"ba", u"xbaa" }, ReplaceCase { u"%%%name%%%", u"%%", u"%", u"%name%" },
        // the text may shrink to nothing or grow
        ReplaceCase { u"aaaa", u"a", u"", u"" }, ReplaceCase { u"a-a", u"a", u"bcd", u"bcd-bcd" },
        // a find that holds wildcards is still searched literally
        ReplaceCase { u"x?y x1y", u"?", u"", u"xy x1y" }, ReplaceCase { u"a[b]c", u"[b]", u"X", u"aXc" },
        // ...while the refusal tests treat it as a pattern: any character is "?"
        ReplaceCase { u"x?y", u"?", u"!", u"x?y" }, ReplaceCase { u"a[b]c", u"[b]", u"B", u"a[b]c" },
        // "#" needs a digit in the pattern test; a literal "#" kept in the replacement
        // would be replaced without end, so the text stays as it is
        ReplaceCase { u"a#1", u"#", u"##", u"a#1" }, ReplaceCase { u"a#1", u"#", u"+", u"a+1" }));

TEST(ReplaceTextRandom, AgreesWithTheStepByStepReplacement)
{
    std::mt19937 rng(20240607);
    const QString alphabet = u"aAb "_s;
    auto randomText = [&](int minLen, int maxLen) {
        std::uniform_int_distribution<int> len(minLen, maxLen);
        std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
        QString t;
        for (int n = len(rng); n > 0; --n)
            t += alphabet.at(pick(rng));
        return t;
    };
    int compared = 0;
    int changed = 0;
    int notShrinking = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString text = randomText(0, 40);
        const QString find = randomText(1, 3);
        const QString replacement = randomText(0, 4);
        const std::optional<QString> expected = replaceStepByStep(text, find, replacement, 5000);
        if (!expected) continue;
        ++compared;
        if (*expected != text) ++changed;
        if (replacement.size() >= find.size() && *expected != text) ++notShrinking;
        ASSERT_EQ(ReplaceText(text, find, replacement), *expected)
            << "text [" << text.toStdString() << "] find [" << find.toStdString() << "] replacement ["
            << replacement.toStdString() << "]";
    }
    // The sample must exercise real replacements, including ones that do not shrink the text.
    EXPECT_GT(compared, 19500);
    EXPECT_GT(changed, 5000);
    EXPECT_GT(notShrinking, 500);
}

TEST(ReplaceTextLarge, HandlesAMegabyteWithManyReplacements)
{
    // Every tenth character starts a double blank; the blanks then collapse.
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20))
        text += u"abcdefgh  "_s;
    const QString result = ReplaceText(text, u"  "_s, u" "_s);
    EXPECT_EQ(result.size(), text.size() - text.size() / 10);
    EXPECT_FALSE(result.contains(u"  "_s));
    EXPECT_TRUE(result.startsWith(u"abcdefgh abcdefgh "_s));
}

} // namespace
