// File tests and requests to the shell, relative to the current (game) folder.
#pragma once

#include <QString>

// True for an existing file or folder; the path may hold "*" or "?".
bool FileExists(const QString &path);
// The shell's "open"; above 32 is success.
int ShellOpen(const QString &target, const QString &folder = QString());
// The folder browser through the dialogs seam; empty when cancelled.
QString PickFolder(const QString &prompt);
