// Map notes: one small file per map under "base\maps\notes", seven keyed lines
// whose values sit between two 0x96 bytes (Windows-1252 both ways).
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// What one note holds; line breaks inside a value are CR LF, as in the file.
struct MapNote {
    QString MapName;
    QString URL;
    QString Size;
    QString AuthName;
    QString AuthContact;
    QString Desc;
    QString Rating;

    friend bool operator==(const MapNote &, const MapNote &) = default;
};

// Byte 0x96 of Windows-1252 as it decodes.
inline constexpr QChar kNoteDelimiter = QChar(0x2013);

namespace notekey {
inline const QString MapName = QStringLiteral("MapName:");
inline const QString URL = QStringLiteral("URL:");
inline const QString Size = QStringLiteral("Size:");
inline const QString AuthName = QStringLiteral("AuthName:");
inline const QString AuthContact = QStringLiteral("AuthContact:");
inline const QString Desc = QStringLiteral("Desc:");
inline const QString Rating = QStringLiteral("Rating:");
} // namespace notekey

// A map name whose note stays inside the notes folder: not empty, not absolute,
// no drive and no ".." part. A packaged map's subfolder ("ctf/castle", also
// written "ctf\castle") is allowed and becomes a subfolder of the notes folder.
bool IsNoteMapName(const QString &map);
// "base\maps\notes\" + map + "_note.txt", found ignoring case below the current
// (game) folder; empty for a name IsNoteMapName refuses.
QString MapNotePath(const QString &map);

// The file text of a note: the seven lines in key order, each ended by CR LF.
QString NoteFileText(const MapNote &note);
// The characters of the note that its file (Windows-1252) cannot hold, each once,
// in the order they first appear; saved, each becomes "?".
QStringList CharactersNotStored(const MapNote &note);
// The value of key in a note file's text: the first occurrence of the key
// anywhere counts, the value runs between the two delimiters after it (or to
// the first space when no delimiter follows), blanks trimmed at both ends.
QString NoteFieldFromText(const QString &text, const QString &key);
// The seven fields of a note file's text.
MapNote NoteFromText(const QString &text);

// ReadNoteField: the value of key in map's note file; empty when there is none.
QString ReadNoteField(const QString &map, const QString &key);
// All seven fields of map's note; empty fields when the file cannot be read.
MapNote ReadMapNote(const QString &map);
// The same, but nothing (and reason says why) when there is a note file that
// cannot be read: a folder or a FIFO in its place, no right to read it, more
// than any note holds (such a file is never read into memory).
std::optional<MapNote> ReadMapNoteChecked(const QString &map, QString *reason = nullptr);
// "Error loading map note for 'dm1'", and the reason on a line of its own when there is one.
QString NoteNotReadText(const QString &map, const QString &reason = QString());
// Creates "base\maps\notes" (and "base\maps", and a packaged map's subfolder)
// when missing, then replaces the note whole. False when it cannot be written
// or the name is refused.
bool SaveMapNote(const QString &map, const MapNote &note);
// True when map's note file exists (the name is no pattern).
bool MapNoteExists(const QString &map);
// False when there was no note to delete or it could not be deleted.
bool DeleteMapNote(const QString &map);
// The maps that have a note, sorted ignoring case; a note in a subfolder of the
// notes folder is listed with its subfolder ("ctf/castle").
QStringList ListMapNotes();

// The map popup's "Delete Map Note": asks first; a map without a note gets a warning.
void ConfirmDeleteMapNote(const QString &map);
