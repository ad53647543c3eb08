// The bot line rules: fields, the file-line normalisation, accuracy and skins.
#include "addin/BotLine.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// n counts from zero, so the bot's name is field 0.
struct FieldCase {
    QString line;
    int n;
    QString expected;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << QString(c.line + u" #"_s + QString::number(c.n))
               .replace(QLatin1Char('\t'), u"\\t"_s)
               .toStdString();
}

class BotFieldTest : public ::testing::TestWithParam<FieldCase> { };

TEST_P(BotFieldTest, TakesTheNthTabField)
{
    EXPECT_EQ(BotField(GetParam().line, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, BotFieldTest,
    ::testing::Values(FieldCase { u"Bob\tpl_jc.def\tjc_base2\t3"_s, 0, u"Bob"_s },
        FieldCase { u"Bob\tpl_jc.def\tjc_base2\t3"_s, 1, u"pl_jc.def"_s },
        FieldCase { u"Bob\tpl_jc.def\tjc_base2\t3"_s, 2, u"jc_base2"_s },
        FieldCase { u"Bob\tpl_jc.def\tjc_base2\t3"_s, 3, u"3"_s },
        // Fewer fields: the last one stands in for every higher n.
        FieldCase { u"a\tb"_s, 1, u"b"_s }, FieldCase { u"a\tb"_s, 2, u"b"_s },
        FieldCase { u"a\tb"_s, 3, u"b"_s },
        FieldCase { u"Bot3\tpl_blade.def\tstreet_blade"_s, 3, u"street_blade"_s },
        FieldCase { u"\tpl_jc.def"_s, 0, QString() }, FieldCase { QString(), 2, QString() }));

// fileLine is the text as it stands in the bot file, and listed is the same line as the panel's
// list should hold it.
struct LineCase {
    QString fileLine;
    QString listed;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << QString(c.fileLine).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

class NormalisedBotLineTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(NormalisedBotLineTest, LeavesSingleTabsBetweenFields)
{
    EXPECT_EQ(NormalisedBotLine(GetParam().fileLine), GetParam().listed);
}

// Any run of spaces and tabs, mixed or not, becomes one tab. Runs at the ends are not trimmed: "
// Bob" gains an empty first field and "Bob   " keeps one closing tab. A single space separates
// fields as well, so a name with a space in it would be split in two.
INSTANTIATE_TEST_SUITE_P(FileLines, NormalisedBotLineTest,
    ::testing::Values(LineCase { u"Bob pl_jc.def  jc_base2\t3"_s, u"Bob\tpl_jc.def\tjc_base2\t3"_s },
        LineCase { u"Bob \t  pl_jc.def\t\t\tjc_base2  \t 3"_s, u"Bob\tpl_jc.def\tjc_base2\t3"_s },
        LineCase { u" Bob\tpl_jc.def"_s, u"\tBob\tpl_jc.def"_s }, LineCase { QString(), QString() },
        LineCase { u"Alone"_s, u"Alone"_s }, LineCase { u"Bob   "_s, u"Bob\t"_s }));

struct AccuracyCase {
    QString field;
    // Without a value the bot has no accuracy of its own, which is different from an accuracy of
    // 0.
    std::optional<int> accuracy;
};

// Readable test names: the case's text with its tabs shown.
void PrintTo(const AccuracyCase &c, std::ostream *os)
{
    *os << QString(c.field).replace(QLatin1Char('\t'), u"\\t"_s).toStdString();
}

class AccuracyOfFieldTest : public ::testing::TestWithParam<AccuracyCase> { };

TEST_P(AccuracyOfFieldTest, RoundsAndLimits)
{
    EXPECT_EQ(AccuracyOfField(GetParam().field), GetParam().accuracy) << GetParam().field.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, AccuracyOfFieldTest,
    ::testing::Values(AccuracyCase { u"-1"_s, std::nullopt }, AccuracyCase { u"15"_s, 10 },
        AccuracyCase { u"-3"_s, 0 }, AccuracyCase { u"abc"_s, std::nullopt },
        AccuracyCase { QString(), std::nullopt }, AccuracyCase { u"street_blade"_s, std::nullopt },
        AccuracyCase { u"7"_s, 7 }, AccuracyCase { u"0"_s, 0 }, AccuracyCase { u"2.5"_s, 2 },
        AccuracyCase { u"3.5"_s, 4 }, AccuracyCase { u"-1.4"_s, std::nullopt }, AccuracyCase { u" 6 "_s, 6 },
        AccuracyCase { u"inf"_s, std::nullopt }, AccuracyCase { u"3x"_s, std::nullopt }));

TEST(BotLineFromFieldsTest, TrimsTheFieldsAndWritesMinusOneWithoutAccuracy)
{
    // The -1 written for a missing accuracy is the value AccuracyOfField reads back as missing, so
    // the two functions must keep agreeing on it.
    EXPECT_EQ(BotLineFromFields(u" Bob "_s, u"pl_jc.def "_s, u" jc_base"_s, std::nullopt),
        u"Bob\tpl_jc.def\tjc_base\t-1"_s);
    EXPECT_EQ(
        BotLineFromFields(u"Bob"_s, u"pl_jc.def"_s, u"jc_base"_s, 10), u"Bob\tpl_jc.def\tjc_base\t10"_s);
}

TEST(SkinsForModelTest, OffersEachModelsSkinsInOrderIgnoringCase)
{
    // The order is part of the check, as the two lists are compared element by element.
    EXPECT_EQ(BotModels(), (QStringList { u"pl_blade.def"_s, u"pl_jc.def"_s, u"pl_elexis.def"_s }));
    const QStringList blade = SkinsForModel(u"pl_blade.def"_s);
    // A fatal check, because first(), at(8) and last() below need a list of this length.
    ASSERT_EQ(blade.size(), 11);
    EXPECT_EQ(blade.first(), u"blade_base"_s);
    EXPECT_EQ(blade.at(8), u"blade_chembase_ico"_s);
    EXPECT_EQ(blade.last(), u"street_blade"_s);
    EXPECT_EQ(SkinsForModel(u"PL_JC.DEF"_s),
        (QStringList { u"jc_base"_s, u"jc_base2"_s, u"jc_base3"_s, u"jc_base4"_s, u"jc_base5"_s,
            u"jc_base6"_s, u"jc_base7"_s }));
    const QStringList elexis = SkinsForModel(u"pl_Elexis.def"_s);
    ASSERT_EQ(elexis.size(), 7);
    EXPECT_EQ(elexis.last(), u"elexis_bikini"_s);
    EXPECT_TRUE(SkinsForModel(u"pl_other.def"_s).isEmpty());
    // Letter case is ignored but blanks are not: one leading space makes the model unknown, so
    // callers have to trim first.
    EXPECT_TRUE(SkinsForModel(u" pl_jc.def"_s).isEmpty());
}

TEST(AccuracyTipTest, NamesTheBand)
{
    // The values sit on both sides of each band's edge: 2 and 3 for Low to Medium, 7 and 8 for
    // Medium to High.
    EXPECT_EQ(AccuracyTip(0), u"Low : 0"_s);
    EXPECT_EQ(AccuracyTip(2), u"Low : 2"_s);
    EXPECT_EQ(AccuracyTip(3), u"Medium : 3"_s);
    EXPECT_EQ(AccuracyTip(7), u"Medium : 7"_s);
    EXPECT_EQ(AccuracyTip(8), u"High : 8"_s);
    EXPECT_EQ(AccuracyTip(10), u"High : 10"_s);
}

} // namespace
