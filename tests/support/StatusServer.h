// A stand-in game server for the status tests: answers the status datagram on
// 127.0.0.1 with the reply of one kind, in-process or as tarvex-status-server.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QHostAddress;
class QUdpSocket;

namespace testsupport {

enum class StatusReplyKind {
    Normal, // three players, one name in Windows-1252
    Empty, // no players
    SixtyFour, // 64 players on a 64-slot server
    MissingKey, // no "mapname"
    Truncated, // cut inside the last player line
    Huge, // the largest datagram there is, an overlong host name, 300+ player lines
    Garbage, // bytes that are no status reply
    Silent, // never answers
    OtherPort, // the normal reply, sent from another port
};

// The names the child program takes ("normal", "empty", "sixtyfour", ...).
QString statusReplyKindName(StatusReplyKind kind);
std::optional<StatusReplyKind> statusReplyKindFromName(const QString &name);
QList<StatusReplyKind> allStatusReplyKinds();

// The datagram a server of that kind answers with (empty for Silent).
QByteArray statusReplyBytes(StatusReplyKind kind);
// The reply of the i-th of many servers, each with a name, map and players of
// its own (some empty, some full), so a long list can be told apart and sorted.
QByteArray variedStatusReply(int i);

class StatusServer : public QObject {
    Q_OBJECT
public:
    explicit StatusServer(StatusReplyKind kind = StatusReplyKind::Normal, QObject *parent = nullptr);
    ~StatusServer() override;

    // Binds 127.0.0.1 on a free port.
    bool listen();
    // Binds every address on this port, so that a broadcast to 127.255.255.255
    // reaches it; false when the port is taken (a test then tries another).
    bool listenOnEveryAddress(quint16 port);
    quint16 port() const;
    QString address() const;

    void setKind(StatusReplyKind kind) { m_kind = kind; }
    // Answers with these bytes instead of the kind's reply.
    void setReply(const QByteArray &reply) { m_reply = reply; }
    // Leaves the first n requests unanswered (a lost datagram).
    void setIgnoreFirst(int n) { m_ignoreFirst = n; }
    // Before each real reply, these bytes from another socket (a faster spoofer):
    // 127.0.0.1 on another port, or another loopback address on the server's own port.
    bool spoofFirst(const QByteArray &reply, const QHostAddress &from, bool samePort);

    // Every datagram received, status request or not.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void readPending();
    QByteArray reply() const;

    StatusReplyKind m_kind;
    std::optional<QByteArray> m_reply;
    int m_ignoreFirst = 0;
    std::optional<QByteArray> m_spoofReply;
    QUdpSocket *m_socket;
    QUdpSocket *m_otherSocket;
    QUdpSocket *m_spoofSocket;
    QList<QByteArray> m_requests;
};

} // namespace testsupport
