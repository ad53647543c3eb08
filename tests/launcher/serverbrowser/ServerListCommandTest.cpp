// "Tarvex --lan" and "Tarvex --master" end to end: the program against
// stand-ins on loopback, with no display; the lines, the exit codes, the usage.
#include "launcher/serverbrowser/ServerListCommand.h"

#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/MasterServer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using browsertest::runTarvex;
using browsertest::StatusReplyKind;
using browsertest::StatusServer;
using testsupport::MasterReplyKind;
using testsupport::MasterServer;

namespace {

// The ping is the one number that differs from run to run.
QByteArray withoutPing(const QByteArray &out)
{
    // The tabs on both sides tie the match to a whole field, so a server name that merely contains
    // such words is left alone. They are put back with the replacement.
    static const QRegularExpression ping(u"\tping: \\d+ ms\t"_s);
    return QString::fromUtf8(out).replace(ping, u"\tping: N ms\t"_s).toUtf8();
}

// The full line for a normal server as withoutPing leaves it, newline included. Tests compare
// whole lines, so the order of the fields counts as well.
QByteArray normalLine(const QString &address)
{
    return "address: " + address.toUtf8()
        + "\tstatus: online\tping: N ms\tdeathmatch: 1\tfraglimit: 20\thostname: Tarvex Test\t"
          "mapname: dm/sintest\tmaxclients: 16\tversion: SiN 1.12\tplayers: 3/16\n";
}

// This server's line has no deathmatch, fraglimit or version field, and no empty ones stand in for
// them.
QByteArray emptyLine(const QString &address)
{
    return "address: " + address.toUtf8()
        + "\tstatus: online\tping: N ms\thostname: Empty Arena\tmapname: dm/empty\tmaxclients: 8\tplayers: "
          "0/8\n";
}

TEST(ServerListCommand, TheQueryReportOnOneLine)
{
    ServerStatus status;
    status.online = true;
    status.pingMs = 12;
    status.hostName = u"A"_s;
    status.rules = { { u"hostname"_s, u"A"_s }, { u"mapname"_s, u"dm1"_s } };
    status.players = 2;
    status.maxPlayers = 8;
    // The names and scores of players must not show up in the line; it gives just the count and
    // the maximum.
    status.playerList = { { u"one"_s, 1, 2 }, { u"two"_s, 3, 4 } };
    // ServerLine returns the line without a newline, while the program's output has one after each
    // server.
    EXPECT_EQ(ServerLine(u"192.0.2.1:22450"_s, status),
        u"address: 192.0.2.1:22450\tstatus: online\tping: 12 ms\thostname: A\tmapname: dm1\tplayers: 2/8"_s);
}

TEST(ServerListCommand, LanPrintsEachServerThatAnsweredTheBroadcastAndExitsZero)
{
    // Four servers get the broadcast, but only indexes 0 and 2 may appear: one of the others stays
    // silent, and the other replies from a port that was not asked.
    std::optional<browsertest::LanRange> lan = browsertest::bindLanRange({ StatusReplyKind::Empty,
        StatusReplyKind::Silent, StatusReplyKind::Normal, StatusReplyKind::OtherPort });
    ASSERT_TRUE(lan) << "no free port range";
    const browsertest::ProgramRun run = runTarvex({ u"--lan"_s, u"--ports"_s, PortRangeText(lan->range),
        u"--broadcast"_s, browsertest::kLoopbackBroadcast });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(withoutPing(run.out), emptyLine(lan->address(0)) + normalLine(lan->address(2)))
        << "in the order of their addresses";
    EXPECT_EQ(run.err, QByteArray());
}

TEST(ServerListCommand, LanWithNoServerExitsOneAndSaysWhereItLooked)
{
    std::optional<browsertest::LanRange> lan = browsertest::bindLanRange({ StatusReplyKind::Silent });
    ASSERT_TRUE(lan) << "no free port range";
    const QString port = QString::number(lan->range.first);
    // Here the values are joined to their switches with "=", while the test above passes them as
    // separate arguments. Both forms must work.
    const browsertest::ProgramRun run = runTarvex(
        { u"--lan"_s, u"--broadcast="_s + browsertest::kLoopbackBroadcast, u"--ports="_s + port });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QByteArray());
    // The reason goes to the error stream and standard output stays empty, so a script reading the
    // list sees no stray line. A range of one port is shown as a single number.
    EXPECT_EQ(run.err, "Tarvex: no server answered on 127.255.255.255, ports " + port.toUtf8() + "\n");
}

TEST(ServerListCommand, MasterPrintsTheListedServersThatAnswered)
{
    StatusServer normal(StatusReplyKind::Normal);
    StatusServer empty(StatusReplyKind::Empty);
    StatusServer silent(StatusReplyKind::Silent);
    ASSERT_TRUE(normal.listen() && empty.listen() && silent.listen());
    MasterServer master;
    ASSERT_TRUE(master.listen());
    // Split over three datagrams, as a long list is.
    master.addLoopbackServers({ silent.port(), empty.port(), normal.port() });
    master.setPerDatagram(1);
    const browsertest::ProgramRun run = runTarvex({ u"--master"_s, master.address() });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The output ends with a newline, so the split leaves an empty last piece, which is removed
    // before comparing.
    QList<QByteArray> lines = withoutPing(run.out).split('\n');
    lines.removeLast();
    // The expected lines lose their newline because the split has taken it from the printed ones.
    QList<QByteArray> expected { normalLine(normal.address()).chopped(1),
        emptyLine(empty.address()).chopped(1) };
    // The program prints in address order. Both servers share one host, so the port decides, and
    // which of the two is lower can change from run to run.
    if (empty.port() < normal.port()) std::swap(expected[0], expected[1]);
    EXPECT_EQ(lines, expected);
    // Exactly one request, although the reply comes in several datagrams: the later ones must be
    // collected without asking again.
    EXPECT_EQ(master.requests(), QList<QByteArray> { QByteArray("query\n\0", 7) });
    // A server that does not answer is asked a second time before it is given up.
    EXPECT_EQ(silent.requests().size(), 2);
}

struct FailureCase {
    const char *name;
    MasterReplyKind kind;
    // When true, the master lists one server that never answers; when false, its list is empty.
    bool listsSilentOnly;
    // Follows the master's address directly, so each text brings its own leading colon or blank.
    const char *why;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class MasterFailures : public ::testing::TestWithParam<FailureCase> { };

TEST_P(MasterFailures, ExitOneWithTheReason)
{
    StatusServer silent(StatusReplyKind::Silent);
    ASSERT_TRUE(silent.listen());
    MasterServer master(GetParam().kind);
    ASSERT_TRUE(master.listen());
    if (GetParam().listsSilentOnly) master.addLoopbackServers({ silent.port() });
    const browsertest::ProgramRun run = runTarvex({ u"--master="_s + master.address() });
    ASSERT_TRUE(run.ended);
    // Exit code 1 means that the search ran and found nothing, as for an empty local network;
    // wrong switches give 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, "Tarvex: " + master.address().toUtf8() + GetParam().why + "\n");
}

// The first three cases fail at the master itself, the last two after a readable list. The master
// that replies from another port does list a server, so "no reply" shows that its datagram was
// ignored rather than read as an empty list.
INSTANTIATE_TEST_SUITE_P(Masters, MasterFailures,
    ::testing::Values(FailureCase { "silent", MasterReplyKind::Silent, false, ": no reply" },
        FailureCase { "garbage", MasterReplyKind::Garbage, false, ": unreadable reply" },
        FailureCase { "reply_from_another_port", MasterReplyKind::OtherPort, true, ": no reply" },
        FailureCase { "empty_list", MasterReplyKind::Normal, false, " listed 0 server(s); none answered" },
        FailureCase { "no_listed_server_answers", MasterReplyKind::Normal, true,
            " listed 1 server(s); none answered" }),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

struct UsageCase {
    const char *name;
    QStringList args;
    // The text between the "Tarvex: " prefix and the newline, compared exactly, so a change of
    // wording in the program needs the same change here.
    const char *message;
};

void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadUsage : public ::testing::TestWithParam<UsageCase> { };

TEST_P(BadUsage, ExitsTwoAndSaysWhy)
{
    const browsertest::ProgramRun run = runTarvex(GetParam().args);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, QByteArray("Tarvex: ") + GetParam().message + "\n");
}

// The cases cover a missing value, a value that cannot be read, a switch given twice and switches
// that do not go together. Port 70000 is past 65535. When --ports comes last, its missing value is
// reported as an empty one, in the same words as a bad range. A broadcast must be an IPv4 address,
// so both a host name and an IPv6 address are refused.
INSTANTIATE_TEST_SUITE_P(Switches, BadUsage,
    ::testing::Values(UsageCase { "master_without_an_address", { u"--master"_s },
                          "--master needs a master server: --master host[:port]" },
        UsageCase { "master_with_a_bad_port", { u"--master"_s, u"127.0.0.1:70000"_s },
            "--master: \"127.0.0.1:70000\" is no host[:port]" },
        UsageCase { "master_twice", { u"--master=127.0.0.1"_s, u"--master=127.0.0.2"_s },
            "--master is given once: --master host[:port]" },
        UsageCase { "both_searches", { u"--lan"_s, u"--master"_s, u"127.0.0.1"_s },
            "--lan and --master are two searches: give one of them" },
        UsageCase { "ports_with_master", { u"--master"_s, u"127.0.0.1"_s, u"--ports"_s, u"1-2"_s },
            "--ports and --broadcast go with --lan" },
        UsageCase { "ports_backwards", { u"--lan"_s, u"--ports"_s, u"22459-22450"_s },
            "--ports: \"22459-22450\" is no port range (A-B, from 1 to 65535, at most 256 ports)" },
        UsageCase { "ports_without_a_value", { u"--lan"_s, u"--ports"_s },
            "--ports: \"\" is no port range (A-B, from 1 to 65535, at most 256 ports)" },
        UsageCase { "broadcast_a_name", { u"--lan"_s, u"--broadcast"_s, u"lan.example"_s },
            "--broadcast: \"lan.example\" is no IPv4 address" },
        UsageCase { "broadcast_ipv6", { u"--lan"_s, u"--broadcast=ff02::1"_s },
            "--broadcast: \"ff02::1\" is no IPv4 address" }),
    [](const ::testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

TEST(ServerListCommand, TheHelpNamesBothSearches)
{
    const browsertest::ProgramRun run = runTarvex({ u"--help"_s });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    // Looks for this block within the help, so other parts may change freely, but the wording,
    // line breaks and column spacing of these lines are fixed.
    EXPECT_TRUE(
        run.out.contains("  --lan [--ports A-B] [--broadcast ADDRESS]\n"
                         "                          print the servers of the local network, one a line\n"
                         "  --master host[:port]    print the servers a master server lists, one a line\n"));
}

} // namespace
