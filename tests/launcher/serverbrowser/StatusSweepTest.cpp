// Many servers over one socket: each reports once, silent ones are retried once
// and given up on time, and only the server asked may answer for itself.
#include "launcher/serverbrowser/StatusSweep.h"

#include "tests/launcher/serverbrowser/BrowserTestSupport.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;
using browsertest::StatusServer;

namespace {

struct SweepRun {
    QMap<QString, ServerStatus> answered;
    QMap<QString, QString> failed;
    // Counts both kinds of report. The maps alone would hide a server reporting twice, as the
    // second entry replaces the first under the same key.
    int reports = 0;
    int idleSignals = 0;
    bool ended = false;
};

// The address carries the port, so the tests call this only after listen() has succeeded.
ServerEndpoint endpointOf(const StatusServer &s)
{
    return *ParseEndpoint(s.address());
}

// The lambdas keep a reference to run, so it must stay alive for as long as the event loop may
// still deliver reports.
void listen(StatusSweep &sweep, SweepRun &run)
{
    QObject::connect(
        &sweep, &StatusSweep::answered, &sweep, [&run](const ServerEndpoint &e, const ServerStatus &s) {
            ++run.reports;
            run.answered.insert(e.toString(), s);
        });
    QObject::connect(
        &sweep, &StatusSweep::failed, &sweep, [&run](const ServerEndpoint &e, const QString &error) {
            ++run.reports;
            run.failed.insert(e.toString(), error);
        });
    QObject::connect(&sweep, &StatusSweep::idle, &sweep, [&run] { ++run.idleSignals; });
}

TEST(StatusSweep, EachServerReportsOnceAndSilentOnesAfterTheirRetry)
{
    std::vector<std::unique_ptr<StatusServer>> servers;
    // The checks below use these positions: 0, 1 and 5 are to be read as online, 2, 3 and 4 as
    // failed.
    for (StatusReplyKind kind : { StatusReplyKind::Normal, StatusReplyKind::Empty, StatusReplyKind::Silent,
             StatusReplyKind::Garbage, StatusReplyKind::OtherPort, StatusReplyKind::Truncated }) {
        servers.push_back(std::make_unique<StatusServer>(kind));
        ASSERT_TRUE(servers.back()->listen());
    }
    // Nobody listens here: the refusal that comes back must not stop the others' replies.
    QUdpSocket closed;
    // Port 0 lets the system pick a free port. Closing the socket after noting the number leaves
    // an address where nothing answers.
    ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
    const ServerEndpoint refused { QHostAddress(QHostAddress::LocalHost).toIPv4Address(),
        closed.localPort() };
    closed.close();

    StatusSweep sweep;
    SweepLimits limits = browsertest::quickLimits().sweep;
    // Less than the seven endpoints, so they cannot all go out in one burst.
    limits.burst = 2;
    sweep.setLimits(limits);
    SweepRun run;
    listen(sweep, run);
    QList<ServerEndpoint> endpoints { refused };
    for (const auto &s : servers)
        endpoints << endpointOf(*s);
    sweep.add(endpoints + endpoints.first(2));
    EXPECT_EQ(sweep.asked(), 7) << "an endpoint given twice is asked once";
    // add() must return before anything is reported, so a caller can finish its own bookkeeping
    // first.
    EXPECT_EQ(run.reports, 0) << "never before the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.idleSignals > 0; }, 10000));
    // Keeps the event loop going a little past the idle signal, so that a late second report or
    // second signal would be counted.
    QTest::qWait(50);

    EXPECT_EQ(run.reports, 7);
    EXPECT_EQ(run.idleSignals, 1);
    EXPECT_TRUE(sweep.isIdle());
    QStringList online { servers[0]->address(), servers[1]->address(), servers[5]->address() };
    // QMap hands out its keys in sorted order, so the expected addresses are sorted the same way
    // before comparing.
    online.sort();
    EXPECT_EQ(run.answered.keys(), online) << "a cut reply still reads";
    EXPECT_EQ(run.answered.value(servers[0]->address()).hostName, u"Tarvex Test"_s);
    EXPECT_EQ(run.answered.value(servers[0]->address()).players, 3);
    // On loopback a reply can come within the same millisecond, so 0 is a valid ping.
    EXPECT_GE(run.answered.value(servers[0]->address()).pingMs, 0);
    EXPECT_EQ(run.answered.value(servers[1]->address()).hostName, u"Empty Arena"_s);
    EXPECT_EQ(run.failed.value(servers[2]->address()), u"no reply"_s);
    EXPECT_EQ(run.failed.value(servers[3]->address()), u"unreadable reply"_s);
    EXPECT_EQ(run.failed.value(servers[4]->address()), u"no reply"_s)
        << "the reply from another port is not taken";
    // A refused port ends with the same text as a silent server, after its retry.
    EXPECT_EQ(run.failed.value(refused.toString()), u"no reply"_s);
    EXPECT_EQ(servers[0]->requests(), QList<QByteArray> { QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n") });
    EXPECT_EQ(servers[2]->requests().size(), 2) << "the request and one retry";
    // Three servers answer the first request. The silent, garbage, other-port and refused ones
    // each get the request and one retry, so 3 + 8 = 11. A garbage reply therefore does not spare
    // a server its retry.
    EXPECT_EQ(sweep.requestsSent(), 3 + 2 * 4);
}

TEST(StatusSweep, AFasterReplyFromAnotherAddressIsNotTaken)
{
    StatusServer server(StatusReplyKind::Normal);
    ASSERT_TRUE(server.listen());
    // 127.0.0.2 on the server's own port answers first, for a server nobody asked it about.
    ASSERT_TRUE(server.spoofFirst(QByteArrayLiteral("\xff\xff\xff\xffprint\n\\hostname\\Impostor\n"),
        QHostAddress(u"127.0.0.2"_s), true));
    StatusSweep sweep;
    sweep.setLimits(browsertest::quickLimits().sweep);
    SweepRun run;
    listen(sweep, run);
    sweep.add({ endpointOf(server) });
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.idleSignals > 0; }, 5000));
    EXPECT_EQ(run.answered.value(server.address()).hostName, u"Tarvex Test"_s);
    // The other address does not show up as a server of its own either.
    EXPECT_EQ(run.answered.size(), 1);
}

TEST(StatusSweep, ServersAddedWhileItRunsAreAskedAndCancelStopsEveryReport)
{
    StatusServer first(StatusReplyKind::Normal);
    StatusServer second(StatusReplyKind::Empty);
    StatusServer silent(StatusReplyKind::Silent);
    ASSERT_TRUE(first.listen() && second.listen() && silent.listen());
    StatusSweep sweep;
    sweep.setLimits(browsertest::quickLimits().sweep);
    SweepRun run;
    listen(sweep, run);
    sweep.add({ endpointOf(first), endpointOf(silent) });
    // The first report is the answering server's; the silent one is still waiting, so the sweep is
    // busy when more are added.
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.reports == 1; }, 5000));
    // One new server and one already answered: only the new one may lead to a request and a
    // report.
    sweep.add({ endpointOf(second), endpointOf(first) });
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.reports == 2; }, 5000));
    EXPECT_TRUE(run.answered.contains(second.address()));
    EXPECT_EQ(first.requests().size(), 1) << "asked once in one sweep";

    sweep.cancel();
    // Runs the event loop on, so that a retry's end or an idle signal which cancel() had not
    // stopped would be counted.
    QTest::qWait(800);
    EXPECT_EQ(run.reports, 2) << "the silent one is not reported after cancel";
    // Being cancelled is not the same as running out of work, so idle is not signalled.
    EXPECT_EQ(run.idleSignals, 0);
    // cancel() also forgets the servers asked, so the count starts again from zero.
    EXPECT_EQ(sweep.asked(), 0);
}

TEST(StatusSweep, ServersPastTheBoundAreGivenUp)
{
    StatusSweep sweep;
    SweepLimits limits = browsertest::quickLimits().sweep;
    limits.maxServers = 2;
    sweep.setLimits(limits);
    SweepRun run;
    listen(sweep, run);
    StatusServer a(StatusReplyKind::Normal);
    StatusServer b(StatusReplyKind::Normal);
    StatusServer c(StatusReplyKind::Normal);
    ASSERT_TRUE(a.listen() && b.listen() && c.listen());
    sweep.add({ endpointOf(a), endpointOf(b), endpointOf(c) });
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.idleSignals > 0; }, 5000));
    EXPECT_EQ(run.answered.size(), 2);
    // The servers past the first two get a report with a reason of their own instead of vanishing,
    // so a caller waiting for one report per server is not left short.
    EXPECT_EQ(run.failed.value(c.address()), u"too many servers"_s);
    EXPECT_TRUE(c.requests().isEmpty());
}

} // namespace
