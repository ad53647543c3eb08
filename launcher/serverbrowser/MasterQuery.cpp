// The exchange with one master server.
#include "launcher/serverbrowser/MasterQuery.h"

#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/serverstatus/PeerExchange.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// Runs one master's exchange to a single finished signal. Readable datagrams go through take,
// which emits the new endpoints and restarts the quiet timer; silence after that is the normal
// end. The list timer starts with the first request sent, so time spent resolving the name does
// not count against it. All ends meet in finish, whose m_finished flag lets only the first one
// report.
MasterQuery::MasterQuery(const QString &address, const MasterLimits &limits, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_limits(limits)
    , m_exchange(new PeerExchange(MasterRequest(),
          ExchangeLimits { limits.attemptTimeoutMs, limits.attempts, limits.resolveTimeoutMs }, this))
{
    for (QTimer *t : { &m_quietTimer, &m_listTimer })
        t->setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, [this] { finish(QString()); });
    connect(&m_listTimer, &QTimer::timeout, this,
        [this] { finish(m_answered ? QString() : (m_unreadable ? u"unreadable reply"_s : u"no reply"_s)); });
    connect(m_exchange, &PeerExchange::sent, this, [this](int attempt) {
        if (attempt == 1) m_listTimer.start(m_limits.listMs);
    });
    connect(m_exchange, &PeerExchange::reply, this, &MasterQuery::take);
    connect(m_exchange, &PeerExchange::failed, this, &MasterQuery::finish);
    connect(m_exchange, &PeerExchange::timedOut, this,
        [this] { finish(m_unreadable ? u"unreadable reply"_s : u"no reply"_s); });
}

MasterQuery::~MasterQuery() = default;

void MasterQuery::start()
{
    m_exchange->start(ParseMasterAddress(m_address));
}

void MasterQuery::take(const QByteArray &datagram)
{
    const std::optional<QList<ServerEndpoint>> endpoints = ReadMasterReply(datagram);
    if (!endpoints) {
        // The exchange is not told of an answer here, so a readable reply can still follow; the
        // flag only picks the error text.
        m_unreadable = true;
        return;
    }
    m_answered = true;
    m_exchange->answered();
    QList<ServerEndpoint> fresh;
    for (const ServerEndpoint &e : *endpoints) {
        if (m_seen.size() >= m_limits.maxServers) break;
        if (!MayList(m_exchange->peer(), e)) continue;
        if (m_seen.contains(e)) continue;
        m_seen.insert(e);
        fresh.append(e);
    }
    if (!fresh.isEmpty()) {
        // A receiver of listed may delete this query, so the pointer is checked before any member
        // is read again.
        QPointer<MasterQuery> self(this);
        emit listed(fresh);
        if (!self || m_finished) return;
    }
    if (m_seen.size() >= m_limits.maxServers) {
        finish(QString());
        return;
    }
    // Restarted by every readable datagram, even one that lists nothing new.
    m_quietTimer.start(m_limits.quietMs);
}

void MasterQuery::finish(const QString &error)
{
    if (m_finished) return;
    m_finished = true;
    m_quietTimer.stop();
    m_listTimer.stop();
    m_exchange->stop();
    emit finished(int(m_seen.size()), error);
}
