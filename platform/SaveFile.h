// Whole-file writes through a save-file, and the clean-up of what a killed save or run left behind.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

enum class FileMode {
    Shared, // the mode the file had, or the usual one for a new file
    Private, // 0600 from the moment the temporary file exists, before any byte is in it
};

// Where a write of path really goes: path itself, or the regular file a
// symbolic link there leads to (people keep dotfiles in a repository and link
// them in). Empty, with reason, when nothing may be written: something other
// than a regular file is there (a FIFO, a device, a folder, or a link to one,
// or a link that leads nowhere), or path lies in the game folder (the current
// folder) and its link leads out of it (a game folder comes from anywhere; its
// links must not aim Tarvex's writes at the user's other files).
QString writeTarget(const QString &path, QString *reason = nullptr);

// Replaces path (the file writeTarget gives) with bytes only when all of them
// are written (QSaveFile); the old file stays otherwise, and reason, when
// given, says what went wrong. Our own temporary files that a killed earlier
// save of path left are removed first.
bool saveFile(const QString &path, const QByteArray &bytes, FileMode mode = FileMode::Shared,
    QString *reason = nullptr);

// A save-file commits by linking its data under path + "." + six random letters
// and renaming that over path; a run killed in between leaves that name behind
// (and one whose file system has no unnamed files leaves it for the whole
// write). Removes such files beside path that are surely ours: a regular file
// of this user with one link, older than a minute (a save running elsewhere is
// left alone) and with upper- and lower-case letters, as Qt's random names
// nearly always have, so that "cfg.backup" or "cfg.BACKUP" of the user stays.
void removeStaleSaveFiles(const QString &path);

// A lock file ("Tarvex.ini.lock") that no live process holds: left by a run
// killed while it saved. Qt would wait up to half a minute before taking it
// over; it is removed at once. A lock that a running process holds stays.
void removeStaleLockFile(const QString &lockPath);

// Why path cannot be replaced, in words for a message ("Permission denied",
// "Is a directory", "No space left on device"); a generic text when no cause
// is found. sizeHint is how many bytes the new file would take.
QString whyNotWritable(const QString &path, qint64 sizeHint = 0);

} // namespace platform
