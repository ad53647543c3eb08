// Leaving the mod box: the check of what was typed there, and the map list
// that follows the folder chosen.
#include "launcher/discovery/LeaveModBox.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/ModDiscovery.h"
#include "shared/TextFunctions.h"

bool LeaveModBox(ShellParts<StateAccess, MapBoxList> shell, const Options &options)
{
    MainState s = shell.state();
    s.modName = TrimSpaces(s.modName);
    shell.applyState(s);
    if (!CheckModName(s.modName)) return false;
    if (options.CheckForMaps != 0) shell.refreshMaps();
    return true;
}
