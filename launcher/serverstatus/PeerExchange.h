// One request to one peer over a UDP socket of its own: resolves the host,
// sends, takes replies only from the address and port asked, read in bounded
// turns, sends again when an attempt has no answer in time, and tells when it
// gives up. What a reply means is for its owner.
#pragma once

#include "launcher/serverstatus/ServerAddress.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class QHostInfo;
class QUdpSocket;

struct ExchangeLimits {
    int attemptTimeoutMs = 1500;
    int attempts = 2;
    int resolveTimeoutMs = 3000;
};

class PeerExchange : public QObject {
    Q_OBJECT
public:
    PeerExchange(QByteArray request, const ExchangeLimits &limits, QObject *parent = nullptr);
    ~PeerExchange() override;

    // Once; no address is "invalid address". Never reports before control is
    // back in the event loop.
    void start(const std::optional<ServerAddress> &address);
    // The peer has answered: no more attempts, and no timedOut.
    void answered();
    // Nothing more is sent, read or reported; the socket closes.
    void stop();

    // The address asked, once resolved.
    const QHostAddress &peer() const { return m_target; }
    // Since the last request went out.
    qint64 msSinceSent() const { return m_sentAt.elapsed(); }

signals:
    // Each request that went out (1 is the first).
    void sent(int attempt);
    // A reply datagram from the peer asked, at most kMaxDatagramBytes + 1 bytes
    // (longer ones are cut there). The receiver may stop or delete the exchange.
    void reply(const QByteArray &datagram);
    // No way to ask ("invalid address", "unknown host", "host name lookup timed
    // out", the socket's own error); sent once, and the exchange has stopped.
    void failed(const QString &error);
    // Every attempt went unanswered; sent once, and the exchange has stopped.
    void timedOut();

private:
    void resolved(const QHostInfo &info);
    void send();
    void readPending();
    void attemptTimedOut();
    void fail(const QString &error);

    QByteArray m_request;
    ExchangeLimits m_limits;
    QHostAddress m_target;
    quint16 m_port = 0;
    QUdpSocket *m_socket = nullptr;
    QTimer m_attemptTimer;
    QTimer m_resolveTimer;
    QElapsedTimer m_sentAt;
    int m_lookupId = -1;
    int m_attemptsMade = 0;
    bool m_started = false;
    bool m_answered = false;
    bool m_stopped = false;
    bool m_readQueued = false;
};
