// "--lan [--ports A-B] [--broadcast ADDRESS]" and "--master HOST[:PORT]": the
// servers found, one line each, for scripts.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QString>
#include <QStringList>
#include <optional>

// For main() before any window is built: nothing when args hold neither switch;
// otherwise prints one line per server that answered and answers the exit code:
// 0 when at least one answered, 1 when none did, 2 on bad usage. args may hold
// the program as its first entry. Needs no display.
std::optional<int> RunServerListCommand(const QStringList &args);

// The "--query" report of one server on one line: its lines up to the player
// count, joined by tabs (server text holds no tab: control characters become "?").
QString ServerLine(const QString &address, const ServerStatus &status);
