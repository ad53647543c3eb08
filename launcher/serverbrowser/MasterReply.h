// The Quake II master protocol that SiN servers heartbeat to: the request, and
// a bounded reader of one reply datagram.
#pragma once

#include "launcher/serverbrowser/ServerEndpoint.h"

#include <QByteArray>
#include <QList>
#include <optional>

inline constexpr quint16 kDefaultMasterPort = 27900;
// What one master may list; the rest of a longer list is left out.
inline constexpr int kMaxMasterServers = 4096;

// "query\n" and its terminating zero byte, as qstat sends it.
QByteArray MasterRequest();

// The endpoints of one "\xff\xff\xff\xffservers " datagram in the order given
// (6 bytes each: the address, then the port, both in network order), or nothing
// when the bytes are no such reply. Bytes past kMaxDatagramBytes are not read, a
// cut last entry is dropped, and so is every entry no request may go to (IsUnaskable).
std::optional<QList<ServerEndpoint>> ReadMasterReply(const QByteArray &datagram);

// Servers on this machine (127/8) are listed only by a master on it: one
// elsewhere has no business making this machine ask its own ports.
bool MayList(const QHostAddress &master, const ServerEndpoint &e);
