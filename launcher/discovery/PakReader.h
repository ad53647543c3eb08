// Reads the directory of a game archive ("pak0.sin") and picks out the maps it names.
#pragma once

#include "launcher/discovery/MapNames.h"
#include "shared/DebugLog.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// More entries than any real archive holds (the game's own tools stop at a few
// thousand): a directory that would be longer is a broken header, however
// large the file (a sparse file costs no disk), and is not read at all.
inline constexpr qint64 kMaxPakEntries = 131072;
// The directory is read this many entries at a time, so memory stays small.
inline constexpr qint64 kPakEntriesPerRead = 1024;

// Where an archive's directory lies, worked out from its 12-byte header and
// the file's size, so that nothing outside the file is ever asked for.
struct PakLayout {
    int entrySize = 64; // 128 for the "SPAK" variant
    int nameSize = 56; // 120 for the "SPAK" variant
    qint64 offset = 0; // where the directory begins
    qint64 entries = 0; // whole entries the header promises
    qint64 readableEntries = 0; // of those, the ones that lie wholly inside the file
    bool offsetValid = true; // false for a negative offset
    bool tooManyEntries = false; // readableEntries above kMaxPakEntries: read nothing
};

PakLayout PakLayoutFor(QByteArrayView header, qint64 fileSize);

// True for an entry name matching "maps*.bsp*" ignoring case.
bool IsPakMapEntry(QByteArrayView name);
// The entry name without its first five characters and the spaces after them.
QString PakEntryMapText(QByteArrayView name);
// The map name of a text that ScanPakForMaps appended, or an empty text when
// it names no map (it must end with ".bsp").
QString PakMapName(const QString &mapText);

// Appends the map texts of the whole entries in directory.
void CollectPakMapTexts(QByteArrayView directory, const PakLayout &layout, QStringList &list);

// Reads one archive file: header, then the directory in pieces, bounded by the
// file's size and kMaxPakEntries. True when the directory was read to its end;
// false when the file is missing, not a regular file (a FIFO is never opened in
// a way that waits), cannot be read, claims too many entries, or its directory
// does not lie inside it (the names read before that stay in list). Each
// failure but a missing file writes a debug-log line.
bool ScanPakForMaps(const QString &path, QStringList &list, const DebugLog &log);
// The same, adding the maps' names (map texts without ".bsp", those without it
// left out, as ArchiveMaps gives them) to names.
bool ScanPakForMapNames(const QString &path, MapNames &names, const DebugLog &log);
// The same on an archive held in memory.
bool ScanPakBytes(QByteArrayView archive, QStringList &list);
