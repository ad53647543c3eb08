// The servers of the local network: the status request broadcast to every
// network asked on every port of the range, twice, and each server that answers
// reported once, from its own address and port.
#pragma once

#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/serverbrowser/LanTargets.h"
#include "launcher/serverbrowser/ServerEndpoint.h"
#include "launcher/serverbrowser/SweepLimits.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QUdpSocket;

// As many as one master may list: a network that answers for more is not believed further.
inline constexpr int kMaxLanServers = 4096;

class LanDiscovery : public QObject {
    Q_OBJECT
public:
    explicit LanDiscovery(QObject *parent = nullptr);
    ~LanDiscovery() override;

    void setLimits(const SweepLimits &limits) { m_limits = limits; }

    // A search still running is cancelled first. The requests go out once
    // control is back in the event loop; finished comes once the last try's
    // time is up (attempts x attemptTimeoutMs).
    void start(const QList<BroadcastTarget> &targets, const PortRange &ports);
    void cancel();
    bool isRunning() const { return m_running; }
    int found() const { return int(m_found.size()); }

signals:
    void serverFound(const ServerEndpoint &endpoint, const ServerStatus &status);
    // errors: why a broadcast could not go out ("127.255.255.255: ..."), once each.
    void finished(const QStringList &errors);

private:
    void sendSome();
    void nextAttempt();
    void readPending();
    void finish();

    SweepLimits m_limits;
    QList<BroadcastTarget> m_targets;
    PortRange m_ports;
    QUdpSocket *m_socket = nullptr;
    QElapsedTimer m_clock;
    QTimer m_sendTimer;
    QTimer m_attemptTimer;
    // When each port was last asked, so a reply's ping counts from its own request.
    QList<qint64> m_sentAtMs;
    QSet<ServerEndpoint> m_found;
    QStringList m_errors;
    // The next (target, port) pair of this attempt to send.
    qsizetype m_nextSend = 0;
    int m_attemptsMade = 0;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_readQueued = false;
};
