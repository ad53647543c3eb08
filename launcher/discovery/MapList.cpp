// The rules of the map list, apart from any window: which names the loose
// files and the archives of a game folder give.
#include "launcher/discovery/MapList.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/PakReader.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#ifndef Q_OS_WIN
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The files of a folder below the game folder; every folder component must be
// a plain name so that a mod box text cannot lead outside the game folder.
QStringList filesMatching(const QString &dir, const QString &pattern, bool sorted = true)
{
    // Skipping empty parts makes "\mod\\maps" the same as "mod\maps". Text with no part at all
    // must return here, because ListFolder takes an empty folder for the current one.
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
    // Position 0 would leave an empty name and -1 means there is no extension. The first match
    // counts, so "a.bsp.bsp" gives "a".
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

QStringList ArchiveMaps(const QString &archivePath, const DebugLog &log)
{
    QStringList texts;
    ScanPakForMaps(archivePath, texts, log);
    QStringList maps;
    maps.reserve(texts.size());
    for (const QString &t : texts) {
        // Only the last four characters go, so "a.bsp.bsp" gives "a.bsp" here, unlike
        // LooseMapName; texts without the ending are dropped.
        if (t.endsWith(u".bsp"_s, Qt::CaseInsensitive)) maps.append(t.chopped(4));
    }
    return maps;
}

QStringList LooseMaps(const QString &gameDir)
{
    // Left in listing order, since the map list is sorted as a whole once the names of all its
    // sources are together.
    return LooseMapNames(filesMatching(TrimSpaces(gameDir) + u"\\maps"_s, u"*.bsp"_s, false));
}

QStringList PakMaps(const QString &gameDir, const DebugLog &log)
{
    QStringList maps;
    for (int n = 0; n <= 9; ++n) {
        const QString path = GamePath(gameDir, u"pak"_s + QString::number(n) + u".sin"_s);
        // GamePath gives an empty path when the folder is not a plain name; no archive is scanned
        // then.
        if (!path.isEmpty()) maps.append(ArchiveMaps(path, log));
    }
    return maps;
}

QStringList FolderMaps(const QString &dir, bool scanArchives, const DebugLog &log)
{
    QStringList maps = LooseMaps(dir);
    if (scanArchives) maps.append(PakMaps(dir, log));
    return maps;
}

QStringList AllMaps(const QString &gameDir, bool scanArchives, const DebugLog &log)
{
    QStringList maps = FolderMaps(gameDir, scanArchives, log);
    // Without this test, selecting "base" would list each of its maps twice.
    if (!IsBaseDir(gameDir)) maps.append(FolderMaps(u"base"_s, scanArchives, log));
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
    // For "demos\*.dm2" cut is 5: "demos" joins the folder and "*.dm2" is the pattern.
    // filesMatching then checks the subfolder's components like the others.
    if (cut >= 0)
        return filesMatching(searchDir + QLatin1Char('\\') + pattern.left(cut), pattern.mid(cut + 1));
    return filesMatching(searchDir, pattern);
}

void FindFilesIn(const QString &searchDir, const QString &filePattern, QStringList &addWhere, bool clearFirst)
{
    if (clearFirst) addWhere.clear();
    addWhere.append(FindFilesInFolder(searchDir, filePattern));
}

namespace {

QString absolute(const QString &resolved)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(resolved));
}

// As LooseMaps finds a folder's "maps": every component a plain folder name.
void addLooseFolder(QList<MapSource> &sources, const QString &gameDir)
{
    const QStringList parts
        = QString(TrimSpaces(gameDir) + u"\\maps"_s).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!IsPlainFolderName(part)) return;
    }
    // Whether the folder exists is not asked here; one that cannot be opened simply adds no names
    // when it is read.
    sources.append({ absolute(platform::resolvePath(parts.join(QLatin1Char('\\')))), false });
}

// As PakMaps finds "pak0.sin" to "pak9.sin".
void addArchives(QList<MapSource> &sources, const QString &gameDir)
{
    for (int n = 0; n <= 9; ++n) {
        const QString path = GamePath(gameDir, u"pak"_s + QString::number(n) + u".sin"_s);
        if (!path.isEmpty()) sources.append({ absolute(path), true });
    }
}

void addFolder(QList<MapSource> &sources, const QString &dir, bool scanArchives)
{
    addLooseFolder(sources, dir);
    if (scanArchives) addArchives(sources, dir);
}

#ifndef Q_OS_WIN
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool bspAt(const char *name, size_t at)
{
    // The tests run left to right and stop at the first mismatch, so the terminating zero ends
    // them before anything beyond it is read. The position must not lie past that zero.
    return name[at] == '.' && lowerAscii(name[at + 1]) == 'b' && lowerAscii(name[at + 2]) == 's'
        && lowerAscii(name[at + 3]) == 'p';
}

// A regular file, a link to one included, as the folder listings take it.
bool isRegularFile(DIR *dir, const dirent *e)
{
    // The type in the listing spares a stat for most file systems' plain files. Links and unknown
    // types need one; flag 0 follows the link, so a broken link fails and counts as no file.
    if (e->d_type == DT_REG) return true;
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return false;
    struct stat st { };
    return ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}
#endif

} // namespace

QList<MapSource> MapSourcesFor(const QString &gameDir, bool scanArchives)
{
    QList<MapSource> sources;
    addFolder(sources, gameDir, scanArchives);
    if (!IsBaseDir(gameDir)) addFolder(sources, u"base"_s, scanArchives);
    return sources;
}

void AddLooseMapNames(const QString &mapsFolder, MapNames &names)
{
#ifdef Q_OS_WIN
    for (const QString &map :
        LooseMapNames(VisibleNames(ListFolder(mapsFolder, u"*.bsp"_s, true, false, false))))
        names.append(map);
#else
    // What LooseMapNames(VisibleNames(ListFolder(folder, "*.bsp", files))) gives,
    // straight from the listing's bytes for ASCII names.
    DIR *dir = ::opendir(QFile::encodeName(mapsFolder).constData());
    if (!dir) return;
    while (const dirent *e = ::readdir(dir)) {
        const char *raw = e->d_name;
        // Drops "." and ".." along with the names VisibleNames would hide, and assures the search
        // below that the first character is not a dot.
        if (raw[0] == '.') continue;
        const size_t length = std::strlen(raw);
        bool ascii = true;
        for (size_t i = 0; i < length && ascii; ++i)
            ascii = static_cast<unsigned char>(raw[i]) < 0x80;
        // Plain ASCII names need no decoding or Unicode case rules, so the bytes can be compared
        // and stored directly; other names take the slower way below.
        if (ascii) {
            // The length test must come first, as length - 4 would wrap around for a shorter name.
            // The file kind is asked last because it may cost a stat.
            if (length < 4 || !bspAt(raw, length - 4) || !isRegularFile(dir, e)) continue;
            // Finds the first ".bsp" as LooseMapName does: "a.bsp.bsp" stops at 1 and gives "a".
            // The loop needs no bound, because the ending was already found at length - 4.
            size_t at = 1;
            while (!bspAt(raw, at))
                ++at;
            names.appendPlain(QByteArrayView(raw, qsizetype(at)), true);
            continue;
        }
        const QByteArray bytes(raw, qsizetype(length));
        if (!platform::nameRoundTrips(bytes)) continue;
        const QString name = QFile::decodeName(bytes);
        if (!platform::wildcardMatch(u"*.bsp"_s, name) || !isRegularFile(dir, e)) continue;
        const QString map = LooseMapName(name);
        if (!map.isEmpty()) names.append(map);
    }
    ::closedir(dir);
#endif
}

MapNames ReadMapNames(const QList<MapSource> &sources, const DebugLog &log, const std::function<bool()> &stop)
{
    MapNames names;
    for (const MapSource &source : sources) {
        if (stop && stop()) return {};
        if (source.archive)
            ScanPakForMapNames(source.path, names, log);
        else
            AddLooseMapNames(source.path, names);
    }
    // Asked once more because a stop raised during the last source would otherwise go unseen; it
    // also spares the sort.
    if (stop && stop()) return {};
    names.sortIgnoringCase();
    return names;
}

QStringList ReadMapSources(
    const QList<MapSource> &sources, const DebugLog &log, const std::function<bool()> &stop)
{
    return ReadMapNames(sources, log, stop).toStringList();
}
