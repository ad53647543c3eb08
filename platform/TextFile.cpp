// Whole-file reads and writes in Windows-1252; writes replace the old file only when complete.
#include "platform/TextFile.h"

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform {

// Bytes from readRegularFile are decoded into text and, for callers who want them, cut into lines;
// writing runs the same path backwards and ends in saveFile. The line functions sit on the text
// functions, so a failure below comes up unchanged as an empty optional or false. Appending alone
// bypasses saveFile and changes the existing file in place.
std::optional<QString> readText1252(const QString &path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes) return std::nullopt;
    return decode1252(*bytes);
}

std::optional<QStringList> readLines1252(const QString &path)
{
    const std::optional<QString> text = readText1252(path);
    if (!text) return std::nullopt;
    QStringList lines;
    const QString &t = *text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(t.mid(start, i - start));
        // Steps over the LF of a CR LF pair: in "a\r\nb" the CR at 1 moves i to 2 and start to 3.
        // Otherwise the LF would end a second, empty line.
        if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // Keeps a last line without a line end. An empty file gives an empty list, not an empty
    // optional.
    if (start < t.size()) lines.append(t.mid(start));
    return lines;
}

bool writeText1252(const QString &path, const QString &text, FileMode mode, QString *reason)
{
    return saveFile(path, encode1252(text), mode, reason);
}

bool writeLines1252(const QString &path, const QStringList &lines, FileMode mode, QString *reason)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return writeText1252(path, text, mode, reason);
}

bool appendText1252(const QString &path, const QString &text)
{
    // Opening a FIFO for writing would wait for a reader.
    if (QFileInfo::exists(path) && !isRegularFile(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = encode1252(text);
    // After a short write, bytes that did reach the file stay there.
    if (f.write(bytes) != bytes.size()) return false;
    // QFile buffers writes, so a full disk may only show up here.
    return f.flush();
}

} // namespace platform
