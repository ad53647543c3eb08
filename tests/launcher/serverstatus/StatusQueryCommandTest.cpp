// "Tarvex --query" end to end: the program against the stand-in server.
#include "tests/support/StatusServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

namespace {

// Starts the built Tarvex program with --query as a child process and compares its exit code,
// standard output and standard error with exact text. runTarvex collects all three in a
// ProgramRun, and withoutPing blanks the measured time so that the rest can be compared byte for
// byte. The expected codes are 0 for an answering server, 1 for a failed query and 2 for a missing
// address. ended must be checked first, since the other fields keep their defaults after a
// timeout.
struct ProgramRun {
    bool ended = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The server answers from this process's event loop while the program runs.
ProgramRun runTarvex(const QStringList &args)
{
    QProcess p;
    p.setProgram(QStringLiteral(TARVEX_BIN_DIR "/Tarvex"));
    p.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed UTF-8 locale keeps the output bytes independent of the machine; the first test
    // expects the o-umlaut as the two bytes c3 b6.
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    // With neither display variable set, the query has to work without a window system.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.start();
    ProgramRun run;
    // QProcess::waitForFinished would block this thread's event loop, and the server could not
    // answer the child.
    run.ended = QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 15000);
    if (!run.ended) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    // After a crash exitCode() is not meaningful, so -1 is used, which matches none of the
    // expected codes.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

// The ping is the one number that differs from run to run.
QByteArray withoutPing(const QByteArray &out)
{
    // Multiline mode lets ^ and $ match at each line, so only a whole line such as "ping: 12 ms"
    // is replaced; a missing or malformed one still fails the comparison.
    static const QRegularExpression ping(u"^ping: \\d+ ms$"_s, QRegularExpression::MultilineOption);
    return QString::fromUtf8(out).replace(ping, u"ping: N ms"_s).toUtf8();
}

TEST(StatusQueryCommand, PrintsAnAnsweringServerAndExitsZero)
{
    StatusServer server(StatusReplyKind::Normal);
    ASSERT_TRUE(server.listen());
    const ProgramRun run = runTarvex({ u"--query"_s, server.address() });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(withoutPing(run.out),
        "address: " + server.address().toUtf8()
            + "\n"
              "status: online\n"
              "ping: N ms\n"
              "deathmatch: 1\n"
              "fraglimit: 20\n"
              "hostname: Tarvex Test\n"
              "mapname: dm/sintest\n"
              "maxclients: 16\n"
              "version: SiN 1.12\n"
              "players: 3/16\n"
              "12 45 \"Elexis\"\n"
              "-1 120 \"Blade Runner\"\n"
              "3 60 \"J\xc3\xb6rg\"\n");
    EXPECT_EQ(run.err, QByteArray());
    // Exactly one request: a server that answers the first attempt is not asked again.
    EXPECT_EQ(server.requests(), QList<QByteArray> { QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n") });
}

TEST(StatusQueryCommand, TheSwitchWithItsValueJoined)
{
    StatusServer server(StatusReplyKind::Empty);
    ASSERT_TRUE(server.listen());
    const ProgramRun run = runTarvex({ u"--query="_s + server.address() });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(withoutPing(run.out),
        "address: " + server.address().toUtf8()
            + "\nstatus: online\nping: N ms\nhostname: Empty Arena\n"
              "mapname: dm/empty\nmaxclients: 8\nplayers: 0/8\n");
}

TEST(StatusQueryCommand, ASilentServerExitsOne)
{
    StatusServer server(StatusReplyKind::Silent);
    ASSERT_TRUE(server.listen());
    const ProgramRun run = runTarvex({ u"--query"_s, server.address() });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "address: " + server.address().toUtf8() + "\nstatus: offline\nerror: no reply\n");
    EXPECT_EQ(run.err, "Tarvex: " + server.address().toUtf8() + ": no reply\n");
    // The program asks a silent server a second time before it reports "no reply".
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(StatusQueryCommand, WithoutAnAddressSaysHowToUseIt)
{
    const ProgramRun run = runTarvex({ u"--query"_s });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    // A usage error goes to standard error alone, so a script reading the output gets no
    // half-filled report.
    EXPECT_EQ(run.err, "Tarvex: --query needs an address: --query host[:port]\n");
}

TEST(StatusQueryCommand, AnInvalidAddressExitsOne)
{
    // 70000 is above 65535, the highest port number. The address is refused with the same report
    // layout and exit code as a server that does not reply.
    const ProgramRun run = runTarvex({ u"--query"_s, u"127.0.0.1:70000"_s });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "address: 127.0.0.1:70000\nstatus: offline\nerror: invalid address\n");
    EXPECT_EQ(run.err, "Tarvex: 127.0.0.1:70000: invalid address\n");
}

} // namespace
