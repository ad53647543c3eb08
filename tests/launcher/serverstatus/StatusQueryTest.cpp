// The status query against the stand-in game server, one reply kind at a time.
#include "launcher/serverstatus/StatusReply.h"
#include "tests/launcher/serverstatus/StatusTestSupport.h"
#include "tests/support/StatusServer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

namespace {

// One row of the table: the reply the server gives and the status expected from it. Offline rows
// leave the texts empty and the counts at 0, since the test compares all fields either way.
struct KindCase {
    StatusReplyKind kind;
    bool online;
    QString hostName;
    QString map;
    int players;
    int maxPlayers;
    // When offline.
    QString error;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << qPrintable(testsupport::statusReplyKindName(c.kind));
}

class StatusQueryKinds : public ::testing::TestWithParam<KindCase> { };

TEST_P(StatusQueryKinds, AnswersAsTheServerDid)
{
    const KindCase &c = GetParam();
    StatusServer server(c.kind);
    ASSERT_TRUE(server.listen());
    QElapsedTimer clock;
    // The clock also covers the 20 ms tail wait in runBatch(), so below it serves only as a lower
    // bound.
    clock.start();
    const statustest::BatchRun run = statustest::runBatch({ server.address() });
    const qint64 took = clock.elapsed();
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.entries, 1);
    // runBatch() keeps the event loop running for a moment after the end, so a doubled signal
    // would make this 2.
    EXPECT_EQ(run.finishedSignals, 1);
    const ServerStatus status = run.results.value(0);
    EXPECT_EQ(status.online, c.online);
    EXPECT_EQ(status.hostName, c.hostName);
    EXPECT_EQ(status.map, c.map);
    EXPECT_EQ(status.players, c.players);
    EXPECT_EQ(status.playerList.size(), c.players);
    EXPECT_EQ(status.maxPlayers, c.maxPlayers);
    EXPECT_EQ(status.error, c.error);
    const StatusLimits limits = statustest::quickLimits();
    for (const QByteArray &request : server.requests())
        EXPECT_EQ(request, StatusRequest());
    if (c.online) {
        // One request, answered at once: the ping is the round trip, not the timeout.
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_GE(status.pingMs, 0);
        EXPECT_LT(status.pingMs, limits.attemptTimeoutMs);
        if (c.kind == StatusReplyKind::Normal) {
            EXPECT_EQ(status.playerList.value(2).name, u"J\u00f6rg"_s);
        }
    } else {
        EXPECT_EQ(status.pingMs, -1);
        EXPECT_TRUE(status.playerList.isEmpty());
        // The first request and one retry, each given its full time.
        EXPECT_EQ(server.requests().size(), limits.attempts);
        // With 2 attempts of 400 ms the query has to last at least 750 ms; the 50 ms are slack for
        // timers that fire early. The garbage row comes through here too, so an unreadable reply
        // must not end an attempt before its time.
        EXPECT_GE(took, limits.attempts * limits.attemptTimeoutMs - 50);
    }
}

// A missing or cut part still counts as online, while the error text tells a server that sent
// something unreadable from one that was not heard. The huge row expects the reader's own caps:
// 512 slots are reported as sent, but the list stops at kMaxPlayers.
INSTANTIATE_TEST_SUITE_P(Kinds, StatusQueryKinds,
    ::testing::Values(
        KindCase { StatusReplyKind::Normal, true, u"Tarvex Test"_s, u"dm/sintest"_s, 3, 16, {} },
        KindCase { StatusReplyKind::Empty, true, u"Empty Arena"_s, u"dm/empty"_s, 0, 8, {} },
        KindCase { StatusReplyKind::SixtyFour, true, u"Full House"_s, u"dm/big"_s, 64, 64, {} },
        KindCase { StatusReplyKind::MissingKey, true, u"No Map Here"_s, {}, 1, 12, {} },
        KindCase { StatusReplyKind::Truncated, true, u"Tarvex Test"_s, u"dm/sintest"_s, 2, 16, {} },
        KindCase {
            StatusReplyKind::Huge, true, QString(kMaxValueBytes, u'H'), u"dm/huge"_s, kMaxPlayers, 512, {} },
        KindCase { StatusReplyKind::Garbage, false, {}, {}, 0, 0, u"unreadable reply"_s },
        KindCase { StatusReplyKind::Silent, false, {}, {}, 0, 0, u"no reply"_s },
        KindCase { StatusReplyKind::OtherPort, false, {}, {}, 0, 0, u"no reply"_s }),
    [](const ::testing::TestParamInfo<KindCase> &info) {
        // The kind's name becomes part of the test name, so it has to be unique and made of
        // letters, digits and underscores.
        return testsupport::statusReplyKindName(info.param.kind).toStdString();
    });

TEST(StatusQuery, RetriesOnceWhenTheFirstRequestIsLost)
{
    StatusServer server(StatusReplyKind::Normal);
    ASSERT_TRUE(server.listen());
    server.setIgnoreFirst(1);
    const ServerStatus status = statustest::queryOne(server.address());
    EXPECT_TRUE(status.online);
    EXPECT_EQ(status.map, u"dm/sintest"_s);
    // The server records the request it ignores as well, hence 2. A ping timed from the first
    // request would include the lost attempt and come to 400 ms or more.
    EXPECT_EQ(server.requests().size(), 2);
    // Timed from the request that was answered.
    EXPECT_LT(status.pingMs, statustest::quickLimits().attemptTimeoutMs);
}

TEST(StatusQuery, GivesUpWhenTheRetryIsLostToo)
{
    StatusServer server(StatusReplyKind::Normal);
    ASSERT_TRUE(server.listen());
    // Exactly as many requests are ignored as the query may send; a third one would be answered
    // and turn the result online.
    server.setIgnoreFirst(2);
    const ServerStatus status = statustest::queryOne(server.address());
    EXPECT_FALSE(status.online);
    EXPECT_EQ(status.error, u"no reply"_s);
    EXPECT_EQ(server.requests().size(), 2);
}

struct SpoofCase {
    const char *name;
    QHostAddress from;
    // True sends the fake from the server's port number on another address, false from a different
    // port.
    bool samePort;
};

void PrintTo(const SpoofCase &c, std::ostream *os)
{
    *os << c.name;
}

class StatusQuerySpoofed : public ::testing::TestWithParam<SpoofCase> { };

// A faster reply from anywhere but the server asked is dropped; the real one still counts.
TEST_P(StatusQuerySpoofed, TakesOnlyTheServersOwnReply)
{
    StatusServer server(StatusReplyKind::Normal);
    ASSERT_TRUE(server.listen());
    // The fake is a well-formed reply, so its content gives no reason to drop it; only the
    // sender's address and port do.
    const QByteArray fake = QByteArrayLiteral("\xff\xff\xff\xffprint\n\\hostname\\Spoofed\\mapname\\trap\n");
    if (!server.spoofFirst(fake, GetParam().from, GetParam().samePort))
        GTEST_SKIP() << "cannot bind " << qPrintable(GetParam().from.toString());
    const ServerStatus status = statustest::queryOne(server.address());
    EXPECT_TRUE(status.online);
    EXPECT_EQ(status.hostName, u"Tarvex Test"_s);
    EXPECT_EQ(status.map, u"dm/sintest"_s);
}

// One sender shares the server's address and the other its port, so a check of just one of the two
// would let a fake through.
INSTANTIATE_TEST_SUITE_P(Senders, StatusQuerySpoofed,
    ::testing::Values(SpoofCase { "another_port", QHostAddress(QHostAddress::LocalHost), false },
        SpoofCase { "another_address", QHostAddress(u"127.0.0.2"_s), true }),
    [](const ::testing::TestParamInfo<SpoofCase> &info) { return std::string(info.param.name); });

TEST(StatusQuery, ResolvesHostNames)
{
    StatusServer server(StatusReplyKind::Empty);
    ASSERT_TRUE(server.listen());
    const ServerStatus status = statustest::queryOne(u"localhost:"_s + QString::number(server.port()));
    EXPECT_TRUE(status.online) << qPrintable(status.error);
    EXPECT_EQ(status.hostName, u"Empty Arena"_s);
}

TEST(StatusQuery, AnInvalidAddressIsOfflineAtOnce)
{
    QElapsedTimer clock;
    clock.start();
    // Port 0, a port above 65535, an empty text and a host name with a blank in it.
    for (const QString &address : { u"127.0.0.1:0"_s, u"127.0.0.1:99999"_s, u""_s, u"host name:1"_s }) {
        const ServerStatus status = statustest::queryOne(address);
        EXPECT_FALSE(status.online) << qPrintable(address);
        EXPECT_EQ(status.error, u"invalid address"_s) << qPrintable(address);
    }
    // All four queries together, tail waits included, have to take less than one attempt, so none
    // of them may wait for a reply.
    EXPECT_LT(clock.elapsed(), statustest::quickLimits().attemptTimeoutMs);
}

} // namespace
