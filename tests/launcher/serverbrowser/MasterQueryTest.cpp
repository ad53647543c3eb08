// One master's list against the stand-in master: one datagram or many, the
// faulty kinds, the bound of 4,096 servers, and answers only from the master asked.
#include "launcher/serverbrowser/MasterQuery.h"

#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/MasterServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using testsupport::ListedServer;
using testsupport::MasterReplyKind;
using testsupport::MasterServer;

namespace {

struct MasterRun {
    bool ended = false;
    int finishedSignals = 0;
    // Starts at -1 so that a reported count of 0 differs from no report.
    int count = -1;
    QString error;
    QStringList listed;
    int listedSignals = 0;
    qint64 elapsedMs = 0;
};

MasterRun runMaster(const QString &address, const MasterLimits &limits = browsertest::quickLimits().master)
{
    MasterRun run;
    MasterQuery query(address, limits);
    QObject::connect(&query, &MasterQuery::listed, &query, [&run](const QList<ServerEndpoint> &endpoints) {
        ++run.listedSignals;
        for (const ServerEndpoint &e : endpoints)
            run.listed << e.toString();
    });
    QObject::connect(&query, &MasterQuery::finished, &query, [&run](int count, const QString &error) {
        ++run.finishedSignals;
        run.count = count;
        run.error = error;
    });
    QElapsedTimer clock;
    clock.start();
    query.start();
    // Connections and state set up after start() would miss a result delivered inside it. This
    // holds for an invalid address too, as that test also passes through here.
    EXPECT_EQ(run.finishedSignals, 0) << "never before the event loop";
    run.ended = QTest::qWaitFor([&run] { return run.finishedSignals > 0; }, 15000);
    run.elapsedMs = clock.elapsed();
    QTest::qWait(30);
    return run;
}

QList<ListedServer> documentationServers(int count)
{
    QList<ListedServer> servers;
    for (int i = 0; i < count; ++i)
        servers.append(
            { QHostAddress(quint32((192u << 24) | (2u << 8) | quint32(i % 250 + 1))), quint16(20000 + i) });
    return servers;
}

TEST(MasterQuery, ReadsAListSplitOverSeveralDatagramsInTheMastersOrder)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    master.setServers(documentationServers(700));
    master.setPerDatagram(100);
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.error, QString());
    EXPECT_EQ(run.count, 700);
    ASSERT_EQ(run.listed.size(), 700);
    EXPECT_EQ(run.listed.first(), u"192.0.2.1:20000"_s);
    // Index 699 gives host 699 % 250 + 1 = 200 and port 20699.
    EXPECT_EQ(run.listed.last(), u"192.0.2.200:20699"_s);
    EXPECT_EQ(run.listedSignals, 7) << "each datagram's servers as it comes";
    EXPECT_EQ(run.finishedSignals, 1);
    // The length is given because the request ends in a zero byte that a plain C string would
    // drop. One entry also means that no retry was sent.
    EXPECT_EQ(master.requests(), QList<QByteArray> { QByteArray("query\n\0", 7) });
}

// No error and a count of 0 set this apart from a master that never replied; with nothing to
// report, the batch signal stays away.
TEST(MasterQuery, AnEmptyListIsAnAnswer)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.error, QString());
    EXPECT_EQ(run.count, 0);
    EXPECT_EQ(run.listedSignals, 0);
}

TEST(MasterQuery, AtMost4096ServersFromOneMaster)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    QList<ListedServer> servers;
    for (int i = 0; i < 5000; ++i)
        servers.append(
            { QHostAddress(quint32((198u << 24) | (51u << 16) | (100u << 8) | quint32(i % 200 + 1))),
                quint16(1000 + i) });
    master.setServers(servers);
    master.setPerDatagram(230);
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.count, kMaxMasterServers);
    EXPECT_EQ(run.listed.size(), kMaxMasterServers);
    // The last one taken is index 4095: host 4095 % 200 + 1 = 96, port 1000 + 4095 = 5095. With
    // 230 to a datagram the limit falls inside the 18th, of which only the first 186 are used.
    EXPECT_EQ(run.listed.last(), u"198.51.100.96:5095"_s);
}

TEST(MasterQuery, AServerListedTwiceCountsOnce)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    // Five entries, of which the last two repeat the first two; each server keeps its first
    // position.
    master.setServers(documentationServers(3) + documentationServers(2));
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.listed, (QStringList { u"192.0.2.1:20000"_s, u"192.0.2.2:20001"_s, u"192.0.2.3:20002"_s }));
}

struct FaultCase {
    const char *name;
    MasterReplyKind kind;
    const char16_t *error;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// the raw bytes of the struct.
void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class MasterFaults : public ::testing::TestWithParam<FaultCase> { };

TEST_P(MasterFaults, EndAfterTheTwoTriesWithTheReason)
{
    MasterServer master(GetParam().kind);
    ASSERT_TRUE(master.listen());
    master.setServers(documentationServers(5));
    const MasterLimits limits = browsertest::quickLimits().master;
    const MasterRun run = runMaster(master.address(), limits);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.error, QString::fromUtf16(GetParam().error));
    EXPECT_EQ(run.count, 0);
    EXPECT_TRUE(run.listed.isEmpty());
    EXPECT_EQ(master.requests().size(), 2) << "the request and one retry";
    // With two tries of 300 ms this is at least 550 ms: an unreadable reply does not end the query
    // early either.
    EXPECT_GE(run.elapsedMs, limits.attempts * limits.attemptTimeoutMs - 50);
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MasterFaults,
    ::testing::Values(FaultCase { "silent", MasterReplyKind::Silent, u"no reply" },
        FaultCase { "garbage", MasterReplyKind::Garbage, u"unreadable reply" },
        FaultCase { "reply_from_another_port", MasterReplyKind::OtherPort, u"no reply" }),
    [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

TEST(MasterQuery, ASilentMasterIsNoReplyAfterThreeSeconds)
{
    MasterServer master(MasterReplyKind::Silent);
    ASSERT_TRUE(master.listen());
    // Uses the default limits instead of the short ones, so this checks the waiting time a user
    // gets.
    const MasterRun run = runMaster(master.address(), MasterLimits());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.error, u"no reply"_s);
    EXPECT_GE(run.elapsedMs, 2900);
    EXPECT_LT(run.elapsedMs, 4500);
}

TEST(MasterQuery, AFasterListFromAnotherPortIsNotTaken)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    master.setServers(documentationServers(1));
    QByteArray spoof = QByteArrayLiteral("\xff\xff\xff\xffservers ");
    // Four address bytes, then the port with its high byte first: 0x5732 is 22322. The length is
    // explicit, so the entry is taken as raw bytes.
    spoof += QByteArray("\xc6\x33\x64\x63\x57\x32", 6); // 198.51.100.99:22322
    master.spoofFirst(spoof);
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.listed, QStringList { u"192.0.2.1:20000"_s });
}

TEST(MasterQuery, OnlyAMasterOnThisMachineMayListItsOwnPorts)
{
    MasterServer master;
    ASSERT_TRUE(master.listen());
    master.setServers({ { QHostAddress(u"127.0.0.1"_s), 5000 }, { QHostAddress(u"192.0.2.9"_s), 22450 } });
    const MasterRun run = runMaster(master.address());
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.listed, (QStringList { u"127.0.0.1:5000"_s, u"192.0.2.9:22450"_s }));

    const ServerEndpoint own { (127u << 24) | 1u, 5000 };
    const ServerEndpoint elsewhere { (192u << 24) | (2u << 8) | 9u, 22450 };
    EXPECT_TRUE(MayList(QHostAddress(u"127.0.0.1"_s), own));
    EXPECT_TRUE(MayList(QHostAddress(u"::1"_s), own));
    // A loopback address in a remote master's list would point at this machine, so it is refused,
    // while the same master may list any other address used here.
    EXPECT_FALSE(MayList(QHostAddress(u"198.51.100.1"_s), own));
    EXPECT_TRUE(MayList(QHostAddress(u"198.51.100.1"_s), elsewhere));
}

TEST(MasterQuery, AnAddressThatIsNoneEndsAtOnce)
{
    // 99999 is above 65535, the highest port, so the address fails before anything is sent and no
    // try has to time out.
    const MasterRun run = runMaster(u"host:99999"_s);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.error, u"invalid address"_s);
    EXPECT_LT(run.elapsedMs, 1000);
}

} // namespace
