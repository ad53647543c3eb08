// The rules of the map list, apart from any window: which names the loose
// files and the archives of a game folder give.
#pragma once

#include "launcher/discovery/MapNames.h"
#include "shared/DebugLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The log is the run's debug log: a skipped archive is told there.

// The map name of a loose file: the characters before the first ".bsp"
// (ignoring case); empty when the name begins with ".bsp" or has none.
QString LooseMapName(const QString &fileName);
// The map names of loose file names (LooseMapName, the empty ones left out).
QStringList LooseMapNames(const QStringList &fileNames);
// The maps named in one archive, given by its real path.
QStringList ArchiveMaps(const QString &archivePath, const DebugLog &log);
// The loose maps of one game folder (its "maps\*.bsp", subfolders not searched).
QStringList LooseMaps(const QString &gameDir);
// The maps named in "pak0.sin" to "pak9.sin" of one game folder.
QStringList PakMaps(const QString &gameDir, const DebugLog &log);
// Every map of the selected game folder and of "base", unsorted, duplicates kept.
QStringList AllMaps(const QString &gameDir, bool scanArchives, const DebugLog &log);
// One folder's maps; archives only when scanArchives.
QStringList FolderMaps(const QString &dir, bool scanArchives, const DebugLog &log);

// A loose-map folder ("maps" of a game folder) or one archive, by absolute path.
struct MapSource {
    QString path;
    bool archive = false;
};

// The places AllMaps(gameDir, scanArchives) reads, in its order, resolved against
// the current folder now: a reading that runs later does not depend on it.
QList<MapSource> MapSourcesFor(const QString &gameDir, bool scanArchives);
// The maps of sources, sorted ignoring case, as AllMaps and the map box give
// them, held compactly: each name is read into one block, never into a string
// of its own. Reads files only, so any thread may call it; stop() is asked
// between sources, and a stopped reading gives an empty list.
MapNames ReadMapNames(
    const QList<MapSource> &sources, const DebugLog &log, const std::function<bool()> &stop = {});
// The same as a list of strings.
QStringList ReadMapSources(
    const QList<MapSource> &sources, const DebugLog &log, const std::function<bool()> &stop = {});
// Adds the loose maps of one folder, given by its real path, to names.
void AddLooseMapNames(const QString &mapsFolder, MapNames &names);

// Bare names of the files matching gameDir + "\" + searchString, then, when
// gameDir is not "base", those matching "base\" + searchString.
QStringList FindFilesFor(const QString &gameDir, const QString &searchString);
// Bare names of the files matching searchDir + "\" + filePattern.
QStringList FindFilesInFolder(const QString &searchDir, const QString &filePattern);
// FindFilesInFolder added to addWhere, which is emptied first when clearFirst.
void FindFilesIn(
    const QString &searchDir, const QString &filePattern, QStringList &addWhere, bool clearFirst);
