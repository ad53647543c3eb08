// The request, its tries and the reading of one peer's replies.
#include "launcher/serverstatus/PeerExchange.h"

#include "launcher/serverstatus/DatagramTurn.h"

#include <QHostInfo>
#include <QPointer>
#include <QUdpSocket>
#include <utility>

using namespace Qt::StringLiterals;

PeerExchange::PeerExchange(QByteArray request, const ExchangeLimits &limits, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_limits(limits)
{
    m_attemptTimer.setSingleShot(true);
    m_resolveTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early: "no reply" comes after the attempts' time, not before.
    m_attemptTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_attemptTimer, &QTimer::timeout, this, &PeerExchange::attemptTimedOut);
    connect(&m_resolveTimer, &QTimer::timeout, this, [this] { fail(u"host name lookup timed out"_s); });
}

PeerExchange::~PeerExchange()
{
    if (m_lookupId >= 0) QHostInfo::abortHostLookup(m_lookupId);
}

void PeerExchange::start(const std::optional<ServerAddress> &address)
{
    if (m_started) return;
    m_started = true;
    if (!address) {
        QTimer::singleShot(0, this, [this] { fail(u"invalid address"_s); });
        return;
    }
    m_port = address->port;
    if (m_target.setAddress(address->host)) {
        QTimer::singleShot(0, this, &PeerExchange::send);
        return;
    }
    m_resolveTimer.start(m_limits.resolveTimeoutMs);
    m_lookupId = QHostInfo::lookupHost(address->host, this, &PeerExchange::resolved);
}

void PeerExchange::resolved(const QHostInfo &info)
{
    m_lookupId = -1;
    if (m_stopped) return;
    m_resolveTimer.stop();
    const QList<QHostAddress> found = info.addresses();
    if (info.error() != QHostInfo::NoError || found.isEmpty()) {
        fail(u"unknown host"_s);
        return;
    }
    // The game and its masters speak IPv4; an IPv6 address only when there is no other.
    m_target = found.front();
    for (const QHostAddress &a : found) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            m_target = a;
            break;
        }
    }
    send();
}

void PeerExchange::send()
{
    if (m_stopped) return;
    if (!m_socket) {
        m_socket = new QUdpSocket(this);
        const bool v4 = m_target.protocol() == QAbstractSocket::IPv4Protocol;
        if (!m_socket->bind(
                v4 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::AnyIPv6), 0)) {
            fail(m_socket->errorString());
            return;
        }
        connect(m_socket, &QUdpSocket::readyRead, this, &PeerExchange::readPending);
    }
    ++m_attemptsMade;
    QPointer<PeerExchange> self(this);
    emit sent(m_attemptsMade);
    if (!self || m_stopped) return;
    m_sentAt.start();
    if (m_socket->writeDatagram(m_request, m_target, m_port) != m_request.size()) {
        fail(m_socket->errorString());
        return;
    }
    m_attemptTimer.start(m_limits.attemptTimeoutMs);
}

void PeerExchange::readPending()
{
    m_readQueued = false;
    if (m_stopped || !m_socket) return;
    QPointer<PeerExchange> self(this);
    const TurnEnd turn = ReadDatagramTurn(m_socket, [&](const QNetworkDatagram &datagram) {
        // Only the peer asked may answer, from the port asked; anything else is dropped unread.
        if (!datagram.senderAddress().isEqual(m_target, QHostAddress::ConvertV4MappedToIPv4)
            || datagram.senderPort() != m_port)
            return true;
        emit reply(datagram.data());
        return self && !m_stopped;
    });
    if (self && turn == TurnEnd::More && !m_readQueued && !m_stopped) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &PeerExchange::readPending);
    }
}

void PeerExchange::answered()
{
    m_answered = true;
    m_attemptTimer.stop();
}

void PeerExchange::attemptTimedOut()
{
    if (m_stopped || m_answered) return;
    if (m_attemptsMade < m_limits.attempts) {
        send();
        return;
    }
    stop();
    emit timedOut();
}

void PeerExchange::fail(const QString &error)
{
    if (m_stopped) return;
    stop();
    emit failed(error);
}

void PeerExchange::stop()
{
    if (m_stopped) return;
    m_stopped = true;
    m_attemptTimer.stop();
    m_resolveTimer.stop();
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_socket) m_socket->close();
}
