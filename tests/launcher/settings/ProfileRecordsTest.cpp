// The profile records as text, without a window.
#include "launcher/settings/ProfileRecords.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Turns profile states into text with EncodeProfile and back with DecodeProfile, and compares both
// directions with literal text. The default state fixes the exact written form, and unusualState
// supplies awkward values for a round trip that expectSameState checks field by field. The reading
// tests cut, loosen or damage the default text. A successful read may stop after six, seven or
// eight records, while a failed one still reports how many good records came before the bad one.
ProfileState unusualState()
{
    ProfileState s;
    s.alwaysSave = 0;
    s.checkAllErrors = 0;
    s.alwaysIncCommand = u"bind q \"quit\"; echo \"a, b\""_s;
    s.alwaysExecCFG = u"  spaced, cfg  "_s;
    s.cdLetter = u"E:"_s;
    s.mapName = u"ctf/castle"_s;
    s.maxPlayers = u"32"_s;
    s.fragLimit = u"-5"_s;
    s.timeLimit = u"abc"_s;
    s.modName = u"ctf"_s;
    s.checkForMaps = -1;
    s.autoJoin = 0;
    s.multiplayer = 0;
    s.closeOnRun = 0;
    s.dedicated = true;
    s.delAllMapFiles = 0;
    s.addIDMaps = 0;
    s.usePassword = 1;
    s.passwordField = u"TVP1:abc+/="_s;
    s.autoCreateAutoexec = false;
    s.dmFlags = 49151;
    s.extraDMFlag = 1;
    s.extraDMFlagText = u"12x"_s;
    s.allowDownload = { 0, 1, 0, 1, 0 };
    // 32767 and -32768 are the ends of the signed 16-bit range and must survive the round trip.
    // The IntegerTooLarge case below puts 40000 into the same record and expects a failure.
    s.flood = { -3, 32767, -32768 };
    s.filterban = 0;
    s.hostGame = false;
    s.hostName = u"\"quoted\" host"_s;
    s.parameters = u"\""_s;
    s.usePort = 1;
    s.port = u"27910"_s;
    return s;
}

// EXPECT rather than ASSERT lets one run list every field that differs. A field added to
// ProfileState needs a line here too, or the round trip would lose it unnoticed.
void expectSameState(const ProfileState &a, const ProfileState &b)
{
    EXPECT_EQ(a.alwaysSave, b.alwaysSave);
    EXPECT_EQ(a.checkAllErrors, b.checkAllErrors);
    EXPECT_EQ(a.alwaysIncCommand, b.alwaysIncCommand);
    EXPECT_EQ(a.alwaysExecCFG, b.alwaysExecCFG);
    EXPECT_EQ(a.cdLetter, b.cdLetter);
    EXPECT_EQ(a.mapName, b.mapName);
    EXPECT_EQ(a.maxPlayers, b.maxPlayers);
    EXPECT_EQ(a.fragLimit, b.fragLimit);
    EXPECT_EQ(a.timeLimit, b.timeLimit);
    EXPECT_EQ(a.modName, b.modName);
    EXPECT_EQ(a.checkForMaps, b.checkForMaps);
    EXPECT_EQ(a.autoJoin, b.autoJoin);
    EXPECT_EQ(a.multiplayer, b.multiplayer);
    EXPECT_EQ(a.closeOnRun, b.closeOnRun);
    EXPECT_EQ(a.dedicated, b.dedicated);
    EXPECT_EQ(a.delAllMapFiles, b.delAllMapFiles);
    EXPECT_EQ(a.addIDMaps, b.addIDMaps);
    EXPECT_EQ(a.usePassword, b.usePassword);
    EXPECT_EQ(a.passwordField, b.passwordField);
    EXPECT_EQ(a.autoCreateAutoexec, b.autoCreateAutoexec);
    EXPECT_EQ(a.dmFlags, b.dmFlags);
    EXPECT_EQ(a.extraDMFlag, b.extraDMFlag);
    EXPECT_EQ(a.extraDMFlagText, b.extraDMFlagText);
    EXPECT_EQ(a.allowDownload, b.allowDownload);
    EXPECT_EQ(a.flood, b.flood);
    EXPECT_EQ(a.filterban, b.filterban);
    EXPECT_EQ(a.hostGame, b.hostGame);
    EXPECT_EQ(a.hostName, b.hostName);
    EXPECT_EQ(a.parameters, b.parameters);
    EXPECT_EQ(a.usePort, b.usePort);
    EXPECT_EQ(a.port, b.port);
}

// The trailing _s applies to the whole joined literal. Each record ends in CR LF, so splitting at
// the line ends gives nine pieces: the records at index 0 to 7 and an empty last one. Joining the
// pieces again therefore restores the final line end. The tests below cut and patch this text by
// those indexes.
const QString kDefaultsText
    = u"-1,-1,\"\",\"\",\"D:\",\"\",\"8\",\"0\",\"0\",\"\",0,-1,1,1,#FALSE#,-1,-1,0,\"\",#TRUE#\r\n"
      "0,0,\"0\"\r\n"
      "1,1,1,1,1\r\n"
      "10,1,0,1\r\n"
      "#TRUE#,\"\"\r\n"
      "\"\"\r\n"
      "\"0\",0\r\n"
      "0,\"22450\"\r\n"_s;

} // namespace

TEST(ProfileRecords, DefaultsAreWrittenInTheEightRecordForm)
{
    EXPECT_EQ(EncodeProfile(ProfileState()), kDefaultsText);
}

TEST(ProfileRecords, FlagsNumberIsWrittenInFull)
{
    // The comma belongs to the expected text because it proves that the number ends there. A
    // default six-digit conversion would give 1e+05 for 100000; here that value must appear digit
    // by digit, while 1e15 is expected in exponent form with a capital E.
    for (const auto &[value, text] :
        { std::pair { 100000.0, u"100000,"_s }, std::pair { 1e15, u"1E+15,"_s } }) {
        ProfileState s;
        s.dmFlags = value;
        const QString encoded = EncodeProfile(s);
        // Section 1 is the second record, which opens with dmFlags. Only as many characters as the
        // expected text has are compared, so the rest of the record doesn't matter.
        EXPECT_EQ(encoded.section(u"\r\n"_s, 1, 1).left(text.size()), text);
        EXPECT_EQ(DecodeProfile(encoded).state.dmFlags, value);
    }
}

TEST(ProfileRecords, EveryFieldReadsBackUnchangedQuotesAndCommasIncluded)
{
    const ProfileState written = unusualState();
    const QString text = EncodeProfile(written);
    // A double quote inside a text is written twice.
    EXPECT_TRUE(text.startsWith(u"0,0,\"bind q \"\"quit\"\"; echo \"\"a, b\"\"\",\"  spaced, cfg  \","_s))
        << qPrintable(text);
    // One quote becomes four characters: the opening quote, the doubled quote and the closing
    // quote. The line ends on both sides make sure that this is a whole record.
    EXPECT_TRUE(text.contains(u"\r\n\"\"\"\"\r\n"_s)) << "a parameters text of one quote";

    const ProfileReadResult read = DecodeProfile(text);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.records, 8);
    expectSameState(read.state, written);
}

TEST(ProfileRecords, ReadingIsLenientWhereTheFormAllowsIt)
{
    // Blanks around unquoted fields, LF line ends, a truth read as a number and
    // a number read as a truth, a whole number with a decimal point.
    const QString text
        = u" #TRUE# , 0 ,\"\",\"\",\"D:\",\"\",\"8\",\"0\",\"0\",\"\",0,-1, 1 ,1,-1,-1,-1,0,\"\",0\n"
          "49151.0,0,\"0\"\n"
          "1,1,1,1,1\n"
          "10,1,0,1\n"
          "0,unquoted text\n"
          "\"p\"\n"_s;
    const ProfileReadResult read = DecodeProfile(text);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.records, 6);
    // A truth in an integer field reads as -1 for #TRUE#, not as 1.
    EXPECT_EQ(read.state.alwaysSave, -1);
    EXPECT_TRUE(read.state.dedicated);
    EXPECT_FALSE(read.state.autoCreateAutoexec);
    EXPECT_EQ(read.state.dmFlags, 49151);
    EXPECT_FALSE(read.state.hostGame);
    EXPECT_EQ(read.state.hostName, u"unquoted text"_s);
}

TEST(ProfileRecords, SixOrSevenRecordsAreEnoughAndKeepTheRest)
{
    ProfileState start;
    start.port = u"1234"_s;
    start.usePort = 1;
    const QStringList lines = kDefaultsText.split(u"\r\n"_s);

    // The second argument supplies the values for records the text doesn't have. With six records
    // the port stays at 1234 instead of falling back to the default 22450.
    const ProfileReadResult six = DecodeProfile(lines.mid(0, 6).join(u"\r\n"_s) + u"\r\n"_s, start);
    EXPECT_TRUE(six.ok);
    EXPECT_EQ(six.records, 6);
    EXPECT_EQ(six.state.port, u"1234"_s);
    EXPECT_EQ(six.state.usePort, 1);

    // No line end follows the seventh record here, so the end of the text must close a record as
    // well.
    const ProfileReadResult seven = DecodeProfile(lines.mid(0, 7).join(u"\r\n"_s), start);
    EXPECT_TRUE(seven.ok);
    EXPECT_EQ(seven.records, 7);

    // An empty line after the last record is ignored, whereas the BlankLineInside case shows that
    // one between records is an error.
    const ProfileReadResult trailingBlank = DecodeProfile(lines.mid(0, 6).join(u"\r\n"_s) + u"\r\n\r\n"_s);
    EXPECT_TRUE(trailingBlank.ok);
    EXPECT_EQ(trailingBlank.records, 6);
}

struct BrokenProfile {
    const char *name;
    QString text;
    int recordsRead;
};

// GoogleTest finds this overload through the argument's type, so it has to stay in the namespace
// of BrokenProfile. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BrokenProfile &c, std::ostream *os)
{
    *os << c.name;
}

class ProfileRecordsBroken : public ::testing::TestWithParam<BrokenProfile> { };

TEST_P(ProfileRecordsBroken, IsAReadingErrorAfterTheGoodRecords)
{
    const ProfileReadResult read = DecodeProfile(GetParam().text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.records, GetParam().recordsRead);
}

namespace {

// The index counts from zero, so replacing line n leaves n good records before it. For example,
// withLine(3, ...) damages the fourth record, and the case expects 3 records read.
QString withLine(int index, const QString &line)
{
    QStringList lines = kDefaultsText.split(u"\r\n"_s);
    lines[index] = line;
    return lines.join(u"\r\n"_s);
}

} // namespace

// Optional records may be absent but not wrong: BadOptionalRecord has seven good records, yet its
// bad eighth fails the read. Limits depend on the field, as 5 is refused for a check state
// although flood accepts far larger numbers. 1e400 is beyond the range of a double. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRecordsBroken,
    ::testing::Values(BrokenProfile { "Empty", QString(), 0 },
        BrokenProfile { "OnlyBlanks", u"  \r\n \r\n"_s, 0 },
        BrokenProfile { "Garbage", u"\x01\x02garbage\xff"_s, 0 },
        BrokenProfile { "FiveLines", kDefaultsText.section(u"\r\n"_s, 0, 4), 5 },
        BrokenProfile { "BlankLineInside", withLine(2, QString()), 2 },
        BrokenProfile { "TooFewFields", withLine(3, u"10,1,0"_s), 3 },
        BrokenProfile { "TooManyFields", withLine(4, u"#TRUE#,\"\",\"x\""_s), 4 },
        BrokenProfile { "WordForInteger", withLine(2, u"1,1,yes,1,1"_s), 2 },
        BrokenProfile { "IntegerTooLarge", withLine(3, u"40000,1,0,1"_s), 3 },
        BrokenProfile { "CheckStateOutOfRange", withLine(1, u"0,5,\"0\""_s), 1 },
        BrokenProfile { "BadTruth", withLine(4, u"#MAYBE#,\"\""_s), 4 },
        BrokenProfile { "NumberTooLarge", withLine(1, u"1e400,0,\"0\""_s), 1 },
        BrokenProfile { "NumberWithComma", withLine(1, u"49151;5,0,\"0\""_s), 1 },
        BrokenProfile { "UnclosedQuote", withLine(5, u"\"abc"_s), 5 },
        BrokenProfile { "TextAfterQuote", withLine(5, u"\"abc\"def"_s), 5 },
        BrokenProfile { "BadOptionalRecord", withLine(7, u"x,\"22450\""_s), 7 },
        BrokenProfile { "CutAfterAComma", withLine(7, u"1,"_s), 7 },
        BrokenProfile { "MissingField", withLine(2, u"1,1,,1,1"_s), 2 },
        BrokenProfile { "LineOfOneMegabyte", withLine(5, u"\""_s + QString(1024 * 1024, u'x') + u"\""_s), 5 },
        BrokenProfile { "GarbageLineOfOneMegabyte", QString(1024 * 1024, u'#'), 0 }),
    [](const auto &info) { return std::string(info.param.name); });
