// The status exchange with one server over its own UDP socket.
#include "launcher/serverstatus/StatusQuery.h"

#include "launcher/serverstatus/ServerAddress.h"
#include "launcher/serverstatus/StatusReply.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

// Works as a chain of event-loop callbacks around one timer. start() parses the address and goes
// on to send(), by way of resolved() when the host is a name; after that, readPending() and
// attemptTimedOut() compete to end the exchange. The timer guards the lookup first and the
// attempts later, so its timeout connection is swapped between the two phases. Success and failure
// both end in finish(), where m_finished lets only the first outcome report.
StatusQuery::StatusQuery(const QString &address, const StatusLimits &limits, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_limits(limits)
{
    m_timer.setSingleShot(true);
}

StatusQuery::~StatusQuery()
{
    // The id is -1 unless a lookup is pending.
    if (m_lookupId >= 0) QHostInfo::abortHostLookup(m_lookupId);
}

void StatusQuery::start()
{
    if (m_started) return;
    m_started = true;
    const std::optional<ServerAddress> address = ParseServerAddress(m_address);
    if (!address) {
        // A zero timer keeps the failure from being reported inside start(); with this as its
        // context, the call is dropped if the query is deleted first.
        QTimer::singleShot(0, this, [this] { fail(u"invalid address"_s); });
        return;
    }
    m_port = address->port;
    // A literal IP address is accepted here and needs no lookup.
    if (m_target.setAddress(address->host)) {
        QTimer::singleShot(0, this, &StatusQuery::send);
        return;
    }
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(u"host name lookup timed out"_s); });
    m_timer.start(m_limits.resolveTimeoutMs);
    m_lookupId = QHostInfo::lookupHost(address->host, this, &StatusQuery::resolved);
}

void StatusQuery::resolved(const QHostInfo &info)
{
    // Cleared before anything else, because finish() and the destructor take an id of 0 or more
    // for a lookup still to be aborted.
    m_lookupId = -1;
    if (m_finished) return;
    m_timer.stop();
    // Drops the lookup's timeout handler; left connected, it would also fire on the first
    // attempt's timeout and end the query before a retry.
    m_timer.disconnect(this);
    const QList<QHostAddress> found = info.addresses();
    if (info.error() != QHostInfo::NoError || found.isEmpty()) {
        fail(u"unknown host"_s);
        return;
    }
    // The game speaks IPv4; an IPv6 address is taken only when there is no other.
    m_target = found.front();
    for (const QHostAddress &a : found) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            m_target = a;
            break;
        }
    }
    send();
}

void StatusQuery::send()
{
    if (m_finished) return;
    // Built on the first attempt only. A retry keeps the socket and its port, so a late answer to
    // the earlier request still arrives, and the timeout handler is not connected twice.
    if (!m_socket) {
        m_socket = new QUdpSocket(this);
        const bool v4 = m_target.protocol() == QAbstractSocket::IPv4Protocol;
        // The local address must be of the target's family; port 0 lets the system pick a free
        // one.
        if (!m_socket->bind(
                v4 ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::AnyIPv6), 0)) {
            fail(m_socket->errorString());
            return;
        }
        connect(m_socket, &QUdpSocket::readyRead, this, &StatusQuery::readPending);
        connect(&m_timer, &QTimer::timeout, this, &StatusQuery::attemptTimedOut);
    }
    ++m_attemptsMade;
    m_sentAt.start();
    const QByteArray request = StatusRequest();
    if (m_socket->writeDatagram(request, m_target, m_port) != request.size()) {
        fail(m_socket->errorString());
        return;
    }
    m_timer.start(m_limits.attemptTimeoutMs);
}

void StatusQuery::readPending()
{
    while (!m_finished && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(kMaxDatagramBytes + 1);
        if (!datagram.isValid()) return;
        // Only the server that was asked may answer; anything else is dropped unread.
        if (!datagram.senderAddress().isEqual(m_target, QHostAddress::ConvertV4MappedToIPv4)
            || datagram.senderPort() != m_port)
            continue;
        std::optional<ServerStatus> status = ReadStatusReply(datagram.data());
        if (!status) {
            // Remembered for the final error text only; the wait goes on, since a readable reply
            // may still follow.
            m_unreadable = true;
            continue;
        }
        status->pingMs = int(m_sentAt.elapsed());
        finish(std::move(*status));
        return;
    }
}

void StatusQuery::attemptTimedOut()
{
    if (m_finished) return;
    // With attempts at 2, the first timeout finds 1 made and sends again; the second finds 2 and
    // fails.
    if (m_attemptsMade < m_limits.attempts) {
        send();
        return;
    }
    fail(m_unreadable ? u"unreadable reply"_s : u"no reply"_s);
}

void StatusQuery::fail(const QString &error)
{
    ServerStatus status;
    status.error = error;
    finish(std::move(status));
}

void StatusQuery::finish(ServerStatus status)
{
    if (m_finished) return;
    m_finished = true;
    m_timer.stop();
    if (m_lookupId >= 0) {
        // Reached when the lookup's own timeout ends the query; the abort keeps resolved() from
        // being called later.
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_socket) m_socket->close();
    m_status = std::move(status);
    emit finished(m_status);
}
