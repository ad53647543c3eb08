// The map box: filling it from the selected game folder and "base", the
// single-folder refreshes, and the file listings other windows build menus from.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Rebuilds the map box from the selected game folder and "base", keeping its text.
void UpdateAllMaps(QWidget *main);
// Adds one folder's maps without emptying the box. False when dirToUse is not
// "base" and the box is still empty; false also when "/go:now" or "/nomap" stop it.
bool AddMaps(QWidget *main, const QString &dirToUse);
// Adds the maps of dirName's ten archives to the map box.
void GetMapsFromPak(QWidget *main, const QString &dirName);

// The "Refresh/Display" entries "Maps in 'base'" and "Maps in '" + mod + "'".
void RefreshBaseMaps(QWidget *main);
void RefreshModMaps(QWidget *main);

// searchString below the selected game folder, then below "base" (when a mod
// is selected); bare names are added to addWhere.
void FindFiles(QWidget *main, const QString &searchString, QStringList &addWhere, bool clearFirst = true);
void FindFilesIn(const QString &searchDir, const QString &filePattern, QStringList &addWhere,
                 bool clearFirst);

// Typing in the map box completes from its list, ignoring case, anywhere in a name.
void SetupMapCompleter(QWidget *main);
