// Reading a box's leading number and writing numbers in shortest form.
#include "addin/NumberText.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// typed is what the box holds, and shown is what it should be rewritten to.
struct NormalCase {
    QString typed;
    QString shown;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const NormalCase &c, std::ostream *os)
{
    *os << QString(c.typed).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

class NormalisedNumberTextTest : public ::testing::TestWithParam<NormalCase> { };

TEST_P(NormalisedNumberTextTest, KeepsTheLeadingNumberOnly)
{
    EXPECT_EQ(NormalisedNumberText(GetParam().typed), GetParam().shown) << GetParam().typed.toStdString();
}

// Text without a usable number becomes "0", and so does "1e400", which is too large for a double.
// "d" works as an exponent mark like "e", so "1d2" is 100, but a mark with no digits after it is
// dropped: "2e" gives "2". Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Texts, NormalisedNumberTextTest,
    ::testing::Values(NormalCase { u"abc"_s, u"0"_s }, NormalCase { QString(), u"0"_s },
        NormalCase { u"12abc"_s, u"12"_s }, NormalCase { u"2.50"_s, u"2.5"_s },
        NormalCase { u"4.0"_s, u"4"_s }, NormalCase { u"007"_s, u"7"_s }, NormalCase { u"-4"_s, u"-4"_s },
        NormalCase { u"-0"_s, u"0"_s }, NormalCase { u"  5"_s, u"5"_s }, NormalCase { u"+3"_s, u"3"_s },
        NormalCase { u".5"_s, u"0.5"_s }, NormalCase { u"1e3"_s, u"1000"_s },
        NormalCase { u"1d2"_s, u"100"_s }, NormalCase { u"2e"_s, u"2"_s }, NormalCase { u"-"_s, u"0"_s },
        NormalCase { u"0.1"_s, u"0.1"_s }, NormalCase { u"1e400"_s, u"0"_s },
        NormalCase { u"300"_s, u"300"_s }));

TEST(NumberBeingTypedTest, SparesOnlyPlainNumbersThatWouldLoseKeys)
{
    // Normalising any of these at once would take away a key just pressed: "2." would turn into
    // "2", and the user could never reach "2.5".
    for (const QString &text : { u"-"_s, u"-0"_s, u"2."_s, u"."_s, u"2.0"_s, u"2.50"_s, u"-0.0"_s })
        EXPECT_TRUE(NumberBeingTyped(text)) << text.toStdString();
    // "2" and "2.5" are already in their shortest form, so there is nothing to spare. "007" would
    // change, yet it is not spared, and neither is text that is no plain number.
    for (const QString &text :
        { QString(), u"abc"_s, u"2"_s, u"2.5"_s, u"12a"_s, u"007"_s, u"1e"_s, u"--"_s })
        EXPECT_FALSE(NumberBeingTyped(text)) << text.toStdString();
}

TEST(RoundHalfEvenTest, SendsHalvesToTheEvenNeighbour)
{
    // Ordinary rounding away from zero would give 3 and -3 for 2.5 and -2.5; the cases with 3.5
    // show that halves are not simply cut off either.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(-3.5), -4.0);
    EXPECT_EQ(RoundHalfEven(2.6), 3.0);
    // Negative zero compares equal to 0.0, so this passes whichever sign the zero has.
    EXPECT_EQ(RoundHalfEven(-0.4), 0.0);
}

} // namespace
