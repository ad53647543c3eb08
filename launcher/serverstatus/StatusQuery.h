// One server's status: resolves the address, sends the request, waits for the
// reply from exactly that address and port, retries once, gives up on time.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

class QHostInfo;
class QUdpSocket;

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
    void resolved(const QHostInfo &info);
    void send();
    void readPending();
    void attemptTimedOut();
    void fail(const QString &error);
    void finish(ServerStatus status);

    QString m_address;
    StatusLimits m_limits;
    QHostAddress m_target;
    quint16 m_port = 0;
    QUdpSocket *m_socket = nullptr;
    QTimer m_timer;
    QElapsedTimer m_sentAt;
    int m_lookupId = -1;
    int m_attemptsMade = 0;
    bool m_unreadable = false;
    bool m_started = false;
    bool m_finished = false;
    ServerStatus m_status;
};
