// Saving the launcher's settings to a profile file and loading them back.
#pragma once

#include <QString>

class QWidget;

// Writes the eight records from the option settings and the main window's
// controls; false (after the error message) when the file could not be written.
bool PutSettingsInFile(QWidget *main, const QString &path);
// Reads a profile into the option settings and the controls; false when the
// file is missing or could not be read completely (the revert question is asked).
bool GetSettingsFromFile(QWidget *main, const QString &path);
// "&Save Profile..." and "&Load Profile...": the file dialog, then the above.
void SaveToFile(QWidget *main);
void LoadFromFile(QWidget *main);

// The folder the profile dialogs open in: the other tool's profiles folder when
// it names an existing folder, otherwise the current (game) folder.
QString ProfilesFolder();
