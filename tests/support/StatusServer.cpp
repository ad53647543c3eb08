// The stand-in game server's replies and its UDP responder.
#include "tests/support/StatusServer.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Builds status replies, well formed or broken in a chosen way, and sends them to whoever asks
// over UDP. Once listen() or listenOnEveryAddress() has bound the sockets, readyRead leads to
// readPending(), which records what it receives, drops what is no status request or falls under
// m_ignoreFirst, and answers with reply(): the bytes set by the test, or else those
// statusReplyBytes() makes for m_kind. Those are the same on every call, so a test can compare
// against them.
const QByteArray kHeader = QByteArrayLiteral("\xff\xff\xff\xffprint\n");
const QByteArray kNormalInfo
    = QByteArrayLiteral("\\hostname\\Tarvex Test\\mapname\\dm/sintest\\maxclients\\16\\deathmatch\\1"
                        "\\fraglimit\\20\\version\\SiN 1.12\n");
const QByteArray kNormalPlayers = QByteArrayLiteral("12 45 \"Elexis\"\n"
                                                    "-1 120 \"Blade Runner\"\n"
                                                    "3 60 \"J\xf6rg\"\n");
// The largest payload of one IPv4 datagram.
constexpr qsizetype kLargestDatagram = 65507;

QByteArray playerLine(int score, int ping, const QByteArray &name)
{
    return QByteArray::number(score) + ' ' + QByteArray::number(ping) + " \"" + name + "\"\n";
}

QByteArray garbage()
{
    QByteArray bytes;
    // A xorshift generator with a fixed start value, so each call gives the same 512 bytes.
    quint32 x = 2463534242u;
    for (int i = 0; i < 512; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.append(char(x & 0xff));
    }
    // Keeps the first byte from being 0xff, so the datagram cannot pass for one with the header.
    bytes[0] = 'G';
    return bytes;
}

} // namespace

QList<StatusReplyKind> allStatusReplyKinds()
{
    // statusReplyKindFromName() searches this list, so a kind left out here cannot be looked up by
    // its name.
    return { StatusReplyKind::Normal, StatusReplyKind::Empty, StatusReplyKind::SixtyFour,
        StatusReplyKind::MissingKey, StatusReplyKind::Truncated, StatusReplyKind::Huge,
        StatusReplyKind::Garbage, StatusReplyKind::Silent, StatusReplyKind::OtherPort };
}

QString statusReplyKindName(StatusReplyKind kind)
{
    switch (kind) {
    case StatusReplyKind::Normal:
        return u"normal"_s;
    case StatusReplyKind::Empty:
        return u"empty"_s;
    case StatusReplyKind::SixtyFour:
        return u"sixtyfour"_s;
    case StatusReplyKind::MissingKey:
        return u"missingkey"_s;
    case StatusReplyKind::Truncated:
        return u"truncated"_s;
    case StatusReplyKind::Huge:
        return u"huge"_s;
    case StatusReplyKind::Garbage:
        return u"garbage"_s;
    case StatusReplyKind::Silent:
        return u"silent"_s;
    case StatusReplyKind::OtherPort:
        return u"otherport"_s;
    }
    return {};
}

std::optional<StatusReplyKind> statusReplyKindFromName(const QString &name)
{
    for (StatusReplyKind kind : allStatusReplyKinds()) {
        if (statusReplyKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

QByteArray statusReplyBytes(StatusReplyKind kind)
{
    switch (kind) {
    case StatusReplyKind::Normal:
    case StatusReplyKind::OtherPort:
        return kHeader + kNormalInfo + kNormalPlayers;
    case StatusReplyKind::Empty:
        return kHeader + QByteArrayLiteral("\\hostname\\Empty Arena\\mapname\\dm/empty\\maxclients\\8\n");
    case StatusReplyKind::SixtyFour: {
        QByteArray bytes
            = kHeader + QByteArrayLiteral("\\hostname\\Full House\\mapname\\dm/big\\maxclients\\64\n");
        for (int i = 1; i <= 64; ++i)
            bytes += playerLine(i * 3 - 20, 10 + i, "Player " + QByteArray::number(i));
        return bytes;
    }
    case StatusReplyKind::MissingKey:
        return kHeader + QByteArrayLiteral("\\hostname\\No Map Here\\maxclients\\12\n")
            + playerLine(5, 33, "Solo");
    case StatusReplyKind::Truncated: {
        const QByteArray whole = kHeader + kNormalInfo + kNormalPlayers;
        // The four bytes dropped are r, g, the closing quote and the line feed, so the reply ends
        // in the middle of the last name.
        return whole.first(whole.size() - 4);
    }
    case StatusReplyKind::Huge: {
        QByteArray bytes
            = kHeader + "\\hostname\\" + QByteArray(1000, 'H') + "\\mapname\\dm/huge\\maxclients\\512\n";
        for (int i = 0;; ++i) {
            const QByteArray line = playerLine(i, i % 999, "Player " + QByteArray::number(i));
            // Stops before the line that would go over the limit, so the filler length below is
            // never negative.
            if (bytes.size() + line.size() > kLargestDatagram) break;
            bytes += line;
        }
        return bytes + QByteArray(kLargestDatagram - bytes.size(), 'x');
    }
    case StatusReplyKind::Garbage:
        return garbage();
    case StatusReplyKind::Silent:
        return {};
    }
    return {};
}

QByteArray variedStatusReply(int i)
{
    static const char *const maps[] = { "dm/sintest", "dm/boathouse", "dm/mansion", "dm/castle", "ctf/dam" };
    // Slots go 8, 12, 16, 20 in turn. The test for 7 below comes first, so i = 77 is empty, not
    // full; others can come out empty too, such as i = 8 with 40 % 8 = 0.
    const int max = 8 + (i % 4) * 4;
    // Every seventh server is empty and every eleventh full.
    const int players = i % 7 == 0 ? 0 : (i % 11 == 0 ? max : (i * 5) % max);
    QByteArray bytes = kHeader + "\\hostname\\Stand-in " + QByteArray::number(i).rightJustified(4, '0')
        + "\\mapname\\" + maps[i % 5] + "\\maxclients\\" + QByteArray::number(max) + "\n";
    for (int p = 0; p < players; ++p)
        bytes += playerLine((p * 7 + i) % 30 - 3, 20 + (p * 13) % 180, "Player " + QByteArray::number(p + 1));
    return bytes;
}

StatusServer::StatusServer(StatusReplyKind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_socket(new QUdpSocket(this))
    , m_otherSocket(new QUdpSocket(this))
    , m_spoofSocket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &StatusServer::readPending);
}

StatusServer::~StatusServer() = default;

bool StatusServer::listenOnEveryAddress(quint16 port)
{
    return m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), port)
        && m_otherSocket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
}

bool StatusServer::listen()
{
    return m_socket->bind(QHostAddress::LocalHost, 0) && m_otherSocket->bind(QHostAddress::LocalHost, 0);
}

bool StatusServer::spoofFirst(const QByteArray &reply, const QHostAddress &from, bool samePort)
{
    m_spoofReply = reply;
    // With samePort the server must be bound first: until then port() is 0, which makes bind()
    // pick a free port.
    return m_spoofSocket->bind(from, samePort ? port() : 0);
}

quint16 StatusServer::port() const
{
    return m_socket->localPort();
}

QString StatusServer::address() const
{
    return u"127.0.0.1:"_s + QString::number(port());
}

QByteArray StatusServer::reply() const
{
    return m_reply ? *m_reply : statusReplyBytes(m_kind);
}

void StatusServer::readPending()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket->receiveDatagram();
        if (!request.isValid()) return;
        m_requests.append(request.data());
        // The engine's out-of-band command: four 0xFF bytes and a line whose first word is "status".
        const QByteArray text = request.data();
        // The line feed is required, so a match has at least 11 bytes and at(10) below is in
        // range.
        if (!text.startsWith("\xff\xff\xff\xffstatus") || !text.endsWith('\n')) continue;
        const char after = text.at(10);
        if (after != ' ' && after != '\n') continue;
        // Datagrams that are no status request were dropped above and do not use up the count.
        if (m_ignoreFirst > 0) {
            --m_ignoreFirst;
            continue;
        }
        // Comes before the spoofed reply, so a Silent server sends nothing at all unless
        // setReply() gave it bytes. Without this the empty array would go out as an empty
        // datagram.
        if (m_kind == StatusReplyKind::Silent && !m_reply) continue;
        const QByteArray bytes = reply();
        if (m_spoofReply)
            m_spoofSocket->writeDatagram(*m_spoofReply, request.senderAddress(), request.senderPort());
        // Goes by m_kind even when setReply() is in use, so custom bytes can come from the other
        // port too.
        QUdpSocket *from = m_kind == StatusReplyKind::OtherPort ? m_otherSocket : m_socket;
        from->writeDatagram(bytes, request.senderAddress(), request.senderPort());
    }
}

} // namespace testsupport
