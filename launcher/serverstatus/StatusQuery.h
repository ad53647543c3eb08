// One server's status: resolves the address, sends the request, waits for the
// reply from exactly that address and port, retries once, gives up on time.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QObject>
#include <QString>

class PeerExchange;

class StatusQuery : public QObject {
    Q_OBJECT
public:
    explicit StatusQuery(const QString &address, const StatusLimits &limits = {}, QObject *parent = nullptr);
    ~StatusQuery() override;

    // Never reports before control is back in the event loop.
    void start();
    const QString &address() const { return m_address; }
    bool isFinished() const { return m_finished; }
    // Valid once finished was sent.
    const ServerStatus &status() const { return m_status; }

signals:
    // Sent once; nothing is touched after it, so a receiver may delete the query.
    void finished(const ServerStatus &status);

private:
    void take(const QByteArray &datagram);
    void fail(const QString &error);
    void finish(ServerStatus status);

    QString m_address;
    PeerExchange *m_exchange = nullptr;
    bool m_unreadable = false;
    bool m_finished = false;
    ServerStatus m_status;
};
