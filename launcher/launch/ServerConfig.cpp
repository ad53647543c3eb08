// The config files the game executes: the server config and the join config.
#include "launcher/launch/ServerConfig.h"

#include "launcher/launch/PreLaunchChecks.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString number(const QString &boxText)
{
    return ShortestNumberText(LeadingNumberOrZero(boxText, NumberReading::Classic));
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
    // In quotes, as in the join config: a blank or a ";" stays inside the password.
    if (s.usePassword) lines << u"set password "_s + q + s.password + q;
    lines << QString();
    if (!s.mapList.isEmpty()) lines << u"set sv_maplist "_s + s.mapList;
    lines << s.modCfgBefore;
    if (!s.mapText.isEmpty()) lines << u"map "_s + q + s.mapText.toLower() + q;
    lines << s.modCfgAfter;
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

namespace {

// Where the user is told a config went: the game path with "/" as a Linux user writes it.
QString shownPath(const QString &path)
{
    QString shown = path;
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(shown);
}

// The cause of a failed write, on a line of its own after a blank one.
QString because(const QString &reason)
{
    return reason.isEmpty() ? QString() : u"\r\n\r\n"_s + reason;
}

} // namespace

bool MakeServerConfig(const QString &path, const LaunchSnapshot &s, const DebugLog &log)
{
    const QString fileName = s.title + u"Server.cfg"_s;
    log.write(u"Making "_s + fileName + u" file..."_s);
    // A value that would end its quotes or its line is told, and the old file stays.
    if (!ServerConfigNamesAreSafe(s, log)) return false;
    const QString target = platform::resolvePath(path);
    // Private from the start: the game must read the password in clear, no other user may.
    QString reason;
    const bool ok
        = platform::writeText1252(target, ServerConfigText(s), platform::FileMode::Private, &reason);
    if (!ok) {
        log.write(u"\t# error writing "_s + fileName);
        platform::dialogs().message(u"Error writing server config file "_s + shownPath(path)
                + u"\r\nSome settings may be incorrect"_s + because(reason),
            u"Error Writing Settings File"_s, platform::Icon::Information);
    }
    return ok;
}

QString JoinConfigText(const LaunchSnapshot &s)
{
    return u"set password \""_s + s.password + u"\"\r\n"_s;
}

bool MakeJoinConfig(const QString &path, const LaunchSnapshot &s, const DebugLog &log)
{
    const QString fileName = s.title + u"Join.cfg"_s;
    log.write(u"Making "_s + fileName + u" file..."_s);
    // A quote would end the password's quotes and let the rest run as game commands.
    if (!IsSafeGameName(s.password, GameName::Password)) {
        TellUnsafeGameName(s.password, GameName::Password, log);
        return false;
    }
    QString reason;
    const bool ok = platform::writeText1252(
        platform::resolvePath(path), JoinConfigText(s), platform::FileMode::Private, &reason);
    if (!ok) {
        log.write(u"\t# error writing "_s + fileName);
        platform::dialogs().message(u"Error writing join config file "_s + shownPath(path)
                + u"\r\nThe password may not reach "_s + app::kGame + because(reason),
            u"Error Writing Settings File"_s, platform::Icon::Information);
    }
    return ok;
}

bool RemoveJoinConfig(const QString &path, const DebugLog &log)
{
    const QString target = platform::resolvePath(path);
    const QFileInfo info(target);
    // A folder in its place holds no password of ours.
    if (!info.isSymLink() && (!info.exists() || info.isDir())) return true;
    QFile file(target);
    if (file.remove()) {
        log.write(u"\tremoved "_s + info.fileName());
        return true;
    }
    const QString reason = file.errorString();
    log.write(u"\t# error removing "_s + info.fileName());
    platform::dialogs().message(u"The join config file "_s + shownPath(path)
            + u" still holds the password of an earlier game and could not be removed."_s + because(reason)
            + u"\r\n\r\nPlease delete it yourself."_s,
        u"Error Removing Join Config"_s, platform::Icon::Exclamation);
    return false;
}
