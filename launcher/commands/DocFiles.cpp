// The read-me documents of a game directory that the "About" button's right
// click (and F1) offers to open.
#include "launcher/commands/DocFiles.h"

#include "platform/Paths.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"

using namespace Qt::StringLiterals;

bool ListDocFilesMatching(
    const QString &gameDir, const QString &folder, const QString &type, QStringList &list)
{
    // The mod box text is joined to the game folder; it must stay one folder in it.
    if (!IsPlainFolderName(gameDir)) return false;
    const QStringList names
        = platform::listMatching(gameDir + u'\\' + folder + type, platform::EntryKind::Files);
    bool found = false;
    for (const QString &name : names) {
        // Only normal files: a dot file is the desktop's hidden one.
        if (name.startsWith(u'.')) continue;
        list.append(folder + name);
        found = true;
    }
    return found;
}

bool ListDocFiles(const QString &gameDir, const QString &folder, QStringList &list)
{
    bool found = false;
    for (const QString &type : kDocTypes) {
        if (ListDocFilesMatching(gameDir, folder, type, list)) found = true;
    }
    return found;
}

QStringList FindDocFiles(const QString &gameDir)
{
    QStringList list;
    for (const QString &folder : kDocFolders)
        ListDocFiles(gameDir, folder, list);
    return list;
}

QString DocTarget(const QString &gameDir, const QString &entry)
{
    return u'"' + gameDir + u'\\' + entry + u'"';
}

void OpenDocFile(const QString &gameDir, const QString &entry)
{
    ShellOpen(DocTarget(gameDir, entry));
}
