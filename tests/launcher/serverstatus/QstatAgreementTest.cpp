// qstat as the second opinion: for each good reply of the stand-in server, it
// and our query read the same host name, map, maximum, players and rules.
#include "platform/TextCodec.h"
#include "tests/launcher/serverstatus/StatusTestSupport.h"
#include "tests/support/StatusServer.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;

namespace {

const QList<StatusReplyKind> kGoodReplies { StatusReplyKind::Normal, StatusReplyKind::Empty,
    StatusReplyKind::SixtyFour };

// tarvex-status-server as a child: one server per good reply kind.
class StandInServers {
public:
    bool start()
    {
        QStringList args;
        for (StatusReplyKind kind : kGoodReplies)
            args << testsupport::statusReplyKindName(kind);
        args << u"--seconds"_s << u"60"_s;
        m_process.start(QStringLiteral(TARVEX_BIN_DIR "/tarvex-status-server"), args);
        if (!m_process.waitForStarted(10000)) return false;
        QByteArray out;
        while (out.count('\n') < kGoodReplies.size()) {
            if (!m_process.waitForReadyRead(10000)) return false;
            out += m_process.readAllStandardOutput();
        }
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 2) m_ports.insert(QString::fromLatin1(fields[0]), fields[1].toUShort());
        }
        return m_ports.size() == kGoodReplies.size();
    }
    ~StandInServers()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString address(StatusReplyKind kind) const
    {
        return u"127.0.0.1:"_s + QString::number(m_ports.value(testsupport::statusReplyKindName(kind)));
    }

private:
    QProcess m_process;
    QMap<QString, quint16> m_ports;
};

struct QstatView {
    bool up = false;
    ServerStatus status;
};

// "quakestat -raw TAB": a server line (type, address, name, map, max, players,
// ping, retries), a line of rules, one line per player (name, score, ping).
// -nnx leaves names as the server sent them (by default qstat folds Quake's
// high-bit characters to ASCII), so they are decoded here as Windows-1252.
QstatView runQstat(const QString &program, const QString &address)
{
    QProcess p;
    p.start(program, { u"-nnx"_s, u"-raw"_s, u"\t"_s, u"-R"_s, u"-P"_s, u"-sns"_s, address });
    QstatView view;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(5000);
        return view;
    }
    const QStringList lines = platform::decode1252(p.readAllStandardOutput()).split(u'\n');
    const QStringList server = lines.value(0).split(u'\t');
    if (server.size() < 8) return view;
    view.up = true;
    view.status.hostName = server.at(2);
    view.status.map = server.at(3);
    view.status.maxPlayers = server.at(4).toInt();
    view.status.players = server.at(5).toInt();
    for (const QString &rule : lines.value(1).split(u'\t', Qt::SkipEmptyParts)) {
        const qsizetype eq = rule.indexOf(u'=');
        view.status.rules.insert(rule.left(eq), rule.mid(eq + 1));
    }
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u'\t');
        if (fields.size() == 3)
            view.status.playerList.append({ fields.at(0), fields.at(1).toInt(), fields.at(2).toInt() });
    }
    return view;
}

TEST(QstatAgreement, ReadsEveryGoodReplyAsQstatDoes)
{
    const QString qstat = QStandardPaths::findExecutable(u"quakestat"_s);
    if (qstat.isEmpty()) {
        if (qgetenv("CI") == "true")
            FAIL() << "quakestat (Debian package qstat) is missing; scripts/setup installs it";
        GTEST_SKIP() << "quakestat is not installed (Debian package qstat)";
    }
    StandInServers servers;
    ASSERT_TRUE(servers.start());

    QStringList addresses;
    for (StatusReplyKind kind : kGoodReplies)
        addresses << servers.address(kind);
    const statustest::BatchRun ours = statustest::runBatch(addresses);
    ASSERT_TRUE(ours.ended);

    for (qsizetype i = 0; i < kGoodReplies.size(); ++i) {
        SCOPED_TRACE(qPrintable(testsupport::statusReplyKindName(kGoodReplies.at(i))));
        const QstatView theirs = runQstat(qstat, addresses.at(i));
        const ServerStatus mine = ours.results.value(int(i));
        ASSERT_TRUE(theirs.up);
        ASSERT_TRUE(mine.online);
        EXPECT_EQ(mine.hostName, theirs.status.hostName);
        EXPECT_EQ(mine.map, theirs.status.map);
        EXPECT_EQ(mine.maxPlayers, theirs.status.maxPlayers);
        EXPECT_EQ(mine.players, theirs.status.players);
        EXPECT_EQ(mine.playerList, theirs.status.playerList);
        // qstat shows the three well-known keys in the server line, not among the rules.
        QMap<QString, QString> rules = mine.rules;
        for (const QString &key : { u"hostname"_s, u"mapname"_s, u"maxclients"_s })
            rules.remove(key);
        EXPECT_EQ(rules, theirs.status.rules);
        EXPECT_FALSE(mine.hostName.isEmpty());
    }
}

} // namespace
