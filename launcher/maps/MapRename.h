// Renaming and deleting what the map box shows: a map (with its script, or with
// every file of its base name), a demo or a cinematic.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QString>
#include <QStringList>

struct Options;

// Renames the demo or cinematic OriName (the map box text) in FilePath after asking
// for the new name; the new name, or empty when nothing was renamed.
QString RenameFile(const QString &OriName, const QString &FilePath,
    const QString &FileType = QStringLiteral("file"), const QString &FileExten = QString(), int MaxLen = 0);
// Deletes the demo or cinematic FName in FilePath after confirmation; true when it went.
bool DeleteFile(const QString &FName, const QString &FilePath, const QString &FileType);

// What renaming and deleting ask of the window: the map box and its list; the
// window takes no input while the list is rebuilt.
using MapShell = ShellParts<StateAccess, ProgramLife, MapBoxList, WindowPresence>;

// The map box's map renamed (and its script on request), then the map list rebuilt.
void RenameMap(MapShell shell);
// The map box's map deleted, alone or with every file of its base name
// (options.DelAllMapFiles), and its entry taken out of the map box list.
void DeleteMap(MapShell shell, const Options &options);

// "&Rename" (cmdRenameMap) and the main window's F2.
void cmdRenameMap_Click(MapShell shell);
// "&Delete" (cmdDeleteMap).
void cmdDeleteMap_Click(MapShell shell, const Options &options);

// What the map box shows once entry index is taken out of list: the entry that then
// stands at its place, or the one before it at the end, or nothing.
QString EntryAfterRemoval(const QStringList &list, int index);
// The files of a map's base name in a game-relative folder ("dm1" gives "dm1.bsp",
// "DM1.pts", never "dm10.bsp"), as real paths.
QStringList MapCompanionFiles(const QString &folder, const QString &map);
