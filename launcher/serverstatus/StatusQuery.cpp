// The status exchange with one server over its own UDP socket.
#include "launcher/serverstatus/StatusQuery.h"

#include "launcher/serverstatus/PeerExchange.h"
#include "launcher/serverstatus/ServerAddress.h"
#include "launcher/serverstatus/StatusReply.h"

#include <utility>

using namespace Qt::StringLiterals;

StatusQuery::StatusQuery(const QString &address, const StatusLimits &limits, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_exchange(new PeerExchange(StatusRequest(),
          ExchangeLimits { limits.attemptTimeoutMs, limits.attempts, limits.resolveTimeoutMs }, this))
{
    connect(m_exchange, &PeerExchange::reply, this, &StatusQuery::take);
    connect(m_exchange, &PeerExchange::failed, this, &StatusQuery::fail);
    connect(m_exchange, &PeerExchange::timedOut, this,
        [this] { fail(m_unreadable ? u"unreadable reply"_s : u"no reply"_s); });
}

StatusQuery::~StatusQuery() = default;

void StatusQuery::start()
{
    m_exchange->start(ParseServerAddress(m_address));
}

void StatusQuery::take(const QByteArray &datagram)
{
    std::optional<ServerStatus> status = ReadStatusReply(datagram);
    if (!status) {
        m_unreadable = true;
        return;
    }
    status->pingMs = int(m_exchange->msSinceSent());
    finish(std::move(*status));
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
    m_exchange->stop();
    m_status = std::move(status);
    emit finished(m_status);
}
