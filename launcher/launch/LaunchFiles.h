// The files of the game folder a launch writes, looked at before anything is written.
#pragma once

#include <QString>

class DebugLog;
struct MainState;

// False, after a message naming the file and why, when a file the launch would
// write (the server config when hosting, the join config when joining with a
// password) is a link Tarvex must not follow: out of the game folder, or to no
// regular file. The launch then does not go on.
bool LaunchFilesWritable(const MainState &state, const DebugLog &log);
