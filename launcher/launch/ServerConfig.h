// The server config file that a hosted game executes.
#pragma once

#include "launcher/launch/LaunchSnapshot.h"

#include <QString>

// The whole file text, every line ended by CR LF.
QString ServerConfigText(const LaunchSnapshot &s);

// Writes the file at path (a game-folder path such as "base\TarvexServer.cfg",
// found ignoring case) through a save-file. On failure the old file stays,
// the user is told, and false is returned; the launch goes on either way.
bool MakeServerConfig(const QString &path, const LaunchSnapshot &s);
