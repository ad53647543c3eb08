// Where the local network's status request goes: the broadcast address of each
// IPv4 network this machine is on, and the network its replies may come from.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>

struct BroadcastTarget {
    QHostAddress broadcast;
    // The network asked: a reply from any of its addresses is a server found.
    QHostAddress network;
    int prefixLength = 32;

    bool covers(const QHostAddress &sender) const;
    bool operator==(const BroadcastTarget &) const = default;
};

// One IPv4 address of an interface, as the system lists it.
struct InterfaceAddress {
    bool up = false;
    bool loopback = false;
    bool canBroadcast = false;
    QHostAddress ip;
    QHostAddress netmask;
    // What the system gives as the broadcast address (none for loopback).
    QHostAddress broadcast;
};

// The targets of the addresses given: every IPv4 address of an interface that is
// up and can broadcast, and loopback's (127.255.255.255, computed from its mask),
// so that a server on this machine is found. Each broadcast address once.
QList<BroadcastTarget> TargetsOf(const QList<InterfaceAddress> &addresses);
// The same for this machine's interfaces now.
QList<BroadcastTarget> InterfaceTargets();

// A broadcast address given on the command line ("--broadcast"): its network is
// that of the interface with this broadcast address, or else the address with its
// trailing 255 bytes taken as the host part (127.255.255.255: 127.0.0.0/8).
// Nothing when the text is no IPv4 address.
std::optional<BroadcastTarget> TargetFor(const QString &text, const QList<BroadcastTarget> &known);
