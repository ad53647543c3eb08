// The rules for a leftover game console log: where it is, what to call it,
// and renaming or moving it.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

inline const QString kConsoleLogName = QStringLiteral("qconsole.log");

// The log inside a game folder ("base" or a mod), against the current folder,
// found ignoring case.
QString ConsoleLogPath(const QString &consoleLogDir);
// "SiN Log (" + date + ").log": the short date in the locale's form, every "/"
// turned into "-"; no time part.
QString DefaultLogName(const QDateTime &modified, const QLocale &locale = QLocale());
// The name with ".log" added when it does not end in it (ignoring case).
QString WithLogExtension(const QString &name);
// A name that stays inside its folder: not empty, no separators or other
// characters a file name may not hold, not "." or "..".
bool IsPlainLogName(const QString &name);
// "Settings" / "Log File Dir", or the default folder named after the game.
QString LogFolderSetting();
void SaveLogFolderSetting(const QString &folder);
QString DefaultLogFolder();

// Renames the log in its own folder; false when that fails (also when the new
// name is taken).
bool RenameLog(const QString &logPath, const QString &newName);

enum class MoveResult { Moved, NoFolder, CopyFailed, DeleteFailed };
// Copies the log to folder/fileName, replacing a file there only once the copy
// is complete, creating the folder when its parent exists, then deletes the log.
MoveResult MoveLog(const QString &logPath, const QString &folder, const QString &fileName);
// The path MoveLog would write.
QString MoveTarget(const QString &folder, const QString &fileName);
