// The eight records of a profile file as plain values, and their text form.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One snapshot of what a profile carries. Check-box states are 0 or 1; the
// option flags hold -1 for on and 0 for off, as the option settings do.
struct ProfileState {
    // Record 1
    int16_t alwaysSave = -1;
    int16_t checkAllErrors = -1;
    QString alwaysIncCommand;
    QString alwaysExecCFG;
    QString cdLetter = QStringLiteral("D:");
    QString mapName;
    QString maxPlayers = QStringLiteral("8");
    QString fragLimit = QStringLiteral("0");
    QString timeLimit = QStringLiteral("0");
    QString modName;
    int16_t checkForMaps = 0;
    int16_t autoJoin = -1;
    int multiplayer = 1;
    int closeOnRun = 1;
    bool dedicated = false;
    int16_t delAllMapFiles = -1;
    int16_t addIDMaps = -1;
    int usePassword = 0;
    // The password field exactly as it stands in the file (protected form).
    QString passwordField;
    bool autoCreateAutoexec = true;
    // Record 2
    double dmFlags = 0;
    int extraDMFlag = 0;
    QString extraDMFlagText = QStringLiteral("0");
    // Records 3 and 4
    std::array<int16_t, 5> allowDownload = { 1, 1, 1, 1, 1 };
    std::array<int16_t, 3> flood = { 10, 1, 0 };
    int16_t filterban = 1;
    // Record 5
    bool hostGame = true;
    QString hostName;
    // Record 6
    QString parameters;
    // Record 7 (repeats the extra flag) and record 8
    int usePort = 0;
    QString port = QStringLiteral("22450");
};

// How far reading got. records counts the records read completely, from the
// first; ok is false when the file breaks off or a field is bad before record 6
// is complete, or when record 7 or 8 is there but bad.
struct ProfileReadResult {
    ProfileState state;
    int records = 0;
    bool ok = false;
};

// The file's text: eight lines, each ended by CR LF.
QString EncodeProfile(const ProfileState &state);
// Reads text in the same form; the fields of records not read keep the values
// of start.
ProfileReadResult DecodeProfile(const QString &text, const ProfileState &start = ProfileState());

// Longest record and file the reader takes; anything longer is a broken file.
inline constexpr int kMaxProfileRecordChars = 65536;
inline constexpr qint64 kMaxProfileFileBytes = 1024 * 1024;
