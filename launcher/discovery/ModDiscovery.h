// Finding the mod folders beside "base", and the test of a typed mod name.
#pragma once

#include <QString>
#include <QStringList>

// True when the folder holds a "game*.dll", a "*.pak" or an entry "maps".
bool IsModFolder(const QString &folder);
// The mod folders of the game folder (the current folder), in listing order;
// "base" in any case is never among them.
QStringList FindModFolders();

// The test made when the user leaves the mod box (the text already trimmed):
// an empty name or an existing plain folder passes; anything else gets the
// "Directory Not Found!" message and false.
bool CheckModName(const QString &name);
