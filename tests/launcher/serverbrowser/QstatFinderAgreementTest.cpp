// qstat as the second opinion: on the local network (a broadcast to
// 127.255.255.255 on a port range of the test's own) and on a stand-in master,
// it and Tarvex find the same servers with the same names, maps and players.
#include "platform/TextCodec.h"
#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/MissingTool.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;

namespace {

// What both sides say of each server that answered: name, map, players/maximum.
using Servers = QMap<QString, QString>;

// "quakestat -raw TAB": one line per server that answered (type, address, name,
// map, maximum, players, ...), besides lines for the broadcast or master itself
// and for servers that are down. -nnx leaves names as the server sent them.
Servers qstatServers(const QByteArray &out)
{
    Servers servers;
    for (const QString &line : platform::decode1252(out).split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.size() < 8 || f.at(1).startsWith(u'+')) continue;
        servers.insert(f.at(1), f.at(2) + u" | "_s + f.at(3) + u" | "_s + f.at(5) + u'/' + f.at(4));
    }
    return servers;
}

Servers tarvexServers(const QByteArray &out)
{
    Servers servers;
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        QMap<QString, QString> fields;
        for (const QString &field : line.split(u'\t')) {
            const qsizetype colon = field.indexOf(u": "_s);
            fields.insert(field.left(colon), field.mid(colon + 2));
        }
        servers.insert(fields.value(u"address"_s),
            fields.value(u"hostname"_s) + u" | "_s + fields.value(u"mapname"_s) + u" | "_s
                + fields.value(u"players"_s));
    }
    return servers;
}

TEST(QstatFinderAgreement, TheLocalNetworkBroadcastFindsWhatQstatFinds)
{
    TARVEX_REQUIRE_TOOL(u"quakestat"_s);
    // qstat takes a reply from another port as a server there; Tarvex only the ports asked.
    std::optional<browsertest::LanRange> lan = browsertest::bindLanRange({ StatusReplyKind::Normal,
        StatusReplyKind::Silent, StatusReplyKind::Empty, StatusReplyKind::SixtyFour });
    ASSERT_TRUE(lan) << "no free port range";
    const QString range = PortRangeText(lan->range);

    const browsertest::ProgramRun theirs
        = browsertest::runProgram(QStandardPaths::findExecutable(u"quakestat"_s),
            { u"-nnx"_s, u"-raw"_s, u"\t"_s, u"-sns"_s,
                u"+"_s + browsertest::kLoopbackBroadcast + u':' + range });
    const browsertest::ProgramRun ours = browsertest::runTarvex(
        { u"--lan"_s, u"--broadcast"_s, browsertest::kLoopbackBroadcast, u"--ports"_s, range });
    ASSERT_TRUE(theirs.ended && ours.ended);
    EXPECT_EQ(ours.exitCode, 0) << ours.err.constData();

    const Servers expected { { lan->address(0), u"Tarvex Test | dm/sintest | 3/16"_s },
        { lan->address(2), u"Empty Arena | dm/empty | 0/8"_s },
        { lan->address(3), u"Full House | dm/big | 64/64"_s } };
    EXPECT_EQ(qstatServers(theirs.out), expected) << theirs.out.constData();
    EXPECT_EQ(tarvexServers(ours.out), expected) << ours.out.constData();
}

// tarvex-status-server as a child, in master mode: the servers and a master
// listing them all in one datagram (qstat reads only a master's first).
class StandInMaster {
public:
    bool start(const QStringList &kinds)
    {
        m_process.start(QStringLiteral(TARVEX_BIN_DIR "/tarvex-status-server"),
            kinds + QStringList { u"--master"_s, u"normal"_s, u"--seconds"_s, u"60"_s });
        if (!m_process.waitForStarted(10000)) return false;
        QByteArray out;
        while (out.count('\n') < kinds.size() + 1) {
            if (!m_process.waitForReadyRead(10000)) return false;
            out += m_process.readAllStandardOutput();
        }
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 2) m_ports.append({ QString::fromLatin1(f[0]), f[1].toUShort() });
        }
        return m_ports.size() == kinds.size() + 1 && m_ports.last().first == u"master"_s;
    }
    ~StandInMaster()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString address(int i) const { return u"127.0.0.1:"_s + QString::number(m_ports.at(i).second); }
    QString master() const { return address(int(m_ports.size() - 1)); }

private:
    QProcess m_process;
    QList<QPair<QString, quint16>> m_ports;
};

TEST(QstatFinderAgreement, AStandInMastersListAsQstatReadsIt)
{
    TARVEX_REQUIRE_TOOL(u"quakestat"_s);
    StandInMaster standIns;
    ASSERT_TRUE(standIns.start({ u"normal"_s, u"silent"_s, u"empty"_s, u"sixtyfour"_s }));

    QProcess qstat;
    qstat.start(QStandardPaths::findExecutable(u"quakestat"_s),
        { u"-nnx"_s, u"-raw"_s, u"\t"_s, u"-q2m,sns"_s, standIns.master() });
    ASSERT_TRUE(qstat.waitForFinished(20000));
    const QByteArray theirs = qstat.readAllStandardOutput();
    const browsertest::ProgramRun ours = browsertest::runTarvex({ u"--master"_s, standIns.master() });
    ASSERT_TRUE(ours.ended);
    EXPECT_EQ(ours.exitCode, 0) << ours.err.constData();

    const Servers expected { { standIns.address(0), u"Tarvex Test | dm/sintest | 3/16"_s },
        { standIns.address(2), u"Empty Arena | dm/empty | 0/8"_s },
        { standIns.address(3), u"Full House | dm/big | 64/64"_s } };
    EXPECT_EQ(qstatServers(theirs), expected) << theirs.constData();
    EXPECT_EQ(tarvexServers(ours.out), expected) << ours.out.constData();
    // Both read the same list, the silent server included.
    EXPECT_TRUE(theirs.contains(QByteArray("Q2M\t" + standIns.master().toUtf8() + "\t4\n")))
        << theirs.constData();
}

TEST(StatusServerProgram, TellsItsUseAndRefusesWhatItDoesNotKnow)
{
    browsertest::ProgramRun run
        = browsertest::runProgram(QStringLiteral(TARVEX_BIN_DIR "/tarvex-status-server"), { u"--help"_s });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: tarvex-status-server [option ...] [KIND | KIND@PORT ...]\n"));
    EXPECT_TRUE(
        run.out.contains("  --master KIND     a master server on 127.0.0.1 listing every server above\n"));
    run = browsertest::runProgram(
        QStringLiteral(TARVEX_BIN_DIR "/tarvex-status-server"), { u"--master"_s, u"odd"_s });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tarvex-status-server: --master needs a kind: normal, silent, garbage, otherport\n");
}

} // namespace
