// Windows-style game paths on a case-sensitive file system.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// "\" and "/" both separate. Each component is matched ignoring case, an exact
// match winning; a relative path is taken against the current folder and the
// result stays relative. Components that do not exist are kept as written, so
// the result is also the path to create. Drive letters ("C:\") are for Windows.
QString resolvePath(const QString &windowsPath);
// The same, with a relative path taken against baseDir; the result is baseDir
// joined with the resolved components (an absolute path ignores baseDir).
QString resolvePathIn(const QString &baseDir, const QString &windowsPath);
// A name not found exactly is looked up in its folder's names, read once and kept
// until the folder changes (a folder changed in the last two seconds is read
// again for every lookup: a change within the same tick of its clock would not
// show). rememberFolder reads a folder's names ahead, e.g. on a thread of its own,
// so that later lookups in it do not. folderReadsForLookups counts the readings.
void rememberFolder(const QString &folder);
int folderReadsForLookups();

enum class EntryKind { Files = 1, Dirs = 2, Both = 3 };
// Names (not paths) of the entries in the folder part of pattern whose names
// match its last component, with "*" and "?" ignoring case as on Windows
// ("*.*" matches every name; an empty last component matches every name).
// Sorted ignoring case, as Windows lists them.
QStringList listMatching(const QString &windowsPattern, EntryKind kind = EntryKind::Both);
// True when a file name as the file system holds it (bytes) comes back the same
// from its text form; a name that is not valid UTF-8 does not, and a name built
// from its text would name another file. Listings leave such names out.
bool nameRoundTrips(const QByteArray &rawName);
// The pattern test behind listMatching: "*" any run, "?" one character, case ignored.
bool wildcardMatch(const QString &pattern, const QString &name);

// Per-user places (Linux: XDG variables, read on every call).
QString configHome(); // $XDG_CONFIG_HOME or ~/.config
QString stateHome(); // $XDG_STATE_HOME or ~/.local/state
QString dataHome(); // $XDG_DATA_HOME or ~/.local/share
QString homeDir();
// "C:\SiN" on Windows; $WINEPREFIX/drive_c/SiN (~/.wine/drive_c/SiN) on Linux.
QString defaultGameDir();

} // namespace platform
