// The read-me documents of a game directory that the "About" button's right
// click (and F1) offers to open.
#pragma once

#include <QString>
#include <QStringList>

// Tried in this order; "*.htm*" takes ".htm" and ".html".
inline const QStringList kDocTypes
    = { QStringLiteral("*.txt"), QStringLiteral("*.htm*"), QStringLiteral("*.doc"), QStringLiteral("*.wri") };
// The game directory itself, then its "docs" subfolder.
inline const QStringList kDocFolders = { QString(), QStringLiteral("docs\\") };

// Appends folder + name for each plain file in gameDir + "\" + folder that
// matches type (ignoring case); true when it found one. A game directory that
// is no plain folder name finds nothing.
bool ListDocFilesMatching(
    const QString &gameDir, const QString &folder, const QString &type, QStringList &list);
// Every document type in order; true when any of them found a file.
bool ListDocFiles(const QString &gameDir, const QString &folder, QStringList &list);
// The whole list: the game directory's documents, then those of its "docs".
QStringList FindDocFiles(const QString &gameDir);

// The shell's target for an entry: the path below the game folder, in quotes.
QString DocTarget(const QString &gameDir, const QString &entry);
// Asks the shell to open the entry; its answer is not examined.
void OpenDocFile(const QString &gameDir, const QString &entry);
