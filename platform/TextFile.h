// Whole text files in Windows-1252 with CR LF line ends.
#pragma once

#include "platform/SaveFile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The file's text decoded from Windows-1252, line ends untouched. Nothing when
// path is not a regular file (a FIFO or a device is never opened) or is over
// kMaxReadBytes; reason, when given, says why.
std::optional<QString> readText1252(const QString &path, QString *reason = nullptr);
// Lines split on CR LF, LF or CR; a final line end adds no empty line.
std::optional<QStringList> readLines1252(const QString &path, QString *reason = nullptr);
// Replaces the file only when the new one is complete (save-file, see saveFile):
// FileMode::Private for a file that holds a secret. reason, when given, says
// what went wrong.
bool writeText1252(
    const QString &path, const QString &text, FileMode mode = FileMode::Shared, QString *reason = nullptr);
// Each line followed by CR LF.
bool writeLines1252(const QString &path, const QStringList &lines, FileMode mode = FileMode::Shared,
    QString *reason = nullptr);
// Appends after the last byte; creates the file when missing.
bool appendText1252(const QString &path, const QString &text);

} // namespace platform
