// What the fuzz targets share: the input as bytes, as text, cut into parts, and
// a scratch folder of the process's own for readers that take a file.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The first byte picks the decoding of the rest: below 0x80 each byte is one
// Latin-1 character (all 256 reachable), from 0x80 the rest is UTF-16 code units,
// lone surrogates included, so both the common and the awkward texts come up.
inline QString textOf(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return QString();
    const QByteArray rest = bytes.mid(1);
    if (static_cast<unsigned char>(bytes.at(0)) < 0x80) return QString::fromLatin1(rest);
    QString text;
    text.reserve(rest.size() / 2);
    for (qsizetype i = 0; i + 1 < rest.size(); i += 2)
        text.append(QChar(char16_t(
            static_cast<unsigned char>(rest.at(i)) | (static_cast<unsigned char>(rest.at(i + 1)) << 8))));
    return text;
}

// The text cut at its NUL characters into exactly count parts (missing ones empty,
// the last one keeps any further NULs).
inline QList<QString> partsOf(const QString &text, int count)
{
    QList<QString> parts;
    qsizetype start = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype at = text.indexOf(QChar(0), start);
        if (at < 0) {
            parts.append(text.mid(start));
            start = text.size() + 1;
            continue;
        }
        parts.append(text.mid(start, at - start));
        start = at + 1;
    }
    parts.append(start <= text.size() ? text.mid(start) : QString());
    return parts;
}

// A folder of this process's own, removed at exit.
inline const QString &scratchDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarvex-fuzz-XXXXXX"));
    if (!dir.isValid()) std::abort();
    static const QString path = dir.path();
    return path;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A finding: the target stops here and libFuzzer keeps the input.
[[noreturn]] inline void finding(const char *what)
{
    fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

} // namespace fuzz
