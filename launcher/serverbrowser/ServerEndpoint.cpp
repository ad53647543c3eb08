// Endpoints from addresses and text.
#include "launcher/serverbrowser/ServerEndpoint.h"

#include "launcher/serverstatus/ServerAddress.h"

// Builds endpoints from addresses or text and tells which may be asked. ParseEndpoint never
// resolves a name: a host that is no literal address fails at setAddress.
std::optional<ServerEndpoint> EndpointOf(const QHostAddress &address, quint16 port)
{
    bool ok = false;
    const quint32 ip = address.toIPv4Address(&ok);
    if (!ok) return std::nullopt;
    return ServerEndpoint { ip, port };
}

std::optional<ServerEndpoint> ParseEndpoint(const QString &text)
{
    const std::optional<ServerAddress> parsed = ParseServerAddress(text);
    if (!parsed) return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(parsed->host)) return std::nullopt;
    return EndpointOf(address, parsed->port);
}

bool IsUnaskable(const ServerEndpoint &e)
{
    const quint32 first = e.ip >> 24;
    // First bytes 1 to 223 pass, 127 included; MayList judges loopback separately.
    return e.port == 0 || first == 0 || first >= 224;
}
