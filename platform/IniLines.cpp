// Each line of a settings file on its own: where Qt's INI reader would run on, and what it would pass over.
#include "platform/IniLines.h"

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A key or section written so that Qt reads the same name and nothing in it
// opens a quote or a comment: Qt takes "\" in a name as "/", and decodes %XX.
QByteArray plainName(const QByteArray &name)
{
    QByteArray out;
    out.reserve(name.size() + 8);
    for (const char c : name) {
        if (c == '"')
            out += "%22";
        else if (c == ';')
            out += "%3B";
        else if (c == '\\')
            out += '/';
        else
            out += c;
    }
    return out;
}

// The text as a quoted value that Qt reads back exactly (a leading "@" would
// otherwise name a type).
QByteArray quotedValue(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 4);
    out += '"';
    if (text.startsWith('@')) out += '@';
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

QByteArray trimmed(const QByteArray &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

IniLineCheck checkIniLines(const QByteArray &bytes)
{
    IniLineCheck check;
    check.sound.reserve(bytes.size());
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    int number = 0;
    while (start <= size) {
        ++number;
        qsizetype end = start;
        while (end < size && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        // CR LF ends one line, as an editor counts them.
        qsizetype next = end + 1;
        if (end < size && bytes.at(end) == '\r' && next < size && bytes.at(next) == '\n') ++next;
        const QByteArray lineEnd = bytes.mid(end, next - end);
        const QByteArray line = bytes.mid(start, end - start);
        const bool followed = end < size;

        qsizetype first = 0;
        while (first < line.size() && isBlank(line.at(first)))
            ++first;
        QByteArray written = line;
        if (first < line.size() && line.at(first) != ';') {
            // The reader's own walk through one line: an unquoted "=" splits key
            // and value, a backslash takes the next character along (the line end
            // too), a quote opens or closes, an unquoted ";" starts a comment.
            bool quoted = false;
            bool joinsNext = false;
            qsizetype equals = -1;
            for (qsizetype i = first; i < line.size(); ++i) {
                const char c = line.at(i);
                if (c == '=') {
                    if (!quoted && equals < 0) equals = i;
                } else if (c == '\\') {
                    if (i + 1 < line.size())
                        ++i;
                    else
                        joinsNext = true;
                } else if (c == '"') {
                    quoted = !quoted;
                } else if (c == ';' && !quoted) {
                    break;
                }
            }
            const bool runsOn = followed && (quoted || joinsNext);
            const bool section = line.at(first) == '[';
            if (runsOn) check.runOn.append(number);
            if (section) {
                if (runsOn) written = line.left(first) + plainName(line.mid(first));
            } else if (runsOn) {
                // Key as written up to the first "=", the value the rest as it stands.
                const qsizetype at = line.indexOf('=', first);
                const QByteArray key = at < 0 ? QByteArray() : trimmed(line.mid(first, at - first));
                if (key.isEmpty()) {
                    check.unkept.append(number);
                    written.clear();
                } else {
                    written
                        = line.left(first) + plainName(key) + '=' + quotedValue(trimmed(line.mid(at + 1)));
                }
            } else if (equals < 0 || trimmed(line.mid(first, equals - first)).isEmpty()) {
                // Qt passes over it when reading, but calls the file damaged once it has saved.
                check.unkept.append(number);
                written.clear();
            }
        }
        check.sound += written;
        check.sound += lineEnd;
        if (end >= size) break;
        start = next;
    }
    return check;
}

} // namespace platform
