// The stand-in master's replies and its UDP responder.
#include "tests/support/MasterServer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Answers UDP requests that start with "query" with packed address lists, and maps reply kinds to
// names and back. listen() has to come first: it binds the socket that takes requests and a second
// one used just for sending. After that readyRead runs readPending(), which records the datagram,
// sends a spoofed reply if one is set, then builds the answer for m_kind and picks the socket it
// leaves from. The list is read when a request comes, so servers added after listen() show up in
// the next reply.
const QByteArray kHeader = QByteArrayLiteral("\xff\xff\xff\xffservers ");

QByteArray entry(const ListedServer &s)
{
    const quint32 ip = s.address.toIPv4Address();
    QByteArray bytes(6, '\0');
    bytes[0] = char(ip >> 24);
    bytes[1] = char(ip >> 16);
    bytes[2] = char(ip >> 8);
    bytes[3] = char(ip);
    bytes[4] = char(s.port >> 8);
    bytes[5] = char(s.port);
    return bytes;
}

} // namespace

QString masterReplyKindName(MasterReplyKind kind)
{
    switch (kind) {
    case MasterReplyKind::Normal:
        return u"normal"_s;
    case MasterReplyKind::Silent:
        return u"silent"_s;
    case MasterReplyKind::Garbage:
        return u"garbage"_s;
    case MasterReplyKind::OtherPort:
        return u"otherport"_s;
    }
    return {};
}

std::optional<MasterReplyKind> masterReplyKindFromName(const QString &name)
{
    // Kept by hand: a kind left out here has a name but cannot be looked up by it.
    for (MasterReplyKind kind : { MasterReplyKind::Normal, MasterReplyKind::Silent, MasterReplyKind::Garbage,
             MasterReplyKind::OtherPort }) {
        if (masterReplyKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

QList<QByteArray> masterReplyDatagrams(const QList<ListedServer> &servers, int perDatagram)
{
    QList<QByteArray> datagrams;
    // A step of 0 would keep the loop below from ever ending. Five servers at two each give
    // datagrams of 2, 2 and 1 entries.
    const int per = qMax(1, perDatagram);
    for (qsizetype at = 0; at < servers.size(); at += per) {
        QByteArray bytes = kHeader;
        for (qsizetype i = at; i < qMin(servers.size(), at + per); ++i)
            bytes += entry(servers.at(i));
        datagrams.append(bytes);
    }
    if (datagrams.isEmpty()) datagrams.append(kHeader);
    return datagrams;
}

MasterServer::MasterServer(MasterReplyKind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_socket(new QUdpSocket(this))
    , m_otherSocket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &MasterServer::readPending);
}

MasterServer::~MasterServer() = default;

bool MasterServer::listen()
{
    return m_socket->bind(QHostAddress::LocalHost, 0) && m_otherSocket->bind(QHostAddress::LocalHost, 0);
}

quint16 MasterServer::port() const
{
    return m_socket->localPort();
}

QString MasterServer::address() const
{
    return u"127.0.0.1:"_s + QString::number(port());
}

void MasterServer::addLoopbackServers(const QList<quint16> &ports)
{
    for (quint16 port : ports)
        m_servers.append({ QHostAddress(QHostAddress::LocalHost), port });
}

void MasterServer::readPending()
{
    // Drains the queue, since readyRead is not emitted again for datagrams left unread.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket->receiveDatagram();
        if (!request.isValid()) return;
        m_requests.append(request.data());
        if (!request.data().startsWith("query")) continue;
        // Sent before the kind is looked at, so even a Silent server sends the spoofed reply.
        if (m_spoof) m_otherSocket->writeDatagram(*m_spoof, request.senderAddress(), request.senderPort());
        QList<QByteArray> reply;
        switch (m_kind) {
        case MasterReplyKind::Silent:
            continue;
        case MasterReplyKind::Garbage:
            reply = { QByteArrayLiteral("\xff\xff\xff\xffprint\nno list here\n"), QByteArray(64, '\x7f') };
            break;
        case MasterReplyKind::Normal:
        case MasterReplyKind::OtherPort:
            reply = masterReplyDatagrams(m_servers, m_perDatagram);
            break;
        }
        QUdpSocket *from = m_kind == MasterReplyKind::OtherPort ? m_otherSocket : m_socket;
        for (const QByteArray &bytes : reply)
            from->writeDatagram(bytes, request.senderAddress(), request.senderPort());
    }
}

} // namespace testsupport
