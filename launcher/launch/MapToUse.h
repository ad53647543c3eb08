// The "/map:" switch value turned into a map name, fetching a map given by path.
#pragma once

#include <QString>

class RunContext;

struct MapChoice {
    QString map;
    bool endProgram = false; // the copy failed or "/map:?" got no answer
};

// True when the value names a file rather than a map: it holds a backslash, or
// it holds "/" and is an absolute path or names an existing file.
bool IsMapPath(const QString &value);

// The whole procedure against the current (game) folder: the input box for
// "?", the copy into "base" for a path, "/delfile", ".bsp" dropped. Messages
// go through the dialogs seam; ending is left to the caller. run: the switches
// ("/delfile") and the log.
MapChoice ChooseMap(
    const QString &value, const QString &mapBoxText, const QString &currentGameDir, const RunContext &run);
