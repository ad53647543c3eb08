// The one leading-number reader: the launcher's classic reading and the add-in's
// plain one side by side, each row read both ways, and the shortest number text.
#include "shared/NumberText.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct NumberCase {
    // Becomes the test's name through the lambda at the end of the table, so it must be unique and
    // made of letters, digits or underscores.
    const char *name;
    QString text;
    // ShortestNumberText of the number read, 0 when there is none.
    QString classic;
    // Expected from NormalisedNumberText and from the reading used when no NumberReading is
    // passed; the two must agree.
    QString plain;
    // Concerns the classic reading alone. The default lets ordinary rows leave it out.
    bool tooLarge = false;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> { };

// Reading and writing are checked together: each number goes back through ShortestNumberText, so
// rows compare texts and not doubles.
TEST_P(LeadingNumberTest, ReadsBothWaysAndWritesTheShortestText)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(ShortestNumberText(LeadingNumberOrZero(c.text, NumberReading::Classic)), c.classic);
    EXPECT_EQ(NormalisedNumberText(c.text), c.plain);
    EXPECT_EQ(ShortestNumberText(LeadingNumberOrZero(c.text)), c.plain);
    // Tells 1e400 from abc. Both come out as 0 above, but only the first is a number that does not
    // fit.
    EXPECT_EQ(LeadingNumberTooLarge(c.text, NumberReading::Classic), c.tooLarge);
    // Too large is no number, not a zero.
    if (c.tooLarge) {
        EXPECT_EQ(LeadingNumber(c.text, NumberReading::Classic), std::nullopt);
    }
}

// The classic reading skips blanks anywhere, so 1 2 is 12 and 1 e400 becomes 1e400, which is too
// large; the plain one stops at the blank and gives 1 for both. &H and &O literals are classic
// only, and &HFFFF is -1 because it is taken as 16 bits with a sign. A whole number of 15 digits
// is written in full, while 1e15, with 16, switches to 1E+15.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTest,
    ::testing::Values(
        // The launcher's boxes, switches and stored values.
        NumberCase { "Digit", u"8"_s, u"8"_s, u"8"_s },
        NumberCase { "BlanksThenLetters", u"  12abc"_s, u"12"_s, u"12"_s },
        NumberCase { "BlankInside", u"1 2"_s, u"12"_s, u"1"_s },
        NumberCase { "Fraction", u"7.5"_s, u"7.5"_s, u"7.5"_s },
        NumberCase { "Negative", u"-3"_s, u"-3"_s, u"-3"_s },
        NumberCase { "PlusSign", u"+4"_s, u"4"_s, u"4"_s },
        NumberCase { "PointFirst", u".5x"_s, u"0.5"_s, u"0.5"_s },
        NumberCase { "Letters", u"abc"_s, u"0"_s, u"0"_s }, NumberCase { "Empty", u""_s, u"0"_s, u"0"_s },
        NumberCase { "Exponent", u"1e3"_s, u"1000"_s, u"1000"_s },
        NumberCase { "ExponentD", u"2D2"_s, u"200"_s, u"200"_s },
        NumberCase { "ExponentWithoutDigits", u"5e"_s, u"5"_s, u"5"_s },
        NumberCase { "Hex", u"&H10"_s, u"16"_s, u"0"_s },
        NumberCase { "HexIs16BitSigned", u"&HFFFF"_s, u"-1"_s, u"0"_s },
        NumberCase { "Octal", u"&O17"_s, u"15"_s, u"0"_s },
        NumberCase { "Comma", u"1,000"_s, u"1"_s, u"1"_s },
        NumberCase { "Tenth", u"0.1"_s, u"0.1"_s, u"0.1"_s },
        NumberCase { "MinusZero", u"-0"_s, u"0"_s, u"0"_s },
        // The add-in's number box and bot count.
        NumberCase { "Null", QString(), u"0"_s, u"0"_s },
        NumberCase { "DigitsThenLetters", u"12abc"_s, u"12"_s, u"12"_s },
        NumberCase { "TrailingZero", u"2.50"_s, u"2.5"_s, u"2.5"_s },
        NumberCase { "WholeFraction", u"4.0"_s, u"4"_s, u"4"_s },
        NumberCase { "LeadingZeros", u"007"_s, u"7"_s, u"7"_s },
        NumberCase { "NegativeWhole", u"-4"_s, u"-4"_s, u"-4"_s },
        NumberCase { "LeadingBlanks", u"  5"_s, u"5"_s, u"5"_s },
        NumberCase { "Plus", u"+3"_s, u"3"_s, u"3"_s },
        NumberCase { "PointOnly", u".5"_s, u"0.5"_s, u"0.5"_s },
        NumberCase { "SmallExponentD", u"1d2"_s, u"100"_s, u"100"_s },
        NumberCase { "ExponentLetterOnly", u"2e"_s, u"2"_s, u"2"_s },
        NumberCase { "SignOnly", u"-"_s, u"0"_s, u"0"_s },
        NumberCase { "TooLarge", u"1e400"_s, u"0"_s, u"0"_s, true },
        NumberCase { "InRange", u"300"_s, u"300"_s, u"300"_s },
        // Where the two readings part, and the edges of both.
        NumberCase { "TabAndLineFeedFirst", u"\t\n7"_s, u"7"_s, u"0"_s },
        NumberCase { "BlankAfterSign", u"- 5"_s, u"-5"_s, u"0"_s },
        NumberCase { "BlankBeforeExponent", u"1 e400"_s, u"0"_s, u"1"_s, true },
        NumberCase { "TooSmallIsZero", u"1e-400"_s, u"0"_s, u"0"_s },
        NumberCase { "OtherScriptsDigitEnds", u"1\u0663"_s, u"1"_s, u"1"_s },
        NumberCase { "HexLiteralNeverTooLarge", u"&HFFFFFFFFFF"_s, u"-1"_s, u"0"_s },
        NumberCase { "LargeWholeInFull", u"123456789012345"_s, u"123456789012345"_s, u"123456789012345"_s },
        NumberCase { "LargeWholeWithExponent", u"1e15"_s, u"1E+15"_s, u"1E+15"_s },
        NumberCase { "SmallFractionInFull", u"0.00001"_s, u"0.00001"_s, u"0.00001"_s },
        NumberCase { "SmallFractionWithExponent", u"1.5e-7"_s, u"1.5E-07"_s, u"1.5E-07"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// Tells when rewriting a box to the shortest text would eat what the user has just typed.
TEST(NumberBeingTypedTest, SparesOnlyPlainNumbersThatWouldLoseKeys)
{
    // In each of these the normal form drops or changes a typed character: 2. would become 2, and
    // 2.50 would become 2.5, before the next digit could follow.
    for (const QString &text : { u"-"_s, u"-0"_s, u"2."_s, u"."_s, u"2.0"_s, u"2.50"_s, u"-0.0"_s })
        EXPECT_TRUE(NumberBeingTyped(text)) << text.toStdString();
    // 2 and 2.5 are already in their shortest form, so nothing is lost. 12a and 1e are not plain
    // numbers, and 007 may be rewritten to 7 although that shortens it.
    for (const QString &text :
        { QString(), u"abc"_s, u"2"_s, u"2.5"_s, u"12a"_s, u"007"_s, u"1e"_s, u"--"_s })
        EXPECT_FALSE(NumberBeingTyped(text)) << text.toStdString();
}

TEST(RoundHalfEvenTest, SendsHalvesToTheEvenNeighbour)
{
    // Halves have an exact binary form, so these are true ties and comparing doubles with
    // EXPECT_EQ is sound. 2.5 lies between 2 and 3 and goes to the even 2, while 3.5 goes up to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(-3.5), -4.0);
    // Not a tie, so the nearest whole number wins even though 3 is odd.
    EXPECT_EQ(RoundHalfEven(2.6), 3.0);
    // A result of minus zero would pass as well, because it compares equal to 0.0.
    EXPECT_EQ(RoundHalfEven(-0.4), 0.0);
}

} // namespace
