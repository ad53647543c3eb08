// The process-wide option settings, named after their keys in the store.
// Flags hold -1 for on and 0 for off, as they are stored.
#pragma once

#include <QString>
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
inline QString MapScriptEditor = QStringLiteral("notepad.exe");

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

// Process-wide flags of the launch.
inline bool ContinueLaunch = true;
inline QString ConsoleLogDir;
inline int LaunchDelay = 0;
