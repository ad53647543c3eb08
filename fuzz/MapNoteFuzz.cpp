// libFuzzer target: a map note file as the note window and ReadNoteField read it,
// and the note's path for a map name from outside.
#include "FuzzSupport.h"
#include "launcher/notes/MapNote.h"
#include "platform/TextCodec.h"
#include "shared/TextFunctions.h"

#include <QFileInfo>

namespace {

const QStringList &keys()
{
    static const QStringList k = { notekey::MapName, notekey::URL, notekey::Size, notekey::AuthName,
        notekey::AuthContact, notekey::Desc, notekey::Rating };
    return k;
}

QStringList fieldsOf(const MapNote &n)
{
    return { n.MapName, n.URL, n.Size, n.AuthName, n.AuthContact, n.Desc, n.Rating };
}

// A note whose values hold no key and no delimiter and no blank at either end
// is written so that it reads back exactly.
bool writable(const MapNote &note)
{
    for (const QString &value : fieldsOf(note)) {
        if (value.contains(kNoteDelimiter) || TrimSpaces(value) != value) return false;
        for (const QString &key : keys()) {
            if (value.contains(key, Qt::CaseInsensitive)) return false;
        }
    }
    return true;
}

MapNote noteFrom(const QStringList &values)
{
    return MapNote { values.value(0), values.value(1), values.value(2), values.value(3), values.value(4),
        values.value(5), values.value(6) };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool inGame
        = QDir::setCurrent(fuzz::scratchDir()) && QDir().mkpath(QStringLiteral("base/maps/notes"));
    if (!inGame) fuzz::finding("no scratch folder");
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (!fuzz::writeFile(QStringLiteral("base/maps/notes/fuzz_note.txt"), bytes)) return 0;

    const QString text = platform::decode1252(bytes);
    const MapNote note = ReadMapNote(QStringLiteral("fuzz"));
    if (note != NoteFromText(text)) fuzz::finding("the file and its text read differently");
    const QStringList fields = fieldsOf(note);
    for (qsizetype i = 0; i < keys().size(); ++i) {
        const QString &value = fields[i];
        if (ReadNoteField(QStringLiteral("fuzz"), keys()[i]) != value) fuzz::finding("ReadNoteField differs");
        if (TrimSpaces(value) != value) fuzz::finding("a value keeps blanks at an end");
        if (!text.contains(value)) fuzz::finding("a value that is not in the file");
    }

    // The fields read, with what could not be written cut away, make a note that round-trips.
    QStringList values;
    for (QString value : fields) {
        value.remove(kNoteDelimiter);
        for (const QString &key : keys())
            value.replace(key, QString(), Qt::CaseInsensitive);
        values << TrimSpaces(value);
    }
    const MapNote clean = noteFrom(values);
    if (writable(clean)) {
        if (!SaveMapNote(QStringLiteral("fuzz"), clean)) fuzz::finding("the note could not be written");
        if (ReadMapNote(QStringLiteral("fuzz")) != clean)
            fuzz::finding("a written note reads back different");
    }

    // A map name from outside: refused, or its note stays inside the notes folder.
    const QString map = platform::decode1252(bytes.left(40)).section(QLatin1Char('\r'), 0, 0);
    const QString path = MapNotePath(map);
    if (!path.isEmpty()) {
        const QString notes
            = QFileInfo(QStringLiteral("base/maps/notes")).absoluteFilePath() + QLatin1Char('/');
        if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(notes))
            fuzz::finding("a note path outside the notes folder");
    }
    return 0;
}
