// The local network's search on loopback: the request broadcast to
// 127.255.255.255 on every port of a range of the test's own, each server that
// answers found once, from its own address and port.
#include "launcher/serverbrowser/LanDiscovery.h"

#include "tests/launcher/serverbrowser/BrowserTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;
using browsertest::StatusServer;

namespace {

struct LanRun {
    QMap<QString, ServerStatus> found;
    int foundSignals = 0;
    int finishedSignals = 0;
    QStringList errors;
    qint64 elapsedMs = 0;
};

LanRun runLan(const QList<BroadcastTarget> &targets, const PortRange &ports)
{
    LanRun run;
    LanDiscovery lan;
    lan.setLimits(browsertest::quickLimits().sweep);
    QObject::connect(
        &lan, &LanDiscovery::serverFound, &lan, [&run](const ServerEndpoint &e, const ServerStatus &s) {
            ++run.foundSignals;
            // Keyed by address and port. QMap sorts its keys, so the addresses the tests expect
            // are in ascending order.
            run.found.insert(e.toString(), s);
        });
    QObject::connect(&lan, &LanDiscovery::finished, &lan, [&run](const QStringList &errors) {
        ++run.finishedSignals;
        run.errors = errors;
    });
    QElapsedTimer clock;
    clock.start();
    lan.start(targets, ports);
    EXPECT_TRUE(QTest::qWaitFor([&run] { return run.finishedSignals > 0; }, 10000));
    run.elapsedMs = clock.elapsed();
    QTest::qWait(30);
    return run;
}

TEST(LanDiscovery, FindsEachServerThatAnswersTheBroadcastOnce)
{
    // The position in this list is the port's offset in the range. Only 0 (Normal) and 2 (Empty)
    // are to be found; the others stay silent, send garbage or reply from a port that was not
    // asked.
    std::optional<browsertest::LanRange> lan
        = browsertest::bindLanRange({ StatusReplyKind::Normal, StatusReplyKind::Silent,
            StatusReplyKind::Empty, StatusReplyKind::Garbage, StatusReplyKind::OtherPort });
    ASSERT_TRUE(lan) << "no free port range";
    // Bound to 127.0.0.1 alone, a server hears no broadcast: it is not found.
    StatusServer unicastOnly(StatusReplyKind::Normal);
    ASSERT_TRUE(unicastOnly.listen());

    const LanRun run = runLan({ browsertest::loopbackTarget() }, lan->range);
    EXPECT_EQ(run.finishedSignals, 1);
    EXPECT_TRUE(run.errors.isEmpty()) << qPrintable(run.errors.join(u'\n'));
    EXPECT_EQ(run.found.keys(), (QStringList { lan->address(0), lan->address(2) }));
    EXPECT_EQ(run.foundSignals, 2) << "the reply to the second broadcast finds nothing new";
    EXPECT_EQ(run.found.value(lan->address(0)).hostName, u"Tarvex Test"_s);
    EXPECT_EQ(run.found.value(lan->address(0)).players, 3);
    EXPECT_GE(run.found.value(lan->address(0)).pingMs, 0);
    EXPECT_EQ(run.found.value(lan->address(2)).hostName, u"Empty Arena"_s);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lan->servers[size_t(i)]->requests().size(), 2) << "two broadcasts reach port " << i;
    EXPECT_EQ(lan->servers[0]->requests().first(), QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n"));
    EXPECT_TRUE(unicastOnly.requests().isEmpty());
    // Two tries of 300 ms make 600 ms, so the search must last at least 550 ms; the 50 ms allow
    // for timer inaccuracy.
    const int span = browsertest::quickLimits().sweep.status.attempts
        * browsertest::quickLimits().sweep.status.attemptTimeoutMs;
    EXPECT_GE(run.elapsedMs, span - 50) << "the last try's time runs out first";
}

TEST(LanDiscovery, OnlyThePortsAndNetworksAsked)
{
    std::optional<browsertest::LanRange> lan = browsertest::bindLanRange(
        { StatusReplyKind::Normal, StatusReplyKind::Normal, StatusReplyKind::Empty });
    ASSERT_TRUE(lan) << "no free port range";
    // Only the middle port is asked.
    const PortRange middle { lan->port(1), lan->port(1) };
    LanRun run = runLan({ browsertest::loopbackTarget() }, middle);
    EXPECT_EQ(run.found.keys(), QStringList { lan->address(1) });
    EXPECT_TRUE(lan->servers[0]->requests().isEmpty());

    // A network that is not this machine's loopback: the replies, from 127.0.0.1, are not its.
    BroadcastTarget narrow = browsertest::loopbackTarget();
    narrow.network = QHostAddress(u"127.9.0.0"_s);
    narrow.prefixLength = 16;
    run = runLan({ narrow }, lan->range);
    EXPECT_TRUE(run.found.isEmpty());
    EXPECT_EQ(lan->servers[2]->requests().size(), 2) << "asked, but the answer came from elsewhere";
}

} // namespace
