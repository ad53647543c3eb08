// Splits an address-book address into host and port.
#include "launcher/serverstatus/ServerAddress.h"

#include <QHostAddress>

namespace {

bool isIPv6(const QString &host)
{
    QHostAddress address;
    // setAddress() takes IPv4 too, so the protocol is tested as well.
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

bool plainHost(QStringView host)
{
    if (host.isEmpty()) return false;
    for (QChar c : host) {
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u'[' || c == u']') return false;
    }
    return true;
}

} // namespace

std::optional<quint16> ReadPort(QStringView text)
{
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const int port = text.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return quint16(port);
}

std::optional<ServerAddress> ParseServerAddress(const QString &text)
{
    const QStringView s = QStringView(text).trimmed();
    ServerAddress address;
    if (s.startsWith(u'[')) {
        const qsizetype close = s.indexOf(u']');
        if (close < 0) return std::nullopt;
        address.host = s.sliced(1, close - 1).toString();
        const QStringView after = s.sliced(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':')) return std::nullopt;
            const std::optional<quint16> port = ReadPort(after.sliced(1));
            if (!port) return std::nullopt;
            address.port = *port;
        }
        if (!isIPv6(address.host)) return std::nullopt;
        return address;
    }
    const qsizetype colon = s.indexOf(u':');
    // More than one colon and no brackets: an IPv6 address on the default port.
    if (colon >= 0 && s.indexOf(u':', colon + 1) < 0) {
        const std::optional<quint16> port = ReadPort(s.sliced(colon + 1));
        if (!port) return std::nullopt;
        address.port = *port;
        address.host = s.first(colon).toString();
    } else {
        address.host = s.toString();
        if (colon >= 0 && !isIPv6(address.host)) return std::nullopt;
    }
    if (!plainHost(address.host)) return std::nullopt;
    return address;
}
