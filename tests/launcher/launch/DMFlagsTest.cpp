// The deathmatch flags: the number, the boxes set back from it and its text.
#include "launcher/launch/DMFlags.h"

#include "tests/launcher/launch/DMFlagBoxes.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeDialogs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using namespace dmflagstest;

// One sum: the boxes, the extra value if it is ticked, and the number from the mod.
struct ValueCase {
    const char *name;
    Boxes boxes;
    bool extraTicked;
    QString extraText;
    double mod;
    double expected;
    bool tooBig;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class DMFlagsValueTest : public ::testing::TestWithParam<ValueCase> { };

TEST_P(DMFlagsValueTest, SumsBoxesExtraAndMod)
{
    const ValueCase &c = GetParam();
    DMFlagState s;
    s.ticked = c.boxes;
    s.extraTicked = c.extraTicked;
    s.extraText = c.extraText;
    // Starts as the opposite of what is expected, so the test fails if DMFlagsValue() leaves it
    // unwritten.
    bool tooBig = !c.tooBig;
    EXPECT_EQ(DMFlagsValue(s, c.mod, &tooBig), c.expected);
    EXPECT_EQ(tooBig, c.tooBig);
}

// The largest finite double, the border between an extra value that is taken and one that is too
// big.
const double kHuge = std::numeric_limits<double>::max();

// Some boxes are inverted: box 0 is ticked by default, adds nothing then, and adds 1 when
// unticked. No box owns 16384, so box 14 adds 32768 and all together give 65535 - 16384 = 49151.
// Blanks in the extra text are skipped: " 1 6" is 16, plus 4 from box 2 gives 20. An extra value
// too big is dropped and reported while the boxes still count. A sum that overflows or is not a
// number gives 0 without that report.
INSTANTIATE_TEST_SUITE_P(Cases, DMFlagsValueTest,
    ::testing::Values(ValueCase { "Defaults", defaults(), false, u"0"_s, 0, 0, false },
        ValueCase { "AllowHealthUnticked", flipped({ 0 }), false, u"0"_s, 0, 1, false },
        ValueCase { "FixedFovTicked", flipped({ 14 }), false, u"0"_s, 0, 32768, false },
        ValueCase { "ArmourUnticked", flipped({ 11 }), false, u"0"_s, 0, 2048, false },
        ValueCase { "EveryBox", allBits(), false, u"0"_s, 0, 49151, false },
        ValueCase { "ExtraDigitsThenLetters", defaults(), true, u"12abc"_s, 0, 12, false },
        ValueCase { "ExtraUntickedIgnored", defaults(), false, u"12abc"_s, 0, 0, false },
        ValueCase { "ExtraNoNumber", defaults(), true, u"abc"_s, 0, 0, false },
        ValueCase { "ExtraBlanksInside", flipped({ 2 }), true, u" 1 6"_s, 0, 20, false },
        ValueCase { "ExtraFraction", defaults(), true, u"7.5"_s, 0, 7.5, false },
        ValueCase { "ExtraTooBig", flipped({ 2 }), true, u"1e400"_s, 0, 4, true },
        ValueCase { "ExtraManyDigitsTooBig", defaults(), true, QString(400, QLatin1Char('9')), 0, 0, true },
        ValueCase { "ExtraTinyIsZero", defaults(), true, u"1e-400"_s, 0, 0, false },
        ValueCase { "ExtraLargestDouble", defaults(), true, u"1.7976931348623157e308"_s, 0, kHuge, false },
        ValueCase { "ExtraJustAboveLargest", defaults(), true, u"1.8e308"_s, 0, 0, true },
        ValueCase { "ModAddedLast", flipped({ 4 }), false, u"0"_s, 5, 21, false },
        ValueCase { "ModNotANumberGivesZero", flipped({ 4 }), false, u"0"_s, std::nan(""), 0, false },
        ValueCase { "SumOverflowGivesZero", defaults(), true, u"1.7e308"_s, 1.7e308, 0, false }),
    [](const auto &info) { return std::string(info.param.name); });

struct BoxesCase {
    const char *name;
    double n;
    // Empty when the number cannot be turned into flags, which is not the same as the default
    // boxes that 0 gives.
    std::optional<Boxes> expected;
};

void PrintTo(const BoxesCase &c, std::ostream *os)
{
    *os << c.name;
}

class DMFlagBoxesTest : public ::testing::TestWithParam<BoxesCase> { };

TEST_P(DMFlagBoxesTest, SetsBoxesFromNumber)
{
    EXPECT_EQ(DMFlagBoxesFor(GetParam().n), GetParam().expected);
}

// The number is rounded first, halves to the even neighbour: 4.6 becomes 5 = 1 + 4, which flips
// boxes 0 and 2, and 2.5 becomes 2, box 1. Bits without a box are dropped, so the largest 32-bit
// value gives the same boxes as 49151.
INSTANTIATE_TEST_SUITE_P(Cases, DMFlagBoxesTest,
    ::testing::Values(BoxesCase { "Zero", 0, defaults() }, BoxesCase { "ArmourBit", 2048, flipped({ 11 }) },
        BoxesCase { "UnownedBitDropped", 16384, defaults() }, BoxesCase { "EveryBit", 49151, allBits() },
        BoxesCase { "SkinAndModelTogether", 64 + 128, flipped({ 6, 7 }) },
        BoxesCase { "RoundsToNearest", 4.6, flipped({ 0, 2 }) },
        BoxesCase { "HalfGoesToEven", 2.5, flipped({ 1 }) },
        BoxesCase { "LargestInt32", 2147483647.0, allBits() },
        BoxesCase { "BeyondInt32", 4294967296.0, std::nullopt },
        BoxesCase { "NotANumber", std::nan(""), std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DMFlagBoxes, EveryBoxStateSurvivesTheNumber)
{
    // Runs through each combination of ticked boxes, bit i standing for box i. The assertion stops
    // at the first pattern that does not come back, instead of reporting thousands.
    for (unsigned bits = 0; bits < (1u << kDMFlagCount); ++bits) {
        DMFlagState s;
        for (size_t i = 0; i < s.ticked.size(); ++i)
            s.ticked[i] = (bits >> i) & 1u;
        const auto back = DMFlagBoxesFor(DMFlagsValue(s, 0));
        ASSERT_EQ(back, std::optional<Boxes>(s.ticked)) << "box pattern " << bits;
    }
}

struct TextCase {
    double n;
    QString text;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.text);
}

class DMFlagsTextTest : public ::testing::TestWithParam<TextCase> { };

TEST_P(DMFlagsTextTest, ShortestDecimal)
{
    EXPECT_EQ(DMFlagsText(GetParam().n), GetParam().text);
}

// Values are written out in full up to 15 digits: 123456789012345 stays plain while 1e15 becomes
// 1E+15. Small values stay plain at 0.00001, and exponents have a sign and at least two digits, as
// in 1.5E-07.
INSTANTIATE_TEST_SUITE_P(Cases, DMFlagsTextTest,
    ::testing::Values(TextCase { 0, u"0"_s }, TextCase { 49151, u"49151"_s },
        TextCase { 100000, u"100000"_s }, TextCase { 7.5, u"7.5"_s }, TextCase { 0.1, u"0.1"_s },
        TextCase { -1, u"-1"_s }, TextCase { 0.00001, u"0.00001"_s }, TextCase { 1.5e-7, u"1.5E-07"_s },
        TextCase { 123456789012345.0, u"123456789012345"_s }, TextCase { 1e15, u"1E+15"_s },
        TextCase { 1.25e300, u"1.25E+300"_s }));

// The boxes of a state: set from a number, a flag at a time, the click exclusion and
// the too large extra value.
TEST(DMFlagState, SetDMFlagsSetsEveryBoxAndNothingElse)
{
    DMFlagState flags;
    flags.extraTicked = true;
    flags.extraText = u"5"_s;
    SetDMFlags(flags, 49151);
    EXPECT_EQ(flags.ticked, allBits());
    EXPECT_TRUE(flags.extraTicked);
    EXPECT_EQ(flags.extraText, u"5"_s);
    MainState state;
    state.flags = flags;
    // The boxes give 49151 and the extra value, left alone by SetDMFlags(), adds 5.
    EXPECT_EQ(DMFlags(state, nullptr), 49156);

    // Boxes from the earlier call must not linger: only box 11 may now differ from the defaults.
    SetDMFlags(flags, 2048);
    EXPECT_EQ(flags.ticked, flipped({ 11 }));
    // No flags value lies outside 32 bits: the boxes stay as they were.
    SetDMFlags(flags, 1e12);
    EXPECT_EQ(flags.ticked, flipped({ 11 }));
}

TEST(DMFlagState, SetFlagWithAndWithoutInvert)
{
    DMFlagState flags;
    // The two numbers share a bit, so the box is ticked. With invert the same pair unticks it, and
    // a pair with no common bit, as 0 and 1 below, ticks it.
    SetFlag(flags, 2, 4, 4);
    EXPECT_TRUE(flags.ticked[2]);
    SetFlag(flags, 2, 4, 4, true);
    EXPECT_FALSE(flags.ticked[2]);
    SetFlag(flags, 0, 0, 1, true);
    EXPECT_TRUE(flags.ticked[0]);
    const DMFlagState before = flags;
    // The first index past the end and the one before the start.
    SetFlag(flags, kDMFlagCount, 0, 1);
    SetFlag(flags, -1, 0, 1);
    EXPECT_EQ(flags, before) << "an index outside the frame changes nothing";
}

TEST(DMFlagState, ClickedTeamBoxClearsTheOtherOnlyWhenTicked)
{
    DMFlagState flags;
    flags.ticked[kSkinTeams] = true;
    flags.ticked[kModelTeams] = true;
    DMFlagClicked(flags, 2);
    EXPECT_TRUE(flags.ticked[kSkinTeams] && flags.ticked[kModelTeams]) << "other boxes leave them";
    // The click is handled after the box has changed: the clicked box is still ticked, so it stays
    // and the other team box is cleared.
    DMFlagClicked(flags, kModelTeams);
    EXPECT_TRUE(flags.ticked[kModelTeams]);
    EXPECT_FALSE(flags.ticked[kSkinTeams]);
    // A click that unticks a box must not tick the other one, so both may be off together.
    flags.ticked[kModelTeams] = false;
    flags.ticked[kSkinTeams] = false;
    DMFlagClicked(flags, kModelTeams);
    EXPECT_FALSE(flags.ticked[kSkinTeams]);
    EXPECT_FALSE(flags.ticked[kModelTeams]);
}

TEST(DMFlagState, TooBigExtraValueIsResetInTheStateAndTold)
{
    testsupport::FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    MainState state;
    state.flags.ticked[2] = true;
    state.flags.extraTicked = true;
    // Beyond the range of a double. Only the 4 from box 2 is left in the sum, and the text is set
    // back to 0 in the state itself, so the next call does not report it again.
    state.flags.extraText = u"1e400"_s;
    EXPECT_EQ(DMFlags(state, nullptr), 4);
    EXPECT_EQ(state.flags.extraText, u"0"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, u"Value To Big"_s);
}

TEST(DMFlagsCaption, BothForms)
{
    EXPECT_EQ(DMFlagsCaption(0), u"Deathmatch Flags : 0"_s);
    // The second argument decides only whether a blank follows the colon.
    EXPECT_EQ(DMFlagsCaption(2053, false), u"Deathmatch Flags :2053"_s);
    EXPECT_EQ(DMFlagsCaption(7.5), u"Deathmatch Flags : 7.5"_s);
}

} // namespace
