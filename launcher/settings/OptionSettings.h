// The process-wide option settings, named after their keys in the store.
// Flags hold -1 for on and 0 for off, as they are stored.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>

inline int16_t AlwaysSave = -1;
inline int16_t CheckAllErrors = -1;
inline int16_t CheckForMaps = 0;
inline int16_t AutoJoin = -1;
inline int16_t DelAllMapFiles = -1;
inline int16_t AddIDMaps = -1;
inline bool AutoCreateAutoexec = true;
inline QString AlwaysIncCommand;
inline QString AlwaysExecCFG;
inline QString CDLetter = QStringLiteral("D:");
// Stored as the Windows name on every system, so settings and profiles read the
// same everywhere; on Linux "notepad.exe" stands for the desktop's opener (xdg-open)
// when a map script is opened.
inline const QString kDefaultMapScriptEditor = QStringLiteral("notepad.exe");
inline QString MapScriptEditor = kDefaultMapScriptEditor;

// Stored, restored and carried in profiles; nothing else uses them.
inline int16_t allow_download = 1;
inline int16_t allow_download_players = 1;
inline int16_t allow_download_models = 1;
inline int16_t allow_download_sounds = 1;
inline int16_t allow_download_maps = 1;
inline int16_t flood_msgs = 10;
inline int16_t flood_persecond = 1;
inline int16_t flood_waitdelay = 0;
inline int16_t filterban = 1;

inline int16_t CustomCommandCount = 0;
// The custom-command menu has this many entries; a stored count above it is refused.
inline constexpr int16_t kMaxCustomCommands = 21;

// Values of the main window kept between runs: 1 until the first save, and the
// host name the clear button took away (so the same button can restore it).
inline int16_t FirstRun = 1;
inline QString OldcboHostName;

// Process-wide flags of the launch.
inline bool ContinueLaunch = true;
inline QString ConsoleLogDir;
inline int LaunchDelay = 0;
