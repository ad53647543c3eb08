// The game's out-of-band status exchange: the request datagram and a bounded
// reader of the reply.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QByteArray>
#include <optional>

// Four 0xFF bytes and "status 23\n", byte for byte what qstat sends a SiN server.
QByteArray StatusRequest();

// Bounds of the reader: anything longer is cut, anything more is left out.
inline constexpr qsizetype kMaxDatagramBytes = 65535;
inline constexpr qsizetype kMaxKeyBytes = 64;
inline constexpr qsizetype kMaxValueBytes = 256;
inline constexpr qsizetype kMaxNameBytes = 64;
inline constexpr int kMaxRules = 128;
inline constexpr int kMaxPlayers = 256;

// The server's part of the status of one reply datagram (online, rules, names,
// players; no ping), or nothing when the bytes are no status reply at all.
// Text is Windows-1252; control characters become "?"; a malformed player line is skipped.
std::optional<ServerStatus> ReadStatusReply(const QByteArray &datagram);
