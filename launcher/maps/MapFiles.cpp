// What the map box holds (a map, a demo or a cinematic) and where its file lies.
#include "launcher/maps/MapFiles.h"

#include "platform/Paths.h"
#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

// Sorts the map box text into kinds, checks names and folders, and finds files below the mod
// folder or "base". GetFileDir and FilesIn check the name or folder before they touch the disk,
// then go through GameFilePath to reach the real path. Folders are written with backslashes and
// stay relative to the game folder until that last step.
MapItemKind MapItemKindOf(const QString &text)
{
    const QString lower = text.toLower();
    if (Like(lower, u"*.dm2"_s)) return MapItemKind::Demo;
    if (Like(lower, u"*.cin"_s)) return MapItemKind::Cinematic;
    return MapItemKind::Map;
}

QString MapItemSubFolder(MapItemKind kind)
{
    switch (kind) {
    case MapItemKind::Demo:
        return u"demos\\"_s;
    case MapItemKind::Cinematic:
        return u"video\\"_s;
    // Without a default label the compiler can warn when a new kind is not handled here.
    case MapItemKind::Map:
        break;
    }
    return u"maps\\"_s;
}

bool IsPlainItemName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    return !name.isEmpty() && ValidMapName(name) && !name.contains(u".."_s) && !name.contains(QChar(u'\0'));
}

bool IsGameFolderPath(const QString &windowsFolder)
{
    const QStringList parts = windowsFolder.split(QLatin1Char('\\'));
    for (const QString &part : parts) {
        if (!IsPlainFolderName(part)) return false;
    }
    return !parts.isEmpty();
}

QString GameFilePath(const QString &windowsPath)
{
    return platform::resolvePath(windowsPath);
}

bool GameEntryExists(const QString &windowsPath)
{
    if (windowsPath.isEmpty() || windowsPath.contains(QChar(u'\0'))) return false;
    return QFileInfo::exists(GameFilePath(windowsPath));
}

bool GameFileExists(const QString &windowsPath)
{
    if (windowsPath.isEmpty() || windowsPath.contains(QChar(u'\0'))) return false;
    return QFileInfo(GameFilePath(windowsPath)).isFile();
}

QString GetFileDir(const QString &fileName, const QString &subFolder, const QString &gameDir)
{
    // An empty result tells callers the file was not found, and a refused name gives the same
    // answer.
    if (!IsPlainItemName(fileName)) return QString();
    QString sub = subFolder;
    if (!sub.endsWith(QLatin1Char('\\'))) sub += QLatin1Char('\\');
    // A mod box text that is no folder name beside "base" is not looked in.
    if (IsPlainFolderName(gameDir)) {
        const QString inGame = gameDir + QLatin1Char('\\') + sub;
        // The mod's copy wins over the one in "base". The result ends in a backslash, so callers
        // append the file name directly: "mod\maps\" and "x.bsp".
        if (GameFileExists(inGame + fileName)) return inGame;
    }
    const QString inBase = u"base\\"_s + sub;
    if (GameFileExists(inBase + fileName)) return inBase;
    return QString();
}

QStringList FilesIn(const QString &windowsFolder, const QString &pattern)
{
    QString folder = windowsFolder;
    // Each trailing backslash would add an empty part when IsGameFolderPath splits the folder.
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (!IsGameFolderPath(folder) || !QFileInfo(GameFilePath(folder)).isDir()) return {};
    QStringList names;
    for (const QString &name :
        platform::listMatching(folder + QLatin1Char('\\') + pattern, platform::EntryKind::Files)) {
        if (!name.startsWith(QLatin1Char('.'))) names.append(name);
    }
    return names;
}
