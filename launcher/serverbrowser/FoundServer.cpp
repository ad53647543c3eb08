// The texts of a found server.
#include "launcher/serverbrowser/FoundServer.h"

#include "launcher/serverbrowser/ServerEndpoint.h"
#include "launcher/serverstatus/ServerAddress.h"

using namespace Qt::StringLiterals;

// The sources are bits that add up: 5 is 1 + 4 and gives "LAN, book"; 0 gives an empty text.
QString SourceText(unsigned sources)
{
    QStringList parts;
    if (sources & kFromLan) parts << u"LAN"_s;
    if (sources & kFromMaster) parts << u"master"_s;
    if (sources & kFromBook) parts << u"book"_s;
    return parts.join(u", "_s);
}

// An endpoint is tried first, so different spellings of one address share its toString() form.
// Only then is the text taken as a host name, in lower case because host names ignore case.
QString ServerKey(const QString &address)
{
    if (const std::optional<ServerEndpoint> e = ParseEndpoint(address)) return e->toString();
    const std::optional<ServerAddress> parsed = ParseServerAddress(address);
    if (!parsed) return QString();
    return parsed->host.toLower() + u':' + QString::number(parsed->port);
}

// Text that cannot be read as an address gets -1 as well.
qint64 AddressOrder(const QString &address)
{
    const std::optional<ServerEndpoint> e = ParseEndpoint(address);
    return e ? qint64(e->sortKey()) : -1;
}
