// The map box's list: filling it from the selected game folder and "base", and
// the single-folder refreshes. The box shows the list (and keeps its text); a
// window shows the busy box over it meanwhile.
#pragma once

#include <QString>

class DebugLog;
class MapListModel;
class RunContext;
struct Options;

// Each takes the run for its switches and its log.
// Rebuilds the map list from gameDir and "base".
void UpdateAllMaps(MapListModel &maps, const QString &gameDir, const Options &options, const RunContext &run);
// Adds one folder's maps without emptying the list. False when dirToUse is not
// "base" and the list is still empty; false also when "/go:now" or "/nomap" stop it.
bool AddMaps(MapListModel &maps, const QString &dirToUse, const Options &options, const RunContext &run);
// Adds the maps of dirName's ten archives to the list.
void GetMapsFromPak(MapListModel &maps, const QString &dirName, const DebugLog &log);
// The "Refresh/Display" entries "Maps in 'base'" and "Maps in '" + mod + "'": the
// list emptied first (and the box's text with it, by the window), then filled.
void RefreshBaseMaps(MapListModel &maps, const Options &options, const RunContext &run);
void RefreshModMaps(
    MapListModel &maps, const QString &gameDir, const Options &options, const RunContext &run);
