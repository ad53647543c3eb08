// What the main window's controls hold, as the rules read and write it.
#include "launcher/core/MainState.h"

#include "shared/FolderNames.h"

QString MainState::gameDir() const
{
    return GameDirFor(modName);
}
