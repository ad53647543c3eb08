// The files of the game folder a launch writes, looked at before anything is written.
#include "launcher/launch/LaunchFiles.h"

#include "launcher/core/MainState.h"
#include "launcher/launch/ComString.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// False, after the message, when a link at path must not be followed.
bool writable(const QString &path, const QString &what, const DebugLog &log)
{
    const QString resolved = platform::resolvePath(path);
    // Anything but a link is the writer's to tell (a folder in the way, a
    // read-only folder), and the launch goes on; a link may aim the file at
    // another, and stops it.
    if (!QFileInfo(resolved).isSymLink()) return true;
    QString why;
    if (!platform::writeTarget(resolved, &why).isEmpty()) return true;
    QString shown = path;
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    log.write(u"\t# not writing "_s + shown + u": "_s + why);
    platform::dialogs().message(u"The "_s + what + u" "_s + shown + u" was not written, and "_s + app::kGame
            + u" was not started:\r\n\r\n"_s + why + u"\r\n\r\nIn the game folder "_s + app::kTitle
            + u" follows a link only to a regular file inside the game folder. Remove the link, and run "_s
            + app::kGame + u" again."_s,
        u"Error Writing Settings File"_s, platform::Icon::Error);
    return false;
}

} // namespace

bool LaunchFilesWritable(const MainState &state, const DebugLog &log)
{
    if (state.host) return writable(ServerConfigPath(app::kTitle), u"server config file"_s, log);
    if (state.multiplayer && state.usePassword)
        return writable(JoinConfigPath(app::kTitle), u"join config file"_s, log);
    return true;
}
