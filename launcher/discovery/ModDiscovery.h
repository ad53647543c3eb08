// The mod box: finding the mod folders beside "base", the "Mods List" refresh
// and the check made when the user leaves the box.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// True when the folder holds a "game*.dll", a "*.pak" or an entry "maps".
bool IsModFolder(const QString &folder);
// The mod folders of the game folder (the current folder), in listing order;
// "base" in any case is never among them.
QStringList FindModFolders();

// Adds the mod folders to the mod box (which is not emptied), then DoMODComboBox.
void FindMOD(QWidget *main);
// Hands the mod box's entries, in list order, to the mod control.
void DoMODComboBox(QWidget *main);
// "Refresh/Display" then "Mods List": the list rebuilt, the typed text kept.
void RefreshModsList(QWidget *main);
// Leaving the mod box: trim, the "Directory Not Found!" message, or the map
// rebuild when "CheckForMaps" is on. False when the message was shown.
bool LeaveModBox(QWidget *main);
