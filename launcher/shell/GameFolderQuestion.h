// Asking the user for the game folder when the search finds none: what is asked,
// on a first start, and why a folder without "base" will not do.
#pragma once

#include "shared/DebugLog.h"

#include <QString>

// True until a shutdown has saved the settings: the stored "FirstRun" is 1 (or missing).
bool IsFirstStart();
// Where a game installed through Wine usually lies ("~/.wine/drive_c"; "C:\" on Windows),
// with the home folder written "~".
QString UsualGameFolderPlace();
// The folder browser "Select SiN Directory", asked again after telling why as long as
// the folder picked holds no "base". On a first start a message first says what is
// asked. The folder picked, or empty when the user cancelled.
QString AskForGameFolder(bool firstStart, const DebugLog &log);
