// File tests and requests to the shell, relative to the current (game) folder.
#include "shared/FileProcs.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool FileExists(const QString &path)
{
    if (path.isEmpty()) return true;
    // A name the file system cannot hold is simply not there.
    if (path.contains(QChar(u'\0'))) return false;
    if (path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')))
        return !platform::listMatching(path, platform::EntryKind::Both).isEmpty();
    QString resolved = platform::resolvePath(path);
    // "base\" names the folder; a file with a final separator is not found.
    const bool wantsFolder = resolved.size() > 1 && resolved.endsWith(QLatin1Char('/'));
    while (resolved.size() > 1 && resolved.endsWith(QLatin1Char('/')))
        resolved.chop(1);
    const QFileInfo info(resolved);
    return wantsFolder ? info.isDir() : info.exists();
}

int ShellOpen(const QString &target, const QString &folder)
{
    QString workingFolder = folder;
    if (workingFolder.isEmpty() && QCoreApplication::instance())
        workingFolder = QCoreApplication::applicationDirPath();
    return platform::shellOpen(target, workingFolder);
}

QString PickFolder(const QString &prompt)
{
    return platform::dialogs().pickFolder(prompt);
}
