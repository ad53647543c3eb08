// The rules for a leftover game console log: where it is, what to call it,
// and renaming or moving it.
#include "launcher/consolelog/ConsoleLogFile.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

QString ConsoleLogPath(const QString &consoleLogDir)
{
    return platform::resolvePath(consoleLogDir + u"\\"_s + kConsoleLogName);
}

QString DefaultLogName(const QDateTime &modified, const QLocale &locale)
{
    // Only the date is wanted. Cutting the date and time text at its first blank
    // would keep just the day where the date itself holds blanks ("5 Jan 2024"
    // in the C locale), so the date is formatted on its own.
    const QString date = ReplaceText(locale.toString(modified.date(), QLocale::ShortFormat), u"/"_s, u"-"_s);
    return app::kGame + u" Log ("_s + date + u").log"_s;
}

QString WithLogExtension(const QString &name)
{
    if (name.toLower().endsWith(u".log"_s)) return name;
    return name + u".log"_s;
}

bool IsPlainLogName(const QString &name)
{
    return !name.isEmpty() && ValidFileName(name) && name != u"."_s && name != u".."_s;
}

QString DefaultLogFolder()
{
#ifdef Q_OS_WIN
    return u"C:\\"_s + app::kGame + u" logs"_s;
#else
    return QDir(platform::homeDir()).filePath(app::kGame + u" logs"_s);
#endif
}

QString LogFolderSetting()
{
    return platform::SettingsStore::get(app::kTitle, u"Settings"_s, u"Log File Dir"_s, DefaultLogFolder());
}

void SaveLogFolderSetting(const QString &folder)
{
    platform::SettingsStore::set(app::kTitle, u"Settings"_s, u"Log File Dir"_s, folder);
}

bool RenameLog(const QString &logPath, const QString &newName)
{
    const QString target = QFileInfo(logPath).dir().filePath(newName);
    if (QFileInfo::exists(target)) return false;
    return QFile::rename(logPath, target);
}

QString MoveTarget(const QString &folder, const QString &fileName)
{
    return QDir(platform::resolvePath(folder)).filePath(fileName);
}

MoveResult MoveLog(const QString &logPath, const QString &folder, const QString &fileName)
{
    const QString dir = platform::resolvePath(folder);
    if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir)) return MoveResult::NoFolder;

    QFile source(logPath);
    QSaveFile target(QDir(dir).filePath(fileName));
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return MoveResult::CopyFailed;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(64 * 1024);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return MoveResult::CopyFailed;
        if (target.write(chunk) != chunk.size()) return MoveResult::CopyFailed;
    }
    source.close();
    // Flushed before the commit, which in Qt 6.4 ignores a failed last write: on
    // a full disk the copy would be cut and the log then deleted.
    if (!target.flush() || !target.commit()) return MoveResult::CopyFailed;
    if (!QFile::remove(logPath)) return MoveResult::DeleteFailed;
    return MoveResult::Moved;
}
