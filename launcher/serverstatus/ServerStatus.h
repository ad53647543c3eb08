// What one status query found out about a game server, and its texts for the
// address book and the command line.
#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

struct PlayerStatus {
    QString name;
    int score = 0;
    int ping = 0;

    bool operator==(const PlayerStatus &) const = default;
};

struct ServerStatus {
    bool online = false;
    QString hostName;
    QString map;
    int players = 0;
    int maxPlayers = 0;
    // Round trip of the answered request; -1 while offline.
    int pingMs = -1;
    QList<PlayerStatus> playerList;
    // Every "\key\value" pair the server sent, the well-known ones included.
    QMap<QString, QString> rules;
    // Why the server counts as offline ("no reply", "unknown host", ...); empty when online.
    QString error;
};
Q_DECLARE_METATYPE(ServerStatus)

// How hard a query tries before an entry counts as offline. A silent server
// holds its place for attempts x attemptTimeoutMs (3 s), so a book of 127 with
// half of them silent is done in one such span only with 64 places: 16 would take 12 s.
struct StatusLimits {
    int maxInFlight = 64;
    int attemptTimeoutMs = 1500;
    // The first request and one retry.
    int attempts = 2;
    int resolveTimeoutMs = 3000;
};

// The address book's one line: "offline", or host name, map, players/maximum and ping.
QString StatusLine(const ServerStatus &status);
// The command line's report: one key per line, then one line per player.
QString StatusReport(const QString &address, const ServerStatus &status);
