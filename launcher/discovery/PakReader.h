// Reads the directory of a game archive ("pak0.sin") and picks out the maps it names.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Where an archive's directory lies, worked out from its 12-byte header and
// the file's size, so that nothing outside the file is ever asked for.
struct PakLayout {
    int entrySize = 64;      // 128 for the "SPAK" variant
    int nameSize = 56;       // 120 for the "SPAK" variant
    qint64 offset = 0;       // where the directory begins
    qint64 entries = 0;      // whole entries the header promises
    qint64 readableEntries = 0; // of those, the ones that lie wholly inside the file
    bool offsetValid = true; // false for a negative offset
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

// Reads one archive file: header, then the directory in one read bounded by the
// file's size. True when the directory was read to its end; false when the file
// is missing, cannot be read, or its directory does not lie inside it (the
// names read before that stay in list).
bool ScanPakForMaps(const QString &path, QStringList &list);
// The same on an archive held in memory.
bool ScanPakBytes(QByteArrayView archive, QStringList &list);
