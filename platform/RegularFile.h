// Reading what should be a plain file without ever blocking on a FIFO, a device or a folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

namespace platform {

// True when path names (after symbolic links) an existing regular file.
bool isRegularFile(const QString &path);
// Opens path read-only when it is a regular file. A FIFO, device, socket or
// folder is refused without blocking (the open itself does not wait for a
// writer). On failure file stays closed and reason, when given, says why in
// words for a message ("Permission denied", "not a regular file").
bool openRegularFile(QFile &file, const QString &path, QString *reason = nullptr);
// No file Tarvex reads whole is ever near this: anything larger is damaged (or
// not the file it should be) and is refused before a byte of it is read.
inline constexpr qint64 kMaxReadBytes = 16 * 1024 * 1024;
// The reason given for a file over the bound.
QString tooLargeReason();

// The whole of a regular file of at most maxBytes; nothing for anything else,
// a larger file or a failed read, with reason (when given) saying why.
std::optional<QByteArray> readRegularFile(
    const QString &path, QString *reason = nullptr, qint64 maxBytes = kMaxReadBytes);

} // namespace platform
