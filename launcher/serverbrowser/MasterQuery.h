// One master server's list: resolves its address, sends the query, reads the
// reply datagrams from exactly that address and port until the master is quiet,
// and gives up after two tries of 1.5 s with nothing.
#pragma once

#include "launcher/serverbrowser/MasterReply.h"
#include "launcher/serverbrowser/ServerEndpoint.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class PeerExchange;

struct MasterLimits {
    int attemptTimeoutMs = 1500;
    // So a master that does not answer is "no reply" after 3 s.
    int attempts = 2;
    // The protocol marks no last datagram: the list is whole once the master
    // has sent nothing for this long.
    int quietMs = 400;
    // However the master trickles, its list ends this long after the first request.
    int listMs = 5000;
    int resolveTimeoutMs = 3000;
    int maxServers = kMaxMasterServers;
};

class MasterQuery : public QObject {
    Q_OBJECT
public:
    explicit MasterQuery(const QString &address, const MasterLimits &limits = {}, QObject *parent = nullptr);
    ~MasterQuery() override;

    // Never reports before control is back in the event loop.
    void start();
    const QString &address() const { return m_address; }
    bool isFinished() const { return m_finished; }
    int count() const { return int(m_seen.size()); }

signals:
    // The servers of one datagram not listed before, in the master's order.
    void listed(const QList<ServerEndpoint> &endpoints);
    // Sent once; error is empty when the master answered ("no reply", "unreadable
    // reply", "unknown host", ...). Nothing is touched after it.
    void finished(int count, const QString &error);

private:
    void take(const QByteArray &datagram);
    void finish(const QString &error);

    QString m_address;
    MasterLimits m_limits;
    PeerExchange *m_exchange = nullptr;
    QTimer m_quietTimer;
    QTimer m_listTimer;
    QSet<ServerEndpoint> m_seen;
    bool m_answered = false;
    bool m_unreadable = false;
    bool m_finished = false;
};
