// The status reply reader on a table of good, broken and hostile replies.
#include "launcher/serverstatus/StatusReply.h"

#include "tests/support/StatusServer.h"

#include <cctype>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::statusReplyBytes;
using testsupport::StatusReplyKind;

namespace {

// The start of a readable reply. The last hex escape ends by itself before the "p", which is no
// hex digit.
const QByteArray kHeader = QByteArrayLiteral("\xff\xff\xff\xffprint\n");

// One row of the reader's table. For rows that are not readable the test looks at that flag alone,
// so their other fields stay empty.
struct ReplyCase {
    const char *name;
    QByteArray bytes;
    bool readable;
    QString hostName;
    QString map;
    int maxPlayers;
    QList<PlayerStatus> players;
    // Rules that must be there with exactly this value; rulesCount -1 = not checked.
    QMap<QString, QString> someRules;
    int rulesCount = -1;
};

// Builds a row the reader must accept. Rows that leave out the last two arguments check no rules
// and no rule count.
ReplyCase readable(const char *name, const QByteArray &bytes, const QString &hostName, const QString &map,
    int maxPlayers, const QList<PlayerStatus> &players, const QMap<QString, QString> &someRules = {},
    int rulesCount = -1)
{
    return ReplyCase { name, bytes, true, hostName, map, maxPlayers, players, someRules, rulesCount };
}

// Builds a row for which the reader must return no status at all, as opposed to an online status
// with empty fields.
ReplyCase notAReply(const char *name, const QByteArray &bytes)
{
    return ReplyCase { name, bytes, false, {}, {}, 0, {}, {}, -1 };
}

void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << c.name;
}

class StatusReplyTest : public ::testing::TestWithParam<ReplyCase> { };

TEST_P(StatusReplyTest, ReadsWhatTheServerSent)
{
    const ReplyCase &c = GetParam();
    const std::optional<ServerStatus> status = ReadStatusReply(c.bytes);
    ASSERT_EQ(status.has_value(), c.readable);
    // Past the assertion an empty result is the expected one, and there is nothing left to
    // compare.
    if (!status) return;
    EXPECT_TRUE(status->online);
    EXPECT_EQ(status->hostName, c.hostName);
    EXPECT_EQ(status->map, c.map);
    EXPECT_EQ(status->maxPlayers, c.maxPlayers);
    EXPECT_EQ(status->playerList, c.players);
    EXPECT_EQ(status->players, c.players.size());
    // The reader sees only bytes and no clock, so the ping keeps its "not measured" value; the
    // query has to fill it in.
    EXPECT_EQ(status->pingMs, -1);
    // The fallback text tells an absent rule from one with an empty value: the cut-off key
    // "maxcli" must give an empty text here, not "<missing>".
    for (auto it = c.someRules.cbegin(); it != c.someRules.cend(); ++it)
        EXPECT_EQ(status->rules.value(it.key(), u"<missing>"_s), it.value()) << qPrintable(it.key());
    if (c.rulesCount >= 0) {
        EXPECT_EQ(status->rules.size(), c.rulesCount);
    }
}

// The players of the normal reply in the order sent. The truncated reply breaks off in the third
// line, so its row takes the first two.
QList<PlayerStatus> normalPlayers()
{
    return { { u"Elexis"_s, 12, 45 }, { u"Blade Runner"_s, -1, 120 }, { u"J\u00f6rg"_s, 3, 60 } };
}

// Lists players numbered first to first + count - 1, with score and ping worked out from the
// number. The lambdas passed in must capture nothing, or they would not convert to function
// pointers. For the full server, player 1 gets score 1 * 3 - 20 = -17 and ping 11, player 64 gets
// 172 and 74.
QList<PlayerStatus> numberedPlayers(int first, int count, int (*score)(int), int (*ping)(int))
{
    QList<PlayerStatus> list;
    for (int i = first; i < first + count; ++i)
        list.append({ u"Player "_s + QString::number(i), score(i), ping(i) });
    return list;
}

// Past a good header the reader is lenient: a broken info line gives no rules but the players
// after it still count, and a broken player line is skipped alone. Text is read as Windows-1252,
// so byte 0x80 becomes the euro sign, while control characters and the unassigned byte 0x90 become
// "?". In the row with two mapname keys the first value stays and "odd" gets an empty one, which
// makes 2 rules.
INSTANTIATE_TEST_SUITE_P(Replies, StatusReplyTest,
    ::testing::Values(
        readable("good", statusReplyBytes(StatusReplyKind::Normal), u"Tarvex Test"_s, u"dm/sintest"_s, 16,
            normalPlayers(), { { u"deathmatch"_s, u"1"_s }, { u"version"_s, u"SiN 1.12"_s } }, 6),
        readable("empty server", statusReplyBytes(StatusReplyKind::Empty), u"Empty Arena"_s, u"dm/empty"_s, 8,
            {}, {}, 3),
        readable("sixty-four players", statusReplyBytes(StatusReplyKind::SixtyFour), u"Full House"_s,
            u"dm/big"_s, 64,
            numberedPlayers(
                1, 64, [](int i) { return i * 3 - 20; }, [](int i) { return 10 + i; })),
        readable("missing map key", statusReplyBytes(StatusReplyKind::MissingKey), u"No Map Here"_s, {}, 12,
            { { u"Solo"_s, 5, 33 } }, {}, 2),
        readable("no keys at all", kHeader + "\\\n1 2 \"a\"\n", {}, {}, 0, { { u"a"_s, 1, 2 } }, {}, 0),
        readable("info line without its backslash", kHeader + "hostname\\x\\mapname\\y\n1 2 \"a\"\n", {}, {},
            0, { { u"a"_s, 1, 2 } }, {}, 0),
        readable("header only", kHeader, {}, {}, 0, {}, {}, 0),
        readable("truncated inside a player line", statusReplyBytes(StatusReplyKind::Truncated),
            u"Tarvex Test"_s, u"dm/sintest"_s, 16, normalPlayers().first(2)),
        readable("truncated inside the info line", kHeader + "\\hostname\\Cut Short\\mapname\\dm1\\maxcli",
            u"Cut Short"_s, u"dm1"_s, 0, {}, { { u"maxcli"_s, QString() } }, 3),
        readable("broken player lines are skipped",
            kHeader
                + "\\mapname\\dm1\n"
                  "abc 1 \"letters\"\n"
                  "5 \"no ping\"\n"
                  "5 6 no quotes\n"
                  "5 6 \"unterminated\n"
                  "1234567890 1 \"score overflows\"\n"
                  "1 -5 \"negative ping\"\n"
                  "1 2\"no blank\"\n"
                  "1 2 \"after\" trailing\n"
                  "\n"
                  "  7\t 8  \"Kept\"  \n"
                  "-3 999 \"\"\n",
            {}, u"dm1"_s, 0, { { u"Kept"_s, 7, 8 }, { QString(), -3, 999 } }),
        readable("quotes inside names run to the last quote",
            kHeader + "\\mapname\\dm1\n3 40 \"The \"Boss\"\"\n4 41 \"\"\"\n", {}, u"dm1"_s, 0,
            { { u"The \"Boss\""_s, 3, 40 }, { u"\""_s, 4, 41 } }),
        readable("Windows-1252 text",
            kHeader
                + "\\hostname\\Caf\xe9 \x80uro\\mapname\\dm/\xdf\\maxclients\\4\\n\xe4me\\\x93q\x94\n"
                  "1 2 \"J\xf6rg\"\n3 4 \"\x8a\x9e\"\n",
            u"Caf\u00e9 \u20acuro"_s, u"dm/\u00df"_s, 4,
            { { u"J\u00f6rg"_s, 1, 2 }, { u"\u0160\u017e"_s, 3, 4 } },
            { { u"n\u00e4me"_s, u"\u201cq\u201d"_s } }),
        readable("control characters never reach the screen",
            kHeader + "\\hostname\\A\x1b[2JB\\mapname\\m\x07\n1 2 \"\x1b]0;x\x90y\"\n", u"A?[2JB"_s, u"m?"_s,
            0, { { u"?]0;x?y"_s, 1, 2 } }),
        readable("CR LF line ends", kHeader + "\\mapname\\dm1\r\n1 2 \"a\"\r\n", {}, u"dm1"_s, 0,
            { { u"a"_s, 1, 2 } }),
        readable("a zero byte ends the text",
            kHeader
                + QByteArrayLiteral("\\mapname\\dm1\n1 2 \"a\"\n\0"
                                    "3 4 \"hidden\"\n"),
            {}, u"dm1"_s, 0, { { u"a"_s, 1, 2 } }),
        readable("the first of two same keys counts", kHeader + "\\mapname\\one\\mapname\\two\\odd\n", {},
            u"one"_s, 0, {}, { { u"odd"_s, QString() } }, 2),
        readable("maxclients that is no number", kHeader + "\\maxclients\\lots\n", {}, {}, 0, {}),
        readable("negative maxclients", kHeader + "\\maxclients\\-4\n", {}, {}, 0, {}),
        notAReply("garbage", statusReplyBytes(StatusReplyKind::Garbage)), notAReply("nothing", QByteArray()),
        notAReply("another command", QByteArrayLiteral("\xff\xff\xff\xffinfoResponse\n\\a\\b")),
        notAReply("header without its line end", QByteArrayLiteral("\xff\xff\xff\xffprint")),
        notAReply("three 0xFF bytes", QByteArrayLiteral("\xff\xff\xffprint\n\\mapname\\dm1"))),
    [](const ::testing::TestParamInfo<ReplyCase> &info) {
        // googletest allows only letters, digits and underscores here, so "empty server" becomes
        // "empty_server". Two rows must not become equal by this, since test names have to be
        // unique.
        std::string name = info.param.name;
        for (char &ch : name) {
            // The cast matters because isalnum() is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// Every field is cut and every count capped, however much one datagram holds.
TEST(StatusReplyBounds, CutsOversizedFieldsAndCapsCounts)
{
    const QByteArray huge = statusReplyBytes(StatusReplyKind::Huge);
    // 65507 bytes is the largest UDP payload over IPv4: 65535 less 20 bytes of IP header and 8 of
    // UDP header.
    ASSERT_EQ(huge.size(), 65507);
    const std::optional<ServerStatus> status = ReadStatusReply(huge);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->hostName, QString(kMaxValueBytes, u'H'));
    EXPECT_EQ(status->map, u"dm/huge"_s);
    EXPECT_EQ(status->maxPlayers, 512);
    // Asserted rather than expected, because back() below needs a list that is not empty.
    ASSERT_EQ(status->playerList.size(), kMaxPlayers);
    EXPECT_EQ(status->players, kMaxPlayers);
    // The cap keeps the players that come first and drops the rest. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(status->playerList.back(), (PlayerStatus { u"Player 255"_s, 255, 255 }));

    QByteArray rules = kHeader;
    // 500 short rules use up the cap before the oversized rule comes, so that one has to be
    // dropped.
    for (int i = 0; i < 500; ++i)
        rules += "\\key" + QByteArray::number(i) + "\\v";
    rules += "\\" + QByteArray(100, 'k') + "\\" + QByteArray(1000, 'v');
    rules += "\n1 2 \"" + QByteArray(200, 'n') + "\"\n";
    const std::optional<ServerStatus> many = ReadStatusReply(rules);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->rules.size(), kMaxRules);
    // Looked up under its shortened form, since that is the key it would have been stored under.
    EXPECT_FALSE(many->rules.contains(QString(kMaxKeyBytes, u'k')));
    // A full rule table must not stop the reading: the player line after it still counts.
    ASSERT_EQ(many->playerList.size(), 1);
    EXPECT_EQ(many->playerList.front().name, QString(kMaxNameBytes, u'n'));

    // The same oversized rule on its own is kept with key and value cut, which shows that it was
    // missing above because of the cap and not because of its length.
    QByteArray longOnes = kHeader + "\\" + QByteArray(100, 'k') + "\\" + QByteArray(1000, 'v') + "\n";
    const std::optional<ServerStatus> cut = ReadStatusReply(longOnes);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rules.value(QString(kMaxKeyBytes, u'k')), QString(kMaxValueBytes, u'v'));

    // Bytes beyond what one datagram can hold are never read.
    QByteArray beyond = kHeader + "\\mapname\\dm1\n";
    // Pads with empty lines to exactly kMaxDatagramBytes, so the player line starts at the first
    // byte that must not be read. Empty lines add no players themselves.
    beyond += QByteArray(kMaxDatagramBytes - beyond.size(), '\n');
    beyond += "1 2 \"past the end\"\n";
    const std::optional<ServerStatus> past = ReadStatusReply(beyond);
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->playerList.isEmpty());
}

TEST(StatusRequestBytes, AreWhatQstatSends)
{
    // The comparison covers the length too, so a terminating zero byte sent along would fail here.
    EXPECT_EQ(StatusRequest(),
        QByteArray("\xff\xff\xff\xff"
                   "status 23\n"));
}

} // namespace
