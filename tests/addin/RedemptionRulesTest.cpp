// The texts the Redemption panel hands the launcher and the reading of its stored values.
#include "addin/RedemptionRules.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Checks the pure functions behind the Redemption panel: the texts built from a skill, a bot count
// and two flags, and the reading of stored settings. Nothing is shared between the tests, so each
// expected string is the exact output, down to blanks and line ends. A stored value that is
// refused comes back as nullopt rather than as a default.
TEST(SkillCommandLineTest, PutsTwoBlanksBeforeTheSkill)
{
    EXPECT_EQ(SkillCommandLine(5), u"+set b_skill  5"_s);
    EXPECT_EQ(SkillCommandLine(10), u"+set b_skill  10"_s);
    EXPECT_EQ(SkillCommandLine(0), u"+set b_skill  0"_s);
}

struct ConfigCase {
    bool autoSkill;
    QString numBots;
    bool arena;
    QString text;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const ConfigCase &c, std::ostream *os)
{
    *os << QString(c.numBots).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

class BotServerConfigTextTest : public ::testing::TestWithParam<ConfigCase> { };

TEST_P(BotServerConfigTextTest, WritesFourLines)
{
    const ConfigCase &c = GetParam();
    EXPECT_EQ(BotServerConfigText(c.autoSkill, c.numBots, c.arena), c.text);
}

// The count is copied as text when it is a number, so "2.5" stays "2.5", while "abc" becomes 0.
// The fourth line is the empty one made by the closing \r\n.
INSTANTIATE_TEST_SUITE_P(States, BotServerConfigTextTest,
    ::testing::Values(ConfigCase { true, u"6"_s, false,
                          u"set b_autoskill  1\r\nset b_number 6\r\nset b_arena 0\r\n\r\n"_s },
        ConfigCase {
            false, u"4"_s, true, u"set b_autoskill  0\r\nset b_number 4\r\nset b_arena 1\r\n\r\n"_s },
        ConfigCase {
            false, u"2.5"_s, false, u"set b_autoskill  0\r\nset b_number 2.5\r\nset b_arena 0\r\n\r\n"_s },
        ConfigCase {
            false, u"abc"_s, false, u"set b_autoskill  0\r\nset b_number 0\r\nset b_arena 0\r\n\r\n"_s }));

// Pins both sides of each border: 2 is Easy and 3 Medium, 7 is Medium and 8 Hard.
TEST(SkillTipTest, NamesTheBand)
{
    EXPECT_EQ(SkillTip(2), u"Easy : 2"_s);
    EXPECT_EQ(SkillTip(3), u"Medium : 3"_s);
    EXPECT_EQ(SkillTip(7), u"Medium : 7"_s);
    EXPECT_EQ(SkillTip(8), u"Hard : 8"_s);
    EXPECT_EQ(SkillTip(0), u"Easy : 0"_s);
    EXPECT_EQ(SkillTip(10), u"Hard : 10"_s);
}

TEST(StoredValuesTest, AcceptOnlyWhatTheControlsCanShow)
{
    EXPECT_EQ(StoredSkill(u"7"_s), 7);
    EXPECT_EQ(StoredSkill(u"0"_s), 0);
    EXPECT_EQ(StoredSkill(u"10"_s), 10);
    // A leading blank is tolerated, but 11 and -1 are refused, not limited to 10 and 0.
    EXPECT_EQ(StoredSkill(u" 3"_s), 3);
    EXPECT_EQ(StoredSkill(u"11"_s), std::nullopt);
    EXPECT_EQ(StoredSkill(u"-1"_s), std::nullopt);
    EXPECT_EQ(StoredSkill(u"hard"_s), std::nullopt);
    EXPECT_EQ(StoredSkill(QString()), std::nullopt);

    EXPECT_EQ(StoredCheckState(u"0"_s), false);
    EXPECT_EQ(StoredCheckState(u"1"_s), true);
    // Both 1 and 2 read as ticked.
    EXPECT_EQ(StoredCheckState(u"2"_s), true);
    EXPECT_EQ(StoredCheckState(u"7"_s), std::nullopt);
    EXPECT_EQ(StoredCheckState(u"yes"_s), std::nullopt);
}

TEST(BotNamesPathTest, IsTheFileInTheModFolder)
{
    EXPECT_EQ(BotNamesPath(u"Redemption"_s), u"Redemption\\botnames.cfg"_s);
}

} // namespace
