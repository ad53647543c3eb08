// Map note files: reading, writing, listing and deleting them.
#include "launcher/notes/MapNote.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Turns map names into note file paths and moves notes between those files and MapNote values.
// Reading, saving, testing and deleting all start at MapNotePath, which gives an empty path for a
// refused name, and each caller stops there before touching the disk. NoteFileText and
// NoteFromText are the two directions of the format and share the keys and the delimiter.
// ListMapNotes goes the other way, from the files found back to map names, and applies the same
// name test.
const QString kNotesFolder = u"base\\maps\\notes"_s;
const QString kNoteSuffix = u"_note.txt"_s;

// A Size of "2 MB" gives "Size:", the delimiter, "2 MB", the delimiter and CR LF. The value goes
// in as it is, so a description may run over several lines; its end is the delimiter, not the line
// end.
void appendField(QString &text, const QString &key, const QString &value)
{
    text += key + kNoteDelimiter + value + kNoteDelimiter + u"\r\n"_s;
}

} // namespace

bool IsNoteMapName(const QString &map)
{
    // A NUL would end the path early in system calls that take C strings.
    if (map.isEmpty() || map.contains(QChar(u'\0'))) return false;
    if (map.startsWith(QLatin1Char('/')) || map.startsWith(QLatin1Char('\\'))) return false;
    // A drive ("c:"), and on Windows a stream name, which no map name holds.
    if (map.contains(QLatin1Char(':'))) return false;
    // Both separators are made one first, so that "ctf\..\x" is split into parts just as
    // "ctf/../x" is.
    QString parts = map;
    parts.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList components = parts.split(QLatin1Char('/'));
    // Whole parts are compared: "ctf/.." is refused, but "dm..1" is an ordinary name.
    return std::none_of(components.begin(), components.end(), [](const QString &c) { return c == u".."_s; });
}

QString MapNotePath(const QString &map)
{
    if (!IsNoteMapName(map)) return QString();
    return platform::resolvePath(kNotesFolder + u"\\"_s + map + kNoteSuffix);
}

// Empty fields are written too, as two delimiters side by side. The order matters because a reader
// takes the first occurrence of a key: "Size:" typed into the description comes after the real
// one.
QString NoteFileText(const MapNote &note)
{
    QString text;
    appendField(text, notekey::MapName, note.MapName);
    appendField(text, notekey::URL, note.URL);
    appendField(text, notekey::Size, note.Size);
    appendField(text, notekey::AuthName, note.AuthName);
    appendField(text, notekey::AuthContact, note.AuthContact);
    appendField(text, notekey::Desc, note.Desc);
    appendField(text, notekey::Rating, note.Rating);
    return text;
}

QString NoteFieldFromText(const QString &text, const QString &key)
{
    return ValueAfterKey(key, text, true, QString(), kNoteDelimiter);
}

// Each field is searched for from the start of the text, so the lines may stand in any order; a
// key without a line does not disturb the others.
MapNote NoteFromText(const QString &text)
{
    MapNote note;
    note.MapName = NoteFieldFromText(text, notekey::MapName);
    note.URL = NoteFieldFromText(text, notekey::URL);
    note.Size = NoteFieldFromText(text, notekey::Size);
    note.AuthName = NoteFieldFromText(text, notekey::AuthName);
    note.AuthContact = NoteFieldFromText(text, notekey::AuthContact);
    note.Desc = NoteFieldFromText(text, notekey::Desc);
    note.Rating = NoteFieldFromText(text, notekey::Rating);
    return note;
}

// Opens and decodes the file on each call; for several fields of one map ReadMapNote reads it
// once.
QString ReadNoteField(const QString &map, const QString &key)
{
    const QString path = MapNotePath(map);
    if (path.isEmpty()) return QString();
    const std::optional<QString> text = platform::readText1252(path);
    return text ? NoteFieldFromText(*text, key) : QString();
}

// A refused name, a failed read and a note with nothing in it look the same here.
// ReadMapNoteChecked tells a failed read apart.
MapNote ReadMapNote(const QString &map)
{
    const QString path = MapNotePath(map);
    if (path.isEmpty()) return MapNote();
    const std::optional<QString> text = platform::readText1252(path);
    return text ? NoteFromText(*text) : MapNote();
}

QString NoteNotReadText(const QString &map, const QString &reason)
{
    return u"Error loading map note for '"_s + map + u"'"_s
        + (reason.isEmpty() ? QString() : u"\r\n\r\n"_s + reason);
}

std::optional<MapNote> ReadMapNoteChecked(const QString &map, QString *reason)
{
    const QString path = MapNotePath(map);
    // A refused name counts as an empty note, not as a failure, and leaves reason untouched.
    if (path.isEmpty()) return MapNote();
    const std::optional<QString> text = platform::readText1252(path, reason);
    if (!text) return std::nullopt;
    return NoteFromText(*text);
}

// Checks the complete file text. The keys, delimiters and line ends that this adds all exist in
// Windows-1252, so only characters from the note's values can be reported.
QStringList CharactersNotStored(const MapNote &note)
{
    return platform::charactersNot1252(NoteFileText(note));
}

bool SaveMapNote(const QString &map, const MapNote &note)
{
    const QString path = MapNotePath(map);
    if (path.isEmpty()) return false;
    // Uses the folder of the finished path, so "ctf/castle" gets its "ctf" subfolder. mkpath also
    // succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    return platform::writeText1252(path, NoteFileText(note));
}

bool MapNoteExists(const QString &map)
{
    const QString path = MapNotePath(map);
    // isFile rather than exists, so a folder that happens to have the note's name does not count.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool DeleteMapNote(const QString &map)
{
    const QString path = MapNotePath(map);
    return !path.isEmpty() && QFileInfo(path).isFile() && QFile::remove(path);
}

QStringList ListMapNotes()
{
    QStringList names;
    const QString folder = platform::resolvePath(kNotesFolder);
    // Having no notes folder yet is normal and gives an empty list.
    if (!QFileInfo(folder).isDir()) return names;
    const QDir root(QFileInfo(folder).absoluteFilePath());
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!platform::wildcardMatch(u"*"_s + kNoteSuffix, name)) continue;
        // The path below the notes folder loses the nine characters of the suffix:
        // "ctf/castle_note.txt" becomes "ctf/castle". Both sides are absolute, so the relative
        // path does not depend on how the folder was written.
        const QString map
            = DropLastChars(root.relativeFilePath(it.fileInfo().absoluteFilePath()), int(kNoteSuffix.size()));
        // A file named just "_note.txt" leaves no map name: an empty string at the top, which
        // IsNoteMapName refuses, or "ctf/" in a subfolder, which the slash test catches.
        if (IsNoteMapName(map) && !map.endsWith(QLatin1Char('/'))) names.append(map);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case, such as "DM1" and "dm1", tie in the first comparison;
        // the exact one then gives them a fixed order, which std::sort alone would not.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// A refused name ends at the first message too, since MapNoteExists is false for it.
void ConfirmDeleteMapNote(const QString &map)
{
    if (!MapNoteExists(map)) {
        platform::dialogs().message(
            u"No note file found for '"_s + map + u"'"_s, u"No Note File Found"_s, Icon::Exclamation);
        return;
    }
    const Answer a
        = platform::dialogs().message(u"Are you sure you want to delete the map note for '"_s + map + u"'?"_s,
            u"Delete "_s + map + u" Note?"_s, Icon::Question, Buttons::YesNo);
    if (a != Answer::Yes) return;
    // The file is tested again inside DeleteMapNote, so a note that vanished while the question
    // was open also ends in this error message.
    if (!DeleteMapNote(map))
        platform::dialogs().message(
            u"Unable to delete the map note for '"_s + map + u"'"_s, app::kTitle, Icon::Error);
}
