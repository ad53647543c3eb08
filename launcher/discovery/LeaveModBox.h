// Leaving the mod box: the check of what was typed there, and the map list
// that follows the folder chosen.
#pragma once

#include "launcher/core/ShellActions.h"

struct Options;

// The box's text trimmed (and written back), then CheckModName; when the name
// passes and "Check for maps" is on, the map list is rebuilt. False when the
// name was refused: the window keeps the focus in the box.
bool LeaveModBox(ShellParts<StateAccess, MapBoxList> shell, const Options &options);
