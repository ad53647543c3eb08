// The corrections and messages of the multiplayer number boxes and the password.
#include "launcher/shell/MultiplayerRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Feeds typed texts to the checks in mprules and compares what comes back: the corrected text, the
// bar value and the message. Each table row runs as a test of its own, so number boxes and
// passwords are covered by data, while the captions are checked by direct calls. The checks take
// strings and return results, so these tests open no window or dialog.
struct NumberCase {
    const char *box;
    QString typed;
    QString text;
    int bar;
    QString title;
    QString message;
    // Rows that expect a message with the Information icon may leave this off; the rows for fewer
    // than two players pass None.
    platform::Icon icon = platform::Icon::Information;
};

// googletest finds this by the argument's namespace, so it has to stay beside NumberCase. It makes
// a failing row show its box and typed text.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.box << " \"" << c.typed.toStdString() << "\"";
}

// Messages are compared character for character, so the \r\n breaks and the spelling are part of
// what is pinned.
const QString kOnePerson = u"Don't be a fool, you can't have a multiplayer game of \r\nSiN by yourself"_s;
const QString kNoPlayers
    = u"Don't be a fool, you can't have a multiplayer game of \r\nSiN without any players"_s;
const QString kFragNegative
    = u"With a negative fraglimit, the first player\r\n on a level will atomaticly win \r\nand you don't want that"_s;
const QString kTimeNegative
    = u"If the time limit is negative then \r\nthe levels will just cycle with no time for a\r\ngame in between"_s;

class NumberBoxTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberBoxTest, CorrectsAndTells)
{
    const NumberCase &c = GetParam();
    const QString box = QString::fromLatin1(c.box);
    // Any box name other than "max" or "frag" goes to the time limit check, so a new row must
    // spell its name exactly.
    const mprules::NumberCheck r = box == u"max"_s ? mprules::CheckMaxClients(c.typed)
        : box == u"frag"_s                         ? mprules::CheckFragLimit(c.typed)
                                                   : mprules::CheckTimeLimit(c.typed);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.barValue, c.bar);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.message, c.message);
    // A row without a message still carries the default icon, which says nothing about the result,
    // so the icon counts only beside a message.
    if (!c.message.isEmpty()) {
        EXPECT_EQ(r.icon, c.icon);
    }
}

// Text and bar can differ: "7.5" stays as typed while the bar takes 8, and "2.5" gives 2. The
// player limit is judged on the unrounded number, so "1.5" counts as no players, not as one person
// or two. Text that is no number falls back silently, to 8 players or a limit of 0. Limits above
// 32767 are also cut without a message.
INSTANTIATE_TEST_SUITE_P(Cases, NumberBoxTest,
    ::testing::Values(NumberCase { "max", u"300"_s, u"256"_s, 256, u"Max Players is 256"_s,
                          u"Sorry, you can't have more that 256 players on SiN"_s },
        NumberCase { "max", u"256"_s, u"256"_s, 256, {}, {} },
        NumberCase {
            "max", u"1"_s, u"2"_s, 2, u"Multiplayer With One Person?"_s, kOnePerson, platform::Icon::None },
        NumberCase {
            "max", u"0"_s, u"2"_s, 2, u"Multiplayer With No Players?"_s, kNoPlayers, platform::Icon::None },
        NumberCase {
            "max", u"-4"_s, u"2"_s, 2, u"Multiplayer With No Players?"_s, kNoPlayers, platform::Icon::None },
        NumberCase {
            "max", u"1.5"_s, u"2"_s, 2, u"Multiplayer With No Players?"_s, kNoPlayers, platform::Icon::None },
        NumberCase { "max", u"lots"_s, u"8"_s, 8, {}, {} }, NumberCase { "max", u""_s, u"8"_s, 8, {}, {} },
        NumberCase { "max", u"7.5"_s, u"7.5"_s, 8, {}, {} },
        NumberCase { "max", u" 12 "_s, u" 12 "_s, 12, {}, {} },
        NumberCase { "max", u"2"_s, u"2"_s, 2, {}, {} },
        NumberCase { "frag", u"-1"_s, u"0"_s, 0, u"Fraglimint must be positive"_s, kFragNegative },
        NumberCase { "frag", u"40000"_s, u"32767"_s, 32767, {}, {} },
        NumberCase { "frag", u"x1"_s, u"0"_s, 0, {}, {} },
        NumberCase { "frag", u"25"_s, u"25"_s, 25, {}, {} },
        NumberCase { "frag", u"2.5"_s, u"2.5"_s, 2, {}, {} },
        NumberCase { "time", u"-1"_s, u"0"_s, 0, u"Only use positive time limits"_s, kTimeNegative },
        NumberCase { "time", u"40000"_s, u"32767"_s, 32767, {}, {} },
        NumberCase { "time", u"ten"_s, u"0"_s, 0, {}, {} },
        NumberCase { "time", u"0"_s, u"0"_s, 0, {}, {} }));

struct PasswordCase {
    QString typed;
    // The trimmed password, expected back even when it is refused.
    QString text;
    bool valid;
};

void PrintTo(const PasswordCase &c, std::ostream *os)
{
    *os << '"' << c.typed.toStdString() << '"';
}

class PasswordTest : public ::testing::TestWithParam<PasswordCase> { };

TEST_P(PasswordTest, TrimsAndJudges)
{
    const PasswordCase &c = GetParam();
    const mprules::PasswordCheck r = mprules::CheckPassword(c.typed);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.valid, c.valid);
    if (c.valid) {
        EXPECT_TRUE(r.message.isEmpty());
    } else {
        EXPECT_EQ(r.title, u"Not A Valid Password!"_s);
        // The message shows one star for each character left after trimming, not the password
        // itself: "a:b" gives "*** is not a valid password!".
        EXPECT_EQ(r.message, QString(c.text.size(), QLatin1Char('*')) + u" is not a valid password!"_s);
    }
}

// Blanks around a password are trimmed and do no harm, but a blank inside it, a colon, a star, a
// semicolon or a double quote gets it refused.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordTest,
    ::testing::Values(PasswordCase { u"  secret  "_s, u"secret"_s, true },
        PasswordCase { u"se cret"_s, u"se cret"_s, false }, PasswordCase { u"a:b"_s, u"a:b"_s, false },
        PasswordCase { u"a*b"_s, u"a*b"_s, false }, PasswordCase { u"semi;colon"_s, u"semi;colon"_s, false },
        PasswordCase { u"\"q\""_s, u"\"q\""_s, false }, PasswordCase { u""_s, u""_s, true },
        PasswordCase { u"   "_s, u""_s, true }));

TEST(RunCaptionTest, FollowsTheMode)
{
    // The second argument matters only when the first is true: it then picks "Host &Game" or "Join
    // &Game".
    EXPECT_EQ(mprules::RunCaption(false, true), u"Run &SiN"_s);
    EXPECT_EQ(mprules::RunCaption(false, false), u"Run &SiN"_s);
    EXPECT_EQ(mprules::RunCaption(true, true), u"Host &Game"_s);
    EXPECT_EQ(mprules::RunCaption(true, false), u"Join &Game"_s);
    EXPECT_EQ(mprules::HostMessage(true), u"Host A Game As"_s);
    EXPECT_EQ(mprules::HostMessage(false), u"Join A Game At"_s);
}

} // namespace
