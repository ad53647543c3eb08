// The finder's two options as the user writes them: the local network's port
// range ("Settings"/"LanPorts") and the master servers ("Settings"/"Masters").
#pragma once

#include "launcher/core/Options.h"
#include "launcher/serverstatus/ServerAddress.h"

#include <QString>
#include <QStringList>
#include <optional>

struct PortRange {
    quint16 first = 0;
    quint16 last = 0;

    int count() const { return int(last) - int(first) + 1; }
    bool contains(quint16 port) const { return port >= first && port <= last; }
    bool operator==(const PortRange &) const = default;
};

// One broadcast per port: a wider range would flood the network.
inline constexpr int kMaxLanPorts = 256;

// "A-B" or "A" (blanks around the numbers allowed), 1 to 65535, A not above B,
// at most kMaxLanPorts ports; nothing otherwise.
std::optional<PortRange> ParsePortRange(const QString &text);
// "A-B", or "A" for a range of one port.
QString PortRangeText(const PortRange &range);
// The stored text's range, or the default range when the text is no range.
PortRange LanPortsOr(const QString &text);

// "host[:port]" with the master protocol's port 27900 when none is given.
std::optional<ServerAddress> ParseMasterAddress(const QString &text);

struct MasterList {
    // The entries understood, as written.
    QStringList masters;
    // The entries that are no "host[:port]".
    QStringList refused;
};
// Entries separated by blanks, commas or semicolons; an entry given twice counts once.
MasterList ParseMasterList(const QString &text);
// The entries joined by one blank, the form stored.
QString MasterListText(const QStringList &masters);
