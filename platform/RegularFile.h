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
// The whole of a regular file; nothing for anything else or a failed read.
std::optional<QByteArray> readRegularFile(const QString &path);

} // namespace platform
