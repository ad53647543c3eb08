// The map box: filling it from the selected game folder and "base", and the
// single-folder refreshes.
#pragma once

#include <QString>

class MapListLoader;
class QComboBox;
struct Options;

// Rebuilds the map box from gameDir and "base", keeping its text.
void UpdateAllMaps(QComboBox *mapBox, const QString &gameDir, const Options &options);
// UpdateAllMaps for start-up: the same list and log line, read by loader while
// the window comes up; the box keeps its text and stays usable meanwhile.
void StartAllMaps(MapListLoader &loader, const QString &gameDir, const Options &options);
// Adds one folder's maps without emptying the box. False when dirToUse is not
// "base" and the box is still empty; false also when "/go:now" or "/nomap" stop it.
bool AddMaps(QComboBox *mapBox, const QString &dirToUse, const Options &options);
// Adds the maps of dirName's ten archives to the map box.
void GetMapsFromPak(QComboBox *mapBox, const QString &dirName);
// The "Refresh/Display" entries "Maps in 'base'" and "Maps in '" + mod + "'".
void RefreshBaseMaps(QComboBox *mapBox, const Options &options);
void RefreshModMaps(QComboBox *mapBox, const QString &gameDir, const Options &options);
// Typing in the map box offers the listed names holding the text (ignoring case,
// anywhere in a name) in a popup; the typed text stays unless one is picked.
void SetupMapCompleter(QComboBox *mapBox);
