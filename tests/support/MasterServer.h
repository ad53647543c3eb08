// A stand-in master server for the finder's tests: answers "query" on 127.0.0.1
// with its list of servers, split over several datagrams when long, or in one
// of the faulty ways; in-process or in tarvex-status-server --master.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QUdpSocket;

namespace testsupport {

enum class MasterReplyKind {
    Normal, // the list, perDatagram entries a datagram
    Silent, // never answers
    Garbage, // bytes that are no master reply
    OtherPort, // the normal reply, sent from another port
};

QString masterReplyKindName(MasterReplyKind kind);
std::optional<MasterReplyKind> masterReplyKindFromName(const QString &name);

struct ListedServer {
    QHostAddress address;
    quint16 port = 0;
};

// The datagrams of a list: "\xff\xff\xff\xffservers " and perDatagram 6-byte
// entries each (one header alone for an empty list).
QList<QByteArray> masterReplyDatagrams(const QList<ListedServer> &servers, int perDatagram);

class MasterServer : public QObject {
    Q_OBJECT
public:
    explicit MasterServer(MasterReplyKind kind = MasterReplyKind::Normal, QObject *parent = nullptr);
    ~MasterServer() override;

    // Binds 127.0.0.1 on a free port.
    bool listen();
    quint16 port() const;
    QString address() const;

    void setServers(const QList<ListedServer> &servers) { m_servers = servers; }
    // Adds "127.0.0.1:port" for each port.
    void addLoopbackServers(const QList<quint16> &ports);
    // Entries in one datagram (a real master fills about 1,400 bytes: some 230).
    void setPerDatagram(int entries) { m_perDatagram = entries; }
    // Before its own reply, these bytes from 127.0.0.1 on another port (a faster spoofer).
    void spoofFirst(const QByteArray &reply) { m_spoof = reply; }

    // Every datagram received.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void readPending();

    MasterReplyKind m_kind;
    QList<ListedServer> m_servers;
    int m_perDatagram = 200;
    std::optional<QByteArray> m_spoof;
    QUdpSocket *m_socket;
    QUdpSocket *m_otherSocket;
    QList<QByteArray> m_requests;
};

} // namespace testsupport
