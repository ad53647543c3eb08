// What the launch rules need from the main window, gathered in one plain struct.
#include "launcher/launch/LaunchSnapshot.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/maps/MapCycle.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

LaunchSnapshot SnapshotOf(MainState &state, const Options &options, ModControlHost *modControl,
    SnapshotParts parts, const QList<AddressAlias> &addressBook)
{
    LaunchSnapshot s;
    s.alwaysExecCfg = options.AlwaysExecCFG;
    // Read as the cycle list editor writes it, a hand-edited value included.
    s.mapList = ReadMapList();
    s.modText = state.modName;
    s.extraParams = state.extraParams;
    s.mapText = state.mapName;
    s.multiplayer = state.multiplayer;
    s.join = !state.host;
    s.listen = !state.dedicated;
    s.dedicated = state.dedicated;
    s.usePort = state.usePort;
    s.portText = state.port;
    s.hostName = state.hostName;
    s.maxClients = state.maxClients;
    s.fragLimit = state.fragLimit;
    s.timeLimit = state.timeLimit;
    s.usePassword = state.usePassword;
    s.password = state.password;
    // The box takes input only in multiplayer with the option ticked.
    s.passwordBoxEnabled = state.multiplayer && state.usePassword;
    s.addressBook = addressBook;
    if (parts == SnapshotParts::ControlsOnly) return s;

    const bool all = parts == SnapshotParts::Everything;
    const QString dir = s.currentGameDir();
    if (all || !s.join) {
        s.dmFlags = DMFlags(state, modControl);
        s.modCfgBefore = MODcfgBeforeMap(modControl, dir);
        s.modCfgAfter = MODcfgAfterMap(modControl, dir);
    }
    if (all || s.multiplayer) {
        s.modComBefore = ComStringMODBeforeMap(modControl, dir);
        s.modComAfter = ComStringMODAftereMap(modControl, dir);
    }
    return s;
}
