// The option settings and the values of one run, split by how long each lives,
// passed by reference to the rules (no process-wide copies): a rule takes the
// part it works with, the window holds them together as Options. Flags hold -1
// for on and 0 for off, as they are stored.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

inline const QString kDefaultMapScriptEditor = QStringLiteral("notepad.exe");
inline const QString kDefaultRunner = QStringLiteral("wine");
// The game's own port and the nine after it, where servers on one machine run.
inline const QString kDefaultLanPorts = QStringLiteral("22450-22459");

// The user's settings: read from the settings store at start-up, set in the
// options dialog and by profiles, written back at shutdown.
struct UserSettings {
    int16_t AlwaysSave = -1;
    int16_t CheckAllErrors = -1;
    int16_t CheckForMaps = 0;
    int16_t AutoJoin = -1;
    int16_t DelAllMapFiles = -1;
    int16_t AddIDMaps = -1;
    bool AutoCreateAutoexec = true;
    QString AlwaysIncCommand;
    QString AlwaysExecCFG;
    QString CDLetter = QStringLiteral("D:");
    // Stored as the Windows name on every system, so settings and profiles read the
    // same everywhere; on Linux "notepad.exe" stands for the desktop's opener.
    QString MapScriptEditor = kDefaultMapScriptEditor;
    // The program that starts Windows programs such as SiN.exe on Linux ("Settings"/"Runner").
    QString Runner = kDefaultRunner;
    // Where "Find Servers" looks: the local network's ports ("Settings"/"LanPorts")
    // and the master servers, "host[:port]" separated by blanks ("Settings"/"Masters").
    QString LanPorts = kDefaultLanPorts;
    QString Masters;
    // This run's broadcast addresses in place of the interfaces' (the tests' loopback); never stored.
    QStringList LanBroadcast;

    // Stored, restored and carried in profiles; nothing else uses them.
    int16_t allow_download = 1;
    int16_t allow_download_players = 1;
    int16_t allow_download_models = 1;
    int16_t allow_download_sounds = 1;
    int16_t allow_download_maps = 1;
    int16_t flood_msgs = 10;
    int16_t flood_persecond = 1;
    int16_t flood_waitdelay = 0;
    int16_t filterban = 1;

    int16_t CustomCommandCount = 0;

    // 1 until the first save.
    int16_t FirstRun = 1;
};

// What the window leaves for its next use, stored with its boxes.
struct WindowLeftovers {
    // The host name the clear button took away (so the same button can restore it).
    QString OldcboHostName;
};

// The settings store's session: what this run's load found, which its save heeds.
struct SettingsSession {
    // What LoadStuff took from the settings store in this run: a row's section and
    // key ("Settings\AlwaysSave"), or a whole section for the lists. Once a load
    // has stopped at a value it could not convert, a save writes back only these,
    // so that the stored values it never read stay as they are.
    QSet<QString> SettingsRead;
    bool SettingsLoadStopped = false;
    // The mod control's LoadData ran in this run; its SaveData waits for it then.
    bool ModControlLoaded = false;
    // The settings file could not be read at start-up: nothing is written over it.
    bool SettingsUnreadable = false;
    // The stored password is still on its way from the keyring, to the window that
    // took its reading: LoadStuff leaves the password to it (the plain store's copy
    // stands in meanwhile), and SaveStuff writes back no password it never had.
    bool PasswordPending = false;
};

// One launch: whether it goes on, the console log's folder, the delay before it.
struct LaunchRun {
    bool ContinueLaunch = true;
    QString ConsoleLogDir;
    int LaunchDelay = 0;
};

// The parts together, as the main window holds them.
struct Options : UserSettings, WindowLeftovers, SettingsSession, LaunchRun { };

// The custom-command menu has this many entries; a stored count above it is refused.
inline constexpr int16_t kMaxCustomCommands = 21;
