// Saving the launcher's settings to a profile file and loading them back.
#pragma once

#include <QString>

class ModControlHost;
class ShellActions;
struct MainState;
struct Options;

// Writes the eight records from the option settings and the window's state;
// false (after the error message) when the file could not be written. A too
// large extra flag value is reset in state on the way. The window, when given,
// takes no input meanwhile.
bool PutSettingsInFile(MainState &state, const Options &options, ModControlHost *modControl,
    const QString &path, ShellActions *shell = nullptr);
// Reads a profile into the option settings and the state, shows it in the window
// (which makes its after-load checks) and takes back what the window made of it;
// false when the file is missing or could not be read completely (the revert
// question is asked).
bool GetSettingsFromFile(
    MainState &state, Options &options, ModControlHost *modControl, ShellActions &shell, const QString &path);
// "&Save Profile..." and "&Load Profile...": the file dialog, then the above.
void SaveToFile(ShellActions &shell, const Options &options, ModControlHost *modControl);
void LoadFromFile(ShellActions &shell, Options &options, ModControlHost *modControl);
// The folder the profile dialogs open in: the other tool's profiles folder when
// it names an existing folder, otherwise the current (game) folder.
QString ProfilesFolder();

// Told when a profile's password is sealed with a key this account does not
// have: it must be typed again.
inline const QString kPasswordNotOpenedTitle = QStringLiteral("Password Not Loaded");
QString PasswordNotOpenedText(const QString &profile);
