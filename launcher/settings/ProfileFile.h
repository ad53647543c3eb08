// Saving the launcher's settings to a profile file and loading them back.
#pragma once

#include "launcher/core/ShellActions.h"

#include <QString>

class ModControlHost;
struct MainState;
struct Options;

// Writes the eight records from the option settings and the window's state;
// false (after the error message) when the file could not be written. A too
// large extra flag value is reset in state on the way. The window, when given,
// takes no input meanwhile.
bool PutSettingsInFile(MainState &state, const Options &options, ModControlHost *modControl,
    const QString &path, WindowPresence *window = nullptr);
// What a profile's load asks of the window: the state shown and taken back, the
// after-load checks, no input meanwhile.
using ProfileShell = ShellParts<StateAccess, ProgramLife, StartupSteps, WindowPresence>;

// Reads a profile into the option settings and the state, shows it in the window
// (which makes its after-load checks) and takes back what the window made of it;
// false when the file is missing or could not be read completely (the revert
// question is asked).
bool GetSettingsFromFile(
    MainState &state, Options &options, ModControlHost *modControl, ProfileShell shell, const QString &path);
// "&Save Profile..." and "&Load Profile...": the file dialog, then the above.
void SaveToFile(ProfileShell shell, const Options &options, ModControlHost *modControl);
void LoadFromFile(ProfileShell shell, Options &options, ModControlHost *modControl);
// The folder the profile dialogs open in: the other tool's profiles folder when
// it names an existing folder, otherwise the current (game) folder.
QString ProfilesFolder();

// Told when a profile's password is sealed with a key this account does not
// have: it must be typed again.
inline const QString kPasswordNotOpenedTitle = QStringLiteral("Password Not Loaded");
QString PasswordNotOpenedText(const QString &profile);
