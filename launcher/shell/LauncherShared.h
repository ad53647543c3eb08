// Folder procedures of the launcher that need the main window's mod box.
#pragma once

#include <QString>

// The mod box text of the main window, or "base" when it is empty (or there is no window).
QString CurrentGameDir();
// The folder (with a trailing backslash) that holds file in subfolder: the
// current game directory first, then "base"; empty when neither holds it.
QString GetFileDir(const QString &file, const QString &subfolder);
// A mod name is one plain folder name beside "base": no separators, no "..",
// no drive, so joining it to the game folder never leaves it.
bool IsSafeModName(const QString &name);
