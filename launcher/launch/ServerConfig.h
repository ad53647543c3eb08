// The config files the game executes: the server config of a hosted game, and the
// join config that carries the password of a joined one.
#pragma once

#include "launcher/launch/LaunchSnapshot.h"
#include "shared/DebugLog.h"

#include <QString>

// The whole file text, every line ended by CR LF.
QString ServerConfigText(const LaunchSnapshot &s);

// Writes the file at path (a game-folder path such as "base\TarvexServer.cfg",
// found ignoring case) through a save-file. On failure the old file stays,
// the user is told, and false is returned; the launch goes on either way.
bool MakeServerConfig(const QString &path, const LaunchSnapshot &s, const DebugLog &log);

// "set password " and the password in double quotes, ended by CR LF.
QString JoinConfigText(const LaunchSnapshot &s);
// Writes the join config at path (a game-folder path such as "base\TarvexJoin.cfg")
// through a save-file that only the user may read, from before the password is in
// it: the password reaches the game without being on its command line, which every
// user can read. On failure the user is told and false is returned; the launch goes on.
bool MakeJoinConfig(const QString &path, const LaunchSnapshot &s, const DebugLog &log);
// Removes the join config at path (the file itself, also when it is a link) once
// no launch needs it, so its password does not stay on disk. A config that is
// there and cannot be removed is told; true when none is left.
bool RemoveJoinConfig(const QString &path, const DebugLog &log);
