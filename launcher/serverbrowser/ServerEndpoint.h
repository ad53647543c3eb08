// An IPv4 address and port as the master servers list them and the local
// network answers from: what the finder queries and keeps one entry for.
#pragma once

#include <QHashFunctions>
#include <QHostAddress>
#include <QString>
#include <optional>

struct ServerEndpoint {
    quint32 ip = 0;
    quint16 port = 0;

    QHostAddress address() const { return QHostAddress(ip); }
    // "a.b.c.d:port", the form the host box and the game's connect command take.
    QString toString() const { return QHostAddress(ip).toString() + u':' + QString::number(port); }
    // Sorts by address, then port, as numbers.
    quint64 sortKey() const { return (quint64(ip) << 16) | port; }

    bool operator==(const ServerEndpoint &) const = default;
};

inline size_t qHash(const ServerEndpoint &e, size_t seed = 0) noexcept
{
    return qHash(e.sortKey(), seed);
}

// The endpoint of an IPv4 literal (v4-mapped IPv6 included), or nothing.
std::optional<ServerEndpoint> EndpointOf(const QHostAddress &address, quint16 port);
// "a.b.c.d:port" or "a.b.c.d" (the game's port) as an endpoint; nothing for a host name.
std::optional<ServerEndpoint> ParseEndpoint(const QString &text);
// An address no status request may go to: "this network" (0/8), multicast,
// the reserved block and the limited broadcast above it (224 and up), or
// port 0. A master listing one is not obeyed.
bool IsUnaskable(const ServerEndpoint &e);
