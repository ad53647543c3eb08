// Names from outside that are joined to the game folder: the game directory and
// the test that keeps a mod name one folder beside "base".
#pragma once

#include <QString>

// The mod box text, or "base" when it is empty.
QString GameDirFor(const QString &modText);
// The game directory is the game's own "base", ignoring case as a game path is
// found ("BASE", and "ba\u017Fe", which folds to it, name the same folder).
bool IsBaseDir(const QString &dir);
// One plain folder name: not empty nor only blanks, not "." or "..", and a valid
// file name (no separator, drive colon, wildcard, quote or ";"). Joining it to the game folder never leaves
// it, and it never stands for whatever folder a pattern matches.
bool IsPlainFolderName(const QString &name);
