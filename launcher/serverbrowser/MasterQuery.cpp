// The exchange with one master server.
#include "launcher/serverbrowser/MasterQuery.h"

#include "launcher/serverbrowser/DatagramTurn.h"
#include "launcher/serverbrowser/FinderSettings.h"

#include <QHostInfo>
#include <QPointer>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

MasterQuery::MasterQuery(const QString &address, const MasterLimits &limits, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_limits(limits)
{
    for (QTimer *t : { &m_attemptTimer, &m_quietTimer, &m_listTimer, &m_resolveTimer })
        t->setSingleShot(true);
    // A coarse timer may fire 5 % early: "no reply" comes after the 3 s, not before.
    m_attemptTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_attemptTimer, &QTimer::timeout, this, &MasterQuery::attemptTimedOut);
    connect(&m_quietTimer, &QTimer::timeout, this, [this] { finish(QString()); });
    connect(&m_listTimer, &QTimer::timeout, this,
        [this] { finish(m_answered ? QString() : (m_unreadable ? u"unreadable reply"_s : u"no reply"_s)); });
    connect(&m_resolveTimer, &QTimer::timeout, this, [this] { finish(u"host name lookup timed out"_s); });
}

MasterQuery::~MasterQuery()
{
    if (m_lookupId >= 0) QHostInfo::abortHostLookup(m_lookupId);
}

void MasterQuery::start()
{
    if (m_started) return;
    m_started = true;
    const std::optional<ServerAddress> address = ParseMasterAddress(m_address);
    if (!address) {
        QTimer::singleShot(0, this, [this] { finish(u"invalid address"_s); });
        return;
    }
    m_port = address->port;
    if (m_target.setAddress(address->host)) {
        QTimer::singleShot(0, this, &MasterQuery::send);
        return;
    }
    m_resolveTimer.start(m_limits.resolveTimeoutMs);
    m_lookupId = QHostInfo::lookupHost(address->host, this, &MasterQuery::resolved);
}

void MasterQuery::resolved(const QHostInfo &info)
{
    m_lookupId = -1;
    if (m_finished) return;
    m_resolveTimer.stop();
    const QList<QHostAddress> found = info.addresses();
    if (info.error() != QHostInfo::NoError || found.isEmpty()) {
        finish(u"unknown host"_s);
        return;
    }
    // The master's list is of IPv4 servers; an IPv6 address only when there is no other.
    m_target = found.front();
    for (const QHostAddress &a : found) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            m_target = a;
            break;
        }
    }
    send();
}

void MasterQuery::send()
{
    if (m_finished) return;
    if (!m_socket) {
        m_socket = new QUdpSocket(this);
        const bool v4 = m_target.protocol() == QAbstractSocket::IPv4Protocol;
        if (!m_socket->bind(
                v4 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::AnyIPv6), 0)) {
            finish(m_socket->errorString());
            return;
        }
        connect(m_socket, &QUdpSocket::readyRead, this, &MasterQuery::readPending);
        m_listTimer.start(m_limits.listMs);
    }
    ++m_attemptsMade;
    const QByteArray request = MasterRequest();
    if (m_socket->writeDatagram(request, m_target, m_port) != request.size()) {
        finish(m_socket->errorString());
        return;
    }
    m_attemptTimer.start(m_limits.attemptTimeoutMs);
}

void MasterQuery::readPending()
{
    m_readQueued = false;
    if (m_finished || !m_socket) return;
    QPointer<MasterQuery> self(this);
    const TurnEnd turn = ReadDatagramTurn(m_socket, [&](const QNetworkDatagram &datagram) {
        // Only the master asked may answer, from the port asked.
        if (!datagram.senderAddress().isEqual(m_target, QHostAddress::ConvertV4MappedToIPv4)
            || datagram.senderPort() != m_port)
            return true;
        const std::optional<QList<ServerEndpoint>> endpoints = ReadMasterReply(datagram.data());
        if (!endpoints) {
            m_unreadable = true;
            return true;
        }
        m_answered = true;
        m_attemptTimer.stop();
        QList<ServerEndpoint> fresh;
        for (const ServerEndpoint &e : *endpoints) {
            if (m_seen.size() >= m_limits.maxServers) break;
            if (!MayList(m_target, e)) continue;
            if (m_seen.contains(e)) continue;
            m_seen.insert(e);
            fresh.append(e);
        }
        if (!fresh.isEmpty()) {
            emit listed(fresh);
            if (!self || m_finished) return false;
        }
        if (m_seen.size() >= m_limits.maxServers) {
            finish(QString());
            return false;
        }
        m_quietTimer.start(m_limits.quietMs);
        return true;
    });
    if (self && turn == TurnEnd::More && !m_readQueued && !m_finished) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &MasterQuery::readPending);
    }
}

void MasterQuery::attemptTimedOut()
{
    if (m_finished || m_answered) return;
    if (m_attemptsMade < m_limits.attempts) {
        send();
        return;
    }
    finish(m_unreadable ? u"unreadable reply"_s : u"no reply"_s);
}

void MasterQuery::finish(const QString &error)
{
    if (m_finished) return;
    m_finished = true;
    for (QTimer *t : { &m_attemptTimer, &m_quietTimer, &m_listTimer, &m_resolveTimer })
        t->stop();
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_socket) m_socket->close();
    emit finished(int(m_seen.size()), error);
}
