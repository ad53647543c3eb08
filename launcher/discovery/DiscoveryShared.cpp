// Small helpers the discovery procedures share: the selected game folder, names
// from outside, case-insensitive order and filling a combo box in one step.
#include "launcher/discovery/DiscoveryShared.h"

#include "platform/Paths.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

// Turns a folder name and a pattern into paths and file names, and puts names in the form a list
// or caption needs. Folder text is resolved ignoring case before the disk is read. ListFolder
// builds on ListFolderEntries, which does the one pass over the folder; VisibleNames and
// SortIgnoringCase then work on the plain names. No state is kept between calls.
QString GamePath(const QString &dir, const QString &piece)
{
    QString folder = dir;
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    // The check comes after the trailing backslashes are cut, so "base\" is judged and joined as
    // "base". With the piece "\pak0.sin" the result is "base\pak0.sin".
    if (!IsPlainFolderName(folder)) return QString();
    QString rest = piece;
    while (rest.startsWith(QLatin1Char('\\')))
        rest.remove(0, 1);
    return platform::resolvePath(rest.isEmpty() ? folder : folder + QLatin1Char('\\') + rest);
}

QList<FolderEntry> ListFolderEntries(const QString &windowsFolder, const QString &pattern)
{
    namespace fs = std::filesystem;
    const QString folder = windowsFolder.isEmpty() ? u"."_s : platform::resolvePath(windowsFolder);
    QList<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()), ec);
    // The error_code forms report instead of throwing: a folder that cannot be opened gives an
    // empty list, and an error midway ends the loop with the entries read so far.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
#ifdef Q_OS_WIN
        const QString name = QString::fromStdWString(it->path().filename().native());
#else
        // A name that is not valid UTF-8 cannot be offered: its text would name no file.
        const QByteArray raw = QByteArray::fromStdString(it->path().filename().native());
        if (!platform::nameRoundTrips(raw)) continue;
        const QString name = QFile::decodeName(raw);
#endif
        if (!platform::wildcardMatch(pattern, name)) continue;
        // Kept apart from ec, which ends the loop: an entry whose kind cannot be read has both
        // flags false, and the listing goes on.
        std::error_code kindError;
        FolderEntry entry { name };
        entry.isDir = it->is_directory(kindError);
        entry.isFile = !entry.isDir && it->is_regular_file(kindError);
        entries.append(entry);
    }
    return entries;
}

QStringList ListFolder(
    const QString &windowsFolder, const QString &pattern, bool wantFiles, bool wantDirs, bool sorted)
{
    QStringList names;
    for (const FolderEntry &e : ListFolderEntries(windowsFolder, pattern)) {
        if ((wantFiles && e.isFile) || (wantDirs && e.isDir)) names.append(e.name);
    }
    if (sorted) {
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            // Names that differ only in case fall back to the exact comparison, so "Q2dm1" comes
            // before "q2dm1" whatever order the folder gave them.
            return c != 0 ? c < 0 : a < b;
        });
    }
    return names;
}

QStringList VisibleNames(const QStringList &names)
{
    QStringList out;
    out.reserve(names.size());
    for (const QString &n : names) {
        if (!n.startsWith(QLatin1Char('.'))) out.append(n);
    }
    return out;
}

void SortIgnoringCase(QStringList &list)
{
    // Folding each name once keeps the sort of tens of thousands of names cheap.
    std::vector<QString> keys;
    keys.reserve(list.size());
    for (const QString &s : list)
        keys.push_back(s.toCaseFolded());
    std::vector<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted, not names, so keys and list stay aligned: "b", "A", "a" gives the
    // order 1, 2, 0 and so "A", "a", "b".
    std::stable_sort(
        order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(list.size());
    for (qsizetype i : order)
        sorted.append(list[i]);
    list.swap(sorted);
}

QString MenuCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), u"&&"_s);
}
