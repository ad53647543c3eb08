// Whole-file reads and writes in Windows-1252; writes replace the old file only when complete.
#include "platform/TextFile.h"

#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

std::optional<QString> readText1252(const QString &path, QString *reason)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, reason);
    if (!bytes) return std::nullopt;
    return decode1252(*bytes);
}

// Text without any line end gives one line. An empty file gives an empty list, while a file that
// cannot be read gives nothing.
std::optional<QStringList> readLines1252(const QString &path, QString *reason)
{
    const std::optional<QString> text = readText1252(path, reason);
    if (!text) return std::nullopt;
    QStringList lines;
    const QString &t = *text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(t.mid(start, i - start));
        // Takes CR LF as one end: in "a\r\nb" the CR at 1 moves i to 2 and start to 3, so no empty
        // line appears between "a" and "b".
        if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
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
    // The same links are followed as for a whole-file write; a FIFO (opening it
    // for writing would wait for a reader) or a device is never opened.
    const QString target = writeTarget(path);
    if (target.isEmpty()) return false;
    // O_NOFOLLOW refuses a link that took the target's place after it was resolved, and O_NONBLOCK
    // keeps the open from waiting on a FIFO.
    const int fd = ::open(QFile::encodeName(target).constData(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st { };
    QFile f;
    // Tests the descriptor already open, so the answer holds for the very file written to. Once
    // f.open succeeds, f closes fd; until then each failure must close it here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = encode1252(text);
    if (f.write(bytes) != bytes.size()) return false;
    // QFile buffers what it is given, so a full count from write does not yet mean the system took
    // the bytes; flush does the real write and reports its failure.
    return f.flush();
}

} // namespace platform
