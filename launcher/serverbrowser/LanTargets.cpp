// The broadcast targets of the machine's interfaces.
#include "launcher/serverbrowser/LanTargets.h"

#include <QNetworkAddressEntry>
#include <QNetworkInterface>

namespace {

// Turns interface addresses into the networks to broadcast to, and checks whether a reply came
// from one of them. InterfaceTargets copies the system's list into plain records and leaves the
// choosing to TargetsOf, while TargetFor prefers a target already known over one worked out from
// the text. Masks are stored as prefix lengths and expanded again by maskOf, which handles 0 apart
// because shifting a 32-bit value by 32 bits is undefined.
quint32 maskOf(int prefixLength)
{
    return prefixLength <= 0 ? 0u : ~quint32(0) << (32 - prefixLength);
}

int prefixOf(quint32 mask)
{
    int length = 0;
    while (length < 32 && (mask & (quint32(1) << (31 - length))))
        ++length;
    return length;
}

} // namespace

bool BroadcastTarget::covers(const QHostAddress &sender) const
{
    bool ok = false;
    const quint32 ip = sender.toIPv4Address(&ok);
    if (!ok) return false;
    const quint32 mask = maskOf(prefixLength);
    return (ip & mask) == (network.toIPv4Address() & mask);
}

QList<BroadcastTarget> TargetsOf(const QList<InterfaceAddress> &addresses)
{
    QList<BroadcastTarget> targets;
    for (const InterfaceAddress &a : addresses) {
        if (!a.up || a.ip.protocol() != QAbstractSocket::IPv4Protocol) continue;
        const quint32 ip = a.ip.toIPv4Address();
        const quint32 mask = a.netmask.toIPv4Address();
        const int prefix = prefixOf(mask);
        // A single-host network (a point-to-point link) has nobody else to ask.
        if (prefix >= 31) continue;
        QHostAddress broadcast;
        if (a.loopback)
            broadcast = QHostAddress(ip | ~mask);
        else if (a.canBroadcast)
            broadcast = a.broadcast.isNull() ? QHostAddress(ip | ~mask) : a.broadcast;
        else
            continue;
        const BroadcastTarget target { broadcast, QHostAddress(ip & mask), prefix };
        bool known = false;
        for (const BroadcastTarget &t : targets)
            known = known || t.broadcast == broadcast;
        // Two addresses on one network share a broadcast address; the first one's network and
        // prefix are kept.
        if (!known) targets.append(target);
    }
    return targets;
}

QList<BroadcastTarget> InterfaceTargets()
{
    QList<InterfaceAddress> addresses;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = i.flags();
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            addresses.append(
                { flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsLoopBack),
                    flags.testFlag(QNetworkInterface::CanBroadcast), e.ip(), e.netmask(), e.broadcast() });
        }
    }
    return TargetsOf(addresses);
}

std::optional<BroadcastTarget> TargetFor(const QString &text, const QList<BroadcastTarget> &known)
{
    QHostAddress address;
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    for (const BroadcastTarget &t : known) {
        if (t.broadcast == address) return t;
    }
    const quint32 ip = address.toIPv4Address();
    int prefix = 32;
    while (prefix > 0 && ((ip >> (32 - prefix)) & 0xffu) == 0xffu)
        prefix -= 8;
    return BroadcastTarget { address, QHostAddress(ip & maskOf(prefix)), prefix };
}
