// What the launch rules need from the main window, gathered in one plain struct.
#pragma once

#include "launcher/core/AddressAlias.h"
#include "shared/AppInfo.h"
#include "shared/FolderNames.h"

#include <QList>
#include <QString>

class ModControlHost;
struct MainState;
struct Options;

struct LaunchSnapshot {
    QString title = app::kTitle;

    QString modText; // cboMODName; empty means "base"
    QString extraParams; // cboAddidCommand
    QString alwaysExecCfg; // option AlwaysExecCFG
    QString mapText; // cboMapName

    bool multiplayer = false; // chkMPOptions
    bool join = false; // optHost(1) "Join Game"
    bool listen = true; // "Listen"
    bool dedicated = false; // "Dedicated"
    bool usePort = false; // chkPort
    QString portText; // txtPort
    QString hostName; // cboHostName

    QString maxClients = QStringLiteral("8"); // txtMaxPlayers
    QString fragLimit = QStringLiteral("0"); // txtFrag
    QString timeLimit = QStringLiteral("0"); // txtTime
    double dmFlags = 0; // the deathmatch sum, mod value included

    bool usePassword = false; // chkPassword
    QString password; // txtPassword
    bool passwordBoxEnabled = false; // the focus goes there only when it can take it

    QString mapList; // stored map cycle list, "Settings"/"MapList"

    // The mod control's contributions, already empty when it does not serve the
    // current game folder.
    QString modComBefore; // ComStringMODBeforeMap: " " + text + " " or empty
    QString modComAfter; // ComStringMODAftereMap
    QString modCfgBefore; // MODcfgBeforeMap
    QString modCfgAfter; // MODcfgAfterMap

    QList<AddressAlias> addressBook;

    QString currentGameDir() const { return GameDirFor(modText); }
};

// What a caller needs beyond the controls: the deathmatch sum (which may tell the
// user that the extra value is too big) and the mod control's texts.
enum class SnapshotParts {
    Everything, // the flags sum and every mod text
    ControlsOnly, // the pre-launch checks need neither
    ForCommandLine, // the sum and the config texts only when hosting, the line texts only in multiplayer
};

// The launch's view of the window's state and the options. The flags sum may reset a
// too large extra value in state (and tell the user).
LaunchSnapshot SnapshotOf(MainState &state, const Options &options, ModControlHost *modControl,
    SnapshotParts parts = SnapshotParts::Everything, const QList<AddressAlias> &addressBook = {});
