// What the map box holds (a map, a demo or a cinematic) and where its file lies.
#pragma once

#include <QString>
#include <QStringList>

enum class MapItemKind { Map, Demo, Cinematic };

// The kind of the map box text: "*.dm2" a demo, "*.cin" a cinematic (ignoring case),
// anything else a map name.
MapItemKind MapItemKindOf(const QString &text);
// Where each kind lies below a game folder ("maps\", "demos\", "video\").
QString MapItemSubFolder(MapItemKind kind);

// The folder (with a trailing backslash, relative to the game folder) that holds
// fileName: gameDir + "\" + subFolder when the file lies there, else "base\" +
// subFolder, else empty. A name that is no plain file name (a separator, a drive,
// a wildcard, "..") is never found, so nothing outside the folder is touched.
QString GetFileDir(const QString &fileName, const QString &subFolder, const QString &gameDir);

// A file name that stays inside the folder it is joined to: no separator, drive,
// wildcard or other character ValidMapName refuses, and no "..".
bool IsPlainItemName(const QString &name);
// A game-relative folder whose every part is one plain folder name (no "." or "..",
// separator run, drive or wildcard), so joining it to the game folder stays inside.
bool IsGameFolderPath(const QString &windowsFolder);
// The real path of a game-relative Windows path, found ignoring case.
QString GameFilePath(const QString &windowsPath);
// True when the game-relative path names an existing file or folder, ignoring case
// and taking every character literally (no wildcards).
bool GameEntryExists(const QString &windowsPath);
// True when the game-relative path names an existing file, ignoring case.
bool GameFileExists(const QString &windowsPath);

// Bare names of the plain files matching pattern ("*" and "?", ignoring case) in a
// game-relative folder, sorted ignoring case; names starting with "." count as
// hidden and are left out. An unreadable or missing folder gives nothing.
QStringList FilesIn(const QString &windowsFolder, const QString &pattern);
