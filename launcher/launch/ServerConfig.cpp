// The server config file that a hosted game executes.
#include "launcher/launch/ServerConfig.h"

#include "launcher/launch/LaunchNumbers.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString number(const QString &boxText)
{
    return ShortestNumberText(LeadingNumber(boxText));
}

} // namespace

QString ServerConfigText(const LaunchSnapshot &s)
{
    const QChar q = QLatin1Char('"');
    QStringList lines;
    lines << u"//Server Settings"_s;
    if (!s.join) {
        const QString name = s.hostName.isEmpty() ? u"Unnamed "_s + s.title + u" Server"_s : s.hostName;
        lines << u"set hostname "_s + q + name + q;
    }
    lines << u"set deathmatch 1 "_s;
    lines << u"set maxclients "_s + number(s.maxClients);
    lines << u"set fraglimit "_s + number(s.fragLimit);
    lines << u"set timelimit "_s + number(s.timeLimit);
    lines << u"set dmflags "_s + ShortestNumberText(s.dmFlags);
    if (s.usePassword) lines << u"set password "_s + s.password;
    lines << QString();
    if (!s.mapList.isEmpty()) lines << u"set sv_maplist "_s + s.mapList;
    lines << s.modCfgBefore;
    if (!s.mapText.isEmpty()) lines << u"map "_s + q + s.mapText.toLower() + q;
    lines << s.modCfgAfter;
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

bool MakeServerConfig(const QString &path, const LaunchSnapshot &s)
{
    const QString fileName = s.title + u"Server.cfg"_s;
    WriteLog(u"Making "_s + fileName + u" file..."_s);
    const QString target = platform::resolvePath(path);
    const bool ok = platform::writeText1252(target, ServerConfigText(s));
    // The game must read the password in clear, so at least no other user may;
    // the save-file keeps these permissions on later writes.
    if (ok && s.usePassword) QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!ok) {
        WriteLog(u"\t# error writing "_s + fileName);
        QString shown = path;
        shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
        platform::dialogs().message(u"Error writing server config file "_s + QDir::toNativeSeparators(shown)
                + u"\r\nSome settings may be incorrect"_s,
            u"Error Writing Settings File"_s, platform::Icon::Information);
    }
    return ok;
}
