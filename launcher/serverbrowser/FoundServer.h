// One line of the finder's list: a server, where it was found, and its status.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QString>
#include <QStringList>

enum ServerSource : unsigned {
    kFromLan = 1,
    kFromMaster = 2,
    kFromBook = 4,
};

struct FoundServer {
    enum class State { Querying, Online, Offline };

    // One line per server: "a.b.c.d:port" for an address, or the book's host in
    // lower case with its port for a name (two aliases of one server share a line).
    QString key;
    // What joining puts into the host box: the address found, or the book's as written.
    QString address;
    // The address as a number for sorting (ServerEndpoint::sortKey), or -1 for a host name.
    qint64 addressOrder = -1;
    // The first alias of the book that names this server; empty when none does.
    QString alias;
    unsigned sources = 0;
    State state = State::Querying;
    ServerStatus status;
};

// "LAN", "master", "book", in that order, joined by ", ".
QString SourceText(unsigned sources);
// The key of an address as the book holds it, or of an endpoint's text; empty
// for an address no query can read.
QString ServerKey(const QString &address);
// The sort number of an address: its endpoint's, or -1 for a host name.
qint64 AddressOrder(const QString &address);
