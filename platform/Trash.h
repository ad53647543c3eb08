// The desktop's Trash: files a user deletes can be taken back from it.
#pragma once

#include <QString>

namespace platform {

// True when the desktop keeps a Trash for this user: in a desktop session
// (XDG_CURRENT_DESKTOP), or when its folder ($XDG_DATA_HOME/Trash,
// ~/.local/share/Trash) exists. Without either, deletes are for good.
bool trashAvailable();
// Moves the file into the Trash (the one of its own disk when that is not the
// home's, as the desktop's file manager does). False when it stayed where it was.
bool moveToTrash(const QString &path);

} // namespace platform
