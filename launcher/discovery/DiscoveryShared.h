// Small helpers the discovery procedures share: the selected game folder, names
// from outside, case-insensitive order and filling a combo box in one step.
#pragma once

#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"

#include <QString>
#include <QStringList>

// Folder and a piece below it joined with one backslash, then resolved ignoring
// case; empty when the folder is not a plain name.
QString GamePath(const QString &dir, const QString &piece);
struct FolderEntry {
    QString name;
    bool isFile = false;
    bool isDir = false;
};
// Every entry of a game folder (found ignoring case) whose name matches pattern
// ("*", "?", ignoring case), in listing order, by one pass over the folder that
// reads each entry's kind from the listing itself.
QList<FolderEntry> ListFolderEntries(const QString &windowsFolder, const QString &pattern);
// The names in a game folder (found ignoring case) that match pattern ("*",
// "?", ignoring case), by one pass over the folder that reads each entry's kind
// from the listing itself: a maps folder of thousands of files stays cheap.
// Sorted ignoring case when sorted is set, else in listing order.
QStringList ListFolder(
    const QString &windowsFolder, const QString &pattern, bool wantFiles, bool wantDirs, bool sorted = true);
// Names that Windows would show: entries starting with "." count as hidden.
QStringList VisibleNames(const QStringList &names);

// Ascending, ignoring case; equal names keep their order.
void SortIgnoringCase(QStringList &list);
// Escapes "&" so a file or folder name shows as it is in a caption.
QString MenuCaption(const QString &text);
