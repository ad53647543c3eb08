// The SiN command line composed from a launch snapshot, and the pieces it is made of.
#include "launcher/launch/ComString.h"

#include "launcher/launch/LaunchNumbers.h"

using namespace Qt::StringLiterals;

namespace {

// Composes the game's command line as text from a launch snapshot. ComString builds optional
// pieces, each empty when its setting is off, and joins them in a fixed order that depends on
// multiplayer or single player. The pieces bring their own blanks generously, and CollapseBlanks
// evens them out at the end.
const QChar kQuote = QLatin1Char('"');

// Both an empty text and the entry "[none]" mean that no extra config is executed.
bool usable(const QString &alwaysExec)
{
    return !alwaysExec.isEmpty() && alwaysExec != u"[none]"_s;
}

} // namespace

QString CollapseBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Checking for an empty out drops leading blanks. Runs shrink to one, so at most one blank
        // is left to chop at the end: "  a   b " becomes "a b".
        if (c == QLatin1Char(' ') && (out.isEmpty() || out.back() == QLatin1Char(' '))) continue;
        out.append(c);
    }
    if (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

QString FileTypeDir(const QString &fileName)
{
    // Compares the last four characters in lower case, so "Dm1.BSP" gives "maps\".
    const QString ext = fileName.right(4).toLower();
    if (ext == u".bsp"_s) return u"maps\\"_s;
    if (ext == u".dm2"_s) return u"demos\\"_s;
    if (ext == u".cin"_s) return u"video\\"_s;
    return QString();
}

QString ServerConfigPath(const QString &title)
{
    return u"base\\"_s + title + u"Server.cfg"_s;
}

QString JoinConfigPath(const QString &title)
{
    return u"base\\"_s + title + u"Join.cfg"_s;
}

QString JoinAddress(const QString &hostName, const QList<AddressAlias> &addressBook)
{
    const QString host = hostName.toLower();
    for (const AddressAlias &a : addressBook) {
        // The first matching alias wins; without a match the host text is returned with its case
        // unchanged.
        if (a.alias.toLower() == host) return a.address;
    }
    return hostName;
}

QString AddressToUse(const LaunchSnapshot &s)
{
    return kQuote + JoinAddress(s.hostName, s.addressBook) + kQuote;
}

QString HowToJoin(const LaunchSnapshot &s)
{
    QString j = u" +set deathmatch 1 "_s;
    // The password stays off the command line, which every user of the machine can read.
    if (s.usePassword) j += u" +exec "_s + s.title + u"Join.cfg "_s;
    if (!s.hostName.isEmpty())
        j += u" +connect "_s + AddressToUse(s);
    else
        j += u" +menu_joinserver "_s;
    return j;
}

QString ComString(const LaunchSnapshot &s)
{
    QString game;
    if (!s.modText.isEmpty()) game = u"+set game "_s + kQuote + s.modText + kQuote;
    if (!s.extraParams.isEmpty()) game += u" "_s + s.extraParams + u" "_s;
    if (usable(s.alwaysExecCfg)) game += u" +exec "_s + s.alwaysExecCfg;

    QString join;
    QString server;
    QString exec;
    if (s.join) {
        join = HowToJoin(s);
    } else {
        // Listen takes precedence when both are set; with neither, no server switch is added, but
        // port and server config still apply.
        if (s.listen)
            server = u" +set listen 1"_s;
        else if (s.dedicated)
            server = u" +set dedicated 1 "_s;
        if (s.usePort) server += u" +set port "_s + ShortestNumberText(LeadingNumber(s.portText));
        exec = u" +exec "_s + s.title + u"Server.cfg "_s;
    }

    QString map;
    if (!s.mapText.isEmpty()) map = u" +map "_s + kQuote + s.mapText.toLower() + kQuote;

    QString line;
    // Multiplayer leaves the map out, and single player ignores the join and server pieces.
    // Joining with mod "ctf", no host and the other options empty gives: SiN.exe +set game "ctf"
    // +set deathmatch 1 +menu_joinserver
    if (s.multiplayer)
        line = u"SiN.exe "_s + game + join + server + s.modComBefore + exec + s.modComAfter;
    else
        line = u"SiN.exe "_s + game + map;
    return CollapseBlanks(line);
}
