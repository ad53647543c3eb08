// An address-book address as a status query reads it: "host" or "host:port".
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The game's own port, used when the entry names none.
inline constexpr quint16 kDefaultGamePort = 22450;

struct ServerAddress {
    QString host;
    quint16 port = kDefaultGamePort;

    bool operator==(const ServerAddress &) const = default;
};

// A port written as it stands: one to five digits, 1 to 65535, nothing else.
std::optional<quint16> ReadPort(QStringView text);

// Blanks around the text are ignored; an IPv6 address with a port is written "[addr]:port".
// Nothing when there is no host, a host with colons is no IPv6 address, or the
// port is no number from 1 to 65535.
std::optional<ServerAddress> ParseServerAddress(const QString &text);
