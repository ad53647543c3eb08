// What the main window's controls hold, as the rules read and write it.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kDMFlagCount = 15;

// The deathmatch flag frame, apart from the mod control's part.
struct DMFlagState {
    // As the window is designed; they make the number 0.
    std::array<bool, kDMFlagCount> ticked = { true, true, false, true, false, false, false, false, false,
        false, false, true, false, false, false };
    bool extraTicked = false;
    QString extraText = QStringLiteral("0");

    friend bool operator==(const DMFlagState &, const DMFlagState &) = default;
};

// One value per control that a rule reads or writes; texts as the boxes show them.
struct MainState {
    QString mapName; // cboMapName
    QString modName; // cboMODName; empty means "base"
    QString extraParams; // cboAddidCommand
    QStringList commandHistory; // cboAddidCommand's list, newest first

    bool multiplayer = false; // chkMPOptions
    bool host = true; // optHost(0) "Host Game"; false: optHost(1) "Join Game"
    bool dedicated = false; // DedicatedServer; false: ListenServer
    QString hostName; // cboHostName
    QStringList hostHistory; // cboHostName's list

    QString maxClients = QStringLiteral("8"); // txtMaxPlayers
    QString fragLimit = QStringLiteral("0"); // txtFrag
    QString timeLimit = QStringLiteral("0"); // txtTime

    bool usePassword = false; // chkPassword
    QString password; // txtPassword
    bool usePort = false; // chkPort
    QString port = QStringLiteral("22450"); // txtPort

    DMFlagState flags; // chkDMFlag(0..14), chkExtraDMFlag, txtExtraDMFlag
    bool closeOnRun = false; // chkCloseOnRun

    // The game directory the rules work in: the mod box text, or "base".
    QString gameDir() const;

    friend bool operator==(const MainState &, const MainState &) = default;
};
