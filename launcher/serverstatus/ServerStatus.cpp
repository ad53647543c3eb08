// The status texts.
#include "launcher/serverstatus/ServerStatus.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// Formats a query result as text, either as one comma-separated line or as a report with one item
// per line. Both look at online first, because the ping and the player counts mean something only
// for a server that answered.
QString StatusLine(const ServerStatus &status)
{
    if (!status.online) return u"offline"_s;
    QStringList parts;
    // A server that leaves out its name or map still gets a readable line.
    if (!status.hostName.isEmpty()) parts << status.hostName;
    if (!status.map.isEmpty()) parts << status.map;
    // Added without a test, so an online server with neither name nor map gives "3/16, 45 ms".
    parts << QString::number(status.players) + u'/' + QString::number(status.maxPlayers);
    parts << QString::number(status.pingMs) + u" ms"_s;
    return parts.join(u", "_s);
}

QString StatusReport(const QString &address, const ServerStatus &status)
{
    QString out = u"address: "_s + address + u'\n';
    if (!status.online) {
        out += u"status: offline\n"_s;
        if (!status.error.isEmpty()) out += u"error: "_s + status.error + u'\n';
        return out;
    }
    out += u"status: online\n"_s;
    out += u"ping: "_s + QString::number(status.pingMs) + u" ms\n"_s;
    // QMap iterates in key order, so the rules come out sorted by key.
    for (auto it = status.rules.cbegin(); it != status.rules.cend(); ++it)
        out += it.key() + u": "_s + it.value() + u'\n';
    out += u"players: "_s + QString::number(status.players) + u'/' + QString::number(status.maxPlayers)
        + u'\n';
    for (const PlayerStatus &p : status.playerList)
        out += QString::number(p.score) + u' ' + QString::number(p.ping) + u" \""_s + p.name + u"\"\n"_s;
    return out;
}
