// The status of many servers named by address and port (what the masters list)
// over one UDP socket: the requests go out in bursts, each server is retried
// once and given up on time, and only the server asked may answer for itself.
#pragma once

#include "launcher/serverbrowser/ServerEndpoint.h"
#include "launcher/serverbrowser/SweepLimits.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>

class QUdpSocket;

class StatusSweep : public QObject {
    Q_OBJECT
public:
    explicit StatusSweep(QObject *parent = nullptr);
    ~StatusSweep() override;

    void setLimits(const SweepLimits &limits) { m_limits = limits; }

    // Asks every endpoint not asked before in this sweep; the requests go out
    // once control is back in the event loop.
    void add(const QList<ServerEndpoint> &endpoints);
    // Forgets every endpoint; no more reports.
    void cancel();
    // Nothing waits to be sent or for a reply.
    bool isIdle() const { return m_open == 0; }
    int asked() const { return int(m_entries.size()); }
    // Datagrams sent, retries included.
    int requestsSent() const { return m_sent; }

signals:
    void answered(const ServerEndpoint &endpoint, const ServerStatus &status);
    // "no reply", "unreadable reply", or why the request could not go out.
    void failed(const ServerEndpoint &endpoint, const QString &error);
    // The last open endpoint ended; comes again after more are added.
    void idle();

private:
    struct Entry {
        ServerEndpoint endpoint;
        qint64 sentAtMs = 0;
        int attempts = 0;
        bool unreadable = false;
        bool done = false;
    };

    bool openSocket();
    void sendSome();
    void readPending();
    void expire();
    void scheduleExpiry();
    // False when a receiver cancelled the sweep or deleted it.
    bool end(int index, const ServerStatus *status, const QString &error);

    SweepLimits m_limits;
    QUdpSocket *m_socket = nullptr;
    QString m_socketError;
    QElapsedTimer m_clock;
    QTimer m_sendTimer;
    QTimer m_expiryTimer;
    QList<Entry> m_entries;
    QHash<ServerEndpoint, int> m_index;
    // Entries to send, retries first; then those waiting, in the order their time runs out.
    std::deque<int> m_retries;
    std::deque<int> m_fresh;
    std::deque<std::pair<qint64, int>> m_waiting;
    int m_open = 0;
    int m_sent = 0;
    quint64 m_generation = 0;
    bool m_readQueued = false;
};
