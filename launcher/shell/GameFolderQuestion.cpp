// Asking the user for the game folder when the search finds none.
#include "launcher/shell/GameFolderQuestion.h"

#include "launcher/settings/RegistrySettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/FileProcs.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Builds the texts that tell the user where the game usually lies, and loops over the folder
// browser until a pick holds "base" or comes back empty. The paths shown go through one helper
// that shortens them for display only; the folder handed back is the pick as the browser gave it.
const QString kCrLf = u"\r\n"_s;

QString shortened(const QString &path)
{
    // The slash added to home keeps a sibling out: with home "/home/ann", "/home/ann/.wine"
    // becomes "~/.wine", while "/home/ann2/x" stays whole. A home of "/" is left out, since "~"
    // would shorten nothing.
    const QString home = QDir::cleanPath(platform::homeDir());
    if (!home.isEmpty() && home != u"/"_s && path.startsWith(home + QLatin1Char('/')))
        return u"~"_s + path.mid(home.size());
    return path;
}

} // namespace

bool IsFirstStart()
{
    const QString stored = platform::SettingsStore::get(app::kTitle, u"Settings"_s, u"FirstRun"_s, u"1"_s);
    // A stored text that gives no number counts as 1 too, so it also means a first start.
    return ReadStoredNumber(stored).value_or(1) == 1;
}

QString UsualGameFolderPlace()
{
    return shortened(QFileInfo(platform::defaultGameDir()).path());
}

QString AskForGameFolder(bool firstStart, const DebugLog &log)
{
    const QString usual = UsualGameFolderPlace();
    // Short lines of their own, so that the box breaks none of the paths.
#ifdef Q_OS_WIN
    const QString where = u"It is usually "_s + shortened(platform::defaultGameDir()) + u"."_s;
    const QString whereAgain = u"."_s;
#else
    const QString where = u"Installed through Wine, it is usually under "_s + usual + u","_s + kCrLf
        + u"for example "_s + shortened(platform::defaultGameDir()) + u"."_s;
    // Finishes the sentence begun in the refusal message below, hence the leading colon here and
    // the bare full stop on Windows.
    const QString whereAgain = u":"_s + kCrLf + u"through Wine usually under "_s + usual + u"."_s;
#endif
    if (firstStart) {
        platform::dialogs().message(app::kTitle + u" needs to know where "_s + app::kGame
                + u" is installed."_s + kCrLf + kCrLf + u"In the next window, choose the "_s + app::kGame
                + u" folder:"_s + kCrLf + u"the one that holds the folder \"base\"."_s + kCrLf + where,
            u"Where Is "_s + app::kGame + u"?"_s, platform::Icon::Information);
    }
    for (;;) {
        const QString picked = PickFolder(u"Select "_s + app::kGame + u" Directory"_s);
        // Empty is tested first: a cancelled browser must end the loop, not be refused as a folder
        // without "base".
        if (picked.isEmpty() || FileExists(picked + u"\\base"_s)) return picked;
        log.write(u"#no base in "_s + QDir::toNativeSeparators(picked));
        platform::dialogs().message(u"The folder"_s + kCrLf + QDir::toNativeSeparators(picked) + kCrLf
                + u"holds no folder \"base\", so "_s + app::kGame + u" is not installed there."_s + kCrLf
                + kCrLf + u"Choose the folder that holds \"base\""_s + whereAgain,
            u"Not The "_s + app::kGame + u" Folder"_s, platform::Icon::Exclamation);
    }
}
