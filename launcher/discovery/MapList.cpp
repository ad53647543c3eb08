// The rules of the map list, apart from any window: which names the loose
// files and the archives of a game folder give.
#include "launcher/discovery/MapList.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/PakReader.h"

using namespace Qt::StringLiterals;

namespace {

// The files of a folder below the game folder; every folder component must be
// a plain name so that a mod box text cannot lead outside the game folder.
QStringList filesMatching(const QString &dir, const QString &pattern, bool sorted = true)
{
    const QStringList parts = dir.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    for (const QString &part : parts) {
        if (!IsPlainFolderName(part)) return {};
    }
    return VisibleNames(ListFolder(parts.join(QLatin1Char('\\')), pattern, true, false, sorted));
}

} // namespace

QString LooseMapName(const QString &fileName)
{
    // Found in the name itself: upper-casing may change a name's length ("ß").
    const qsizetype at = fileName.indexOf(u".bsp"_s, 0, Qt::CaseInsensitive);
    return at >= 1 ? fileName.left(at) : QString();
}

QStringList LooseMapNames(const QStringList &fileNames)
{
    QStringList maps;
    for (const QString &file : fileNames) {
        const QString name = LooseMapName(file);
        if (!name.isEmpty()) maps.append(name);
    }
    return maps;
}

QStringList ArchiveMaps(const QString &archivePath)
{
    QStringList texts;
    ScanPakForMaps(archivePath, texts);
    QStringList maps;
    maps.reserve(texts.size());
    for (const QString &t : texts) {
        if (t.endsWith(u".bsp"_s, Qt::CaseInsensitive)) maps.append(t.chopped(4));
    }
    return maps;
}

QStringList LooseMaps(const QString &gameDir)
{
    return LooseMapNames(filesMatching(TrimSpaces(gameDir) + u"\\maps"_s, u"*.bsp"_s, false));
}

QStringList PakMaps(const QString &gameDir)
{
    QStringList maps;
    for (int n = 0; n <= 9; ++n) {
        const QString path = GamePath(gameDir, u"pak"_s + QString::number(n) + u".sin"_s);
        if (!path.isEmpty()) maps.append(ArchiveMaps(path));
    }
    return maps;
}

QStringList FolderMaps(const QString &dir, bool scanArchives)
{
    QStringList maps = LooseMaps(dir);
    if (scanArchives) maps.append(PakMaps(dir));
    return maps;
}

QStringList AllMaps(const QString &gameDir, bool scanArchives)
{
    QStringList maps = FolderMaps(gameDir, scanArchives);
    if (!IsBaseDir(gameDir)) maps.append(FolderMaps(u"base"_s, scanArchives));
    return maps;
}

QStringList FindFilesFor(const QString &gameDir, const QString &searchString)
{
    QStringList names = FindFilesInFolder(gameDir, searchString);
    if (!IsBaseDir(gameDir)) names.append(FindFilesInFolder(u"base"_s, searchString));
    return names;
}

QStringList FindFilesInFolder(const QString &searchDir, const QString &filePattern)
{
    QString pattern = filePattern;
    while (pattern.startsWith(QLatin1Char('\\')))
        pattern.remove(0, 1);
    // A pattern with a folder part ("demos\*.dm2") lists in that subfolder.
    const qsizetype cut = pattern.lastIndexOf(QLatin1Char('\\'));
    if (cut >= 0)
        return filesMatching(searchDir + QLatin1Char('\\') + pattern.left(cut), pattern.mid(cut + 1));
    return filesMatching(searchDir, pattern);
}

void FindFilesIn(const QString &searchDir, const QString &filePattern, QStringList &addWhere, bool clearFirst)
{
    if (clearFirst) addWhere.clear();
    addWhere.append(FindFilesInFolder(searchDir, filePattern));
}
