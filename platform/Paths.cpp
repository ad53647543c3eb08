// Case-insensitive lookup of Windows-style paths, wildcard listing and the per-user folders.
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>
#ifndef Q_OS_WIN
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#endif

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QStringList components(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isAbsolute(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'));
}

QString joinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty()) return name;
    if (dir.endsWith(QLatin1Char('/'))) return dir + name;
    return dir + QLatin1Char('/') + name;
}

// Calls take(name, isDir) for each entry of dir whose raw name has a text form
// that leads back to it; the others could only be offered as names that do not exist.
void forEachEntry(const QString &dir, const std::function<void(const QString &, bool)> &take)
{
    namespace fs = std::filesystem;
    std::error_code ec;
#ifdef Q_OS_WIN
    fs::directory_iterator it(fs::path(dir.toStdWString()), ec);
#else
    fs::directory_iterator it(fs::path(QFile::encodeName(dir).toStdString()), ec);
#endif
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
#ifdef Q_OS_WIN
        take(QString::fromStdWString(it->path().filename().native()), it->is_directory(kindError));
#else
        const QByteArray raw = QByteArray::fromStdString(it->path().filename().native());
        if (!nameRoundTrips(raw)) continue;
        take(QFile::decodeName(raw), it->is_directory(kindError));
#endif
    }
}

std::atomic<int> g_folderReads = 0;

#ifndef Q_OS_WIN
// The names of one folder, kept to answer lookups ignoring case until the folder
// changes: a maps folder of tens of thousands of files is read once, not once per
// name that is not found exactly. Names are kept as the file system holds them,
// in one block, with the hash of their case-folded text: a few bytes a name.
class FolderNames {
public:
    struct Stamp {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime {};
        timespec ctime {};
        off_t size = 0;
        bool operator==(const Stamp &o) const
        {
            return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec
                && mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec
                && ctime.tv_nsec == o.ctime.tv_nsec && size == o.size;
        }
    };

    static bool stampOf(const QByteArray &path, Stamp *stamp)
    {
        struct stat st { };
        if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        *stamp = { st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, st.st_size };
        return true;
    }

    // Hash of the case-folded text, over its UTF-16 units.
    static uint32_t foldedHash(QStringView folded)
    {
        uint32_t h = 2166136261u;
        for (const QChar c : folded) {
            h ^= c.unicode();
            h *= 16777619u;
        }
        return h;
    }

    // False when the folder cannot be listed.
    bool read(const QByteArray &path)
    {
        DIR *dir = ::opendir(path.constData());
        if (!dir) return false;
        ++g_folderReads;
        while (const dirent *e = ::readdir(dir)) {
            const char *raw = e->d_name;
            if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
            add(raw, std::strlen(raw));
        }
        ::closedir(dir);
        std::sort(
            entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) { return a.hash < b.hash; });
        entries_.shrink_to_fit();
        bytes_.squeeze();
        return true;
    }

    // The entry named name ignoring case, the first in sorted order when several
    // are; empty when none is.
    QString find(const QString &name) const
    {
        const uint32_t h = foldedHash(name.toCaseFolded());
        auto it = std::lower_bound(entries_.cbegin(), entries_.cend(), h,
            [](const Entry &e, uint32_t value) { return e.hash < value; });
        QString best;
        for (; it != entries_.cend() && it->hash == h; ++it) {
            const char *raw = bytes_.constData() + it->offset;
            const QString entry
                = QFile::decodeName(QByteArray::fromRawData(raw, qsizetype(std::strlen(raw))));
            if (entry.compare(name, Qt::CaseInsensitive) == 0 && (best.isEmpty() || entry < best))
                best = entry;
        }
        return best;
    }

    Stamp stamp;
    // False while the folder was changed too recently to tell a later change in
    // the same tick of its clock (two seconds on FAT) from none.
    bool trusted = false;

private:
    // The name at offset ends in a zero byte.
    struct Entry {
        uint32_t hash;
        uint32_t offset;
    };

    void add(const char *raw, size_t length)
    {
        bool ascii = true;
        for (size_t i = 0; i < length && ascii; ++i)
            ascii = static_cast<unsigned char>(raw[i]) < 0x80;
        uint32_t h = 2166136261u;
        if (ascii) {
            // Case folding of ASCII is lower-casing; the same hash as foldedHash.
            for (size_t i = 0; i < length; ++i) {
                const char c = raw[i];
                h ^= uint32_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
                h *= 16777619u;
            }
        } else {
            const QByteArray bytes = QByteArray::fromRawData(raw, qsizetype(length));
            // A name whose text names another file is never offered.
            if (!nameRoundTrips(bytes)) return;
            h = foldedHash(QFile::decodeName(bytes).toCaseFolded());
        }
        entries_.push_back({ h, uint32_t(bytes_.size()) });
        bytes_.append(raw, qsizetype(length));
        bytes_.append('\0');
    }

    QByteArray bytes_;
    std::vector<Entry> entries_;
};

// Folders read for lookups, by absolute path; the oldest goes when there are too many.
class FolderCache {
public:
    static FolderCache &instance()
    {
        static FolderCache cache;
        return cache;
    }

    std::shared_ptr<const FolderNames> names(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(folder)));
        FolderNames::Stamp now;
        if (!FolderNames::stampOf(path, &now)) return nullptr;
        {
            const QMutexLocker lock(&mutex_);
            const auto it = folders_.constFind(path);
            if (it != folders_.cend() && (*it)->trusted && (*it)->stamp == now) return *it;
        }
        timespec readStart {};
        ::clock_gettime(CLOCK_REALTIME, &readStart);
        auto fresh = std::make_shared<FolderNames>();
        if (!fresh->read(path)) return nullptr;
        FolderNames::Stamp after;
        constexpr time_t kClockTick = 2;
        fresh->stamp = now;
        fresh->trusted = FolderNames::stampOf(path, &after) && after == now
            && now.mtime.tv_sec + kClockTick < readStart.tv_sec;
        const QMutexLocker lock(&mutex_);
        order_.removeOne(path);
        if (!fresh->trusted) {
            folders_.remove(path);
            return fresh;
        }
        order_.append(path);
        folders_.insert(path, fresh);
        while (order_.size() > kMaxFolders)
            folders_.remove(order_.takeFirst());
        return fresh;
    }

private:
    static constexpr qsizetype kMaxFolders = 32;
    QMutex mutex_;
    QHash<QByteArray, std::shared_ptr<const FolderNames>> folders_;
    QList<QByteArray> order_;
};
#endif

// The entry of dir named name ignoring case; an exact name wins, otherwise the
// first in sorted order, so the answer does not depend on directory order.
QString findIgnoringCase(const QString &dir, const QString &name)
{
    const QString lookIn = dir.isEmpty() ? u"."_s : dir;
    if (name == u"."_s || name == u".."_s || QFileInfo::exists(joinPath(lookIn, name))) return name;
#ifndef Q_OS_WIN
    const std::shared_ptr<const FolderNames> names = FolderCache::instance().names(lookIn);
    return names ? names->find(name) : QString();
#else
    QStringList entries;
    ++g_folderReads;
    forEachEntry(lookIn, [&](const QString &entry, bool) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) entries.append(entry);
    });
    if (entries.isEmpty()) return QString();
    return *std::min_element(entries.cbegin(), entries.cend());
#endif
}

// lookupBase is where a relative path is looked up; prefix is what the result starts with.
QString resolve(const QString &lookupBase, const QString &prefix, const QString &windowsPath)
{
    if (windowsPath.isEmpty()) return prefix;
    const QStringList parts = components(windowsPath);
    const bool trailing = windowsPath.endsWith(QLatin1Char('/')) || windowsPath.endsWith(QLatin1Char('\\'));
    QString lookup = isAbsolute(windowsPath) ? u"/"_s : lookupBase;
    QString result = isAbsolute(windowsPath) ? u"/"_s : prefix;
    bool exists = true;
    for (const QString &part : parts) {
        QString name = part;
        if (exists) {
            const QString found = findIgnoringCase(lookup, part);
            if (found.isEmpty())
                exists = false;
            else
                name = found;
        }
        lookup = joinPath(lookup, name);
        result = joinPath(result, name);
    }
    if (trailing && !parts.isEmpty()) result += QLatin1Char('/');
    return result;
}

QString envDir(const char *name, const QString &fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(name);
    // Relative values are invalid by the XDG rules and are ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(homeDir() + QLatin1Char('/') + fallbackUnderHome);
}

bool matchFrom(const QString &pattern, qsizetype p, const QString &name, qsizetype n)
{
    // Iterative glob with one backtrack point: linear enough for file names.
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
            && (pattern.at(p) == QLatin1Char('?')
                || QChar::toCaseFolded(pattern.at(p).unicode())
                    == QChar::toCaseFolded(name.at(n).unicode()))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

int folderReadsForLookups()
{
    return g_folderReads;
}

void rememberFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    FolderCache::instance().names(folder);
#else
    (void)folder;
#endif
}

bool nameRoundTrips(const QByteArray &rawName)
{
    return QFile::encodeName(QFile::decodeName(rawName)) == rawName;
}

QString resolvePath(const QString &windowsPath)
{
    return resolve(QString(), QString(), windowsPath);
}

QString resolvePathIn(const QString &baseDir, const QString &windowsPath)
{
    return resolve(baseDir, baseDir, windowsPath);
}

bool wildcardMatch(const QString &pattern, const QString &name)
{
    // Windows treats "*.*" as every name, also those without a dot.
    if (pattern.isEmpty() || pattern == u"*.*"_s) return true;
    return matchFrom(pattern, 0, name, 0);
}

QStringList listMatching(const QString &windowsPattern, EntryKind kind)
{
    QString p = windowsPattern;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = slash < 0 ? QString() : p.left(slash + 1);
    const QString namePattern = slash < 0 ? p : p.mid(slash + 1);
    QString folder = folderPart.isEmpty() ? u"."_s : resolvePath(folderPart);
    if (folder.isEmpty()) folder = u"."_s;

    QStringList result;
    const bool files = int(kind) & int(EntryKind::Files);
    const bool dirs = int(kind) & int(EntryKind::Dirs);
    forEachEntry(folder, [&](const QString &e, bool isDir) {
        if ((isDir ? dirs : files) && wildcardMatch(namePattern, e)) result.append(e);
    });
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return result;
}

QString configHome()
{
    return envDir("XDG_CONFIG_HOME", u".config"_s);
}

QString stateHome()
{
    return envDir("XDG_STATE_HOME", u".local/state"_s);
}

QString dataHome()
{
    return envDir("XDG_DATA_HOME", u".local/share"_s);
}

QString homeDir()
{
    return QDir::homePath();
}

QString defaultGameDir()
{
#ifdef Q_OS_WIN
    return u"C:\\SiN"_s;
#else
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty()) prefix = homeDir() + u"/.wine"_s;
    return QDir::cleanPath(prefix + u"/drive_c/SiN"_s);
#endif
}

} // namespace platform
