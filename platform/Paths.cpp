// Case-insensitive lookup of Windows-style paths, wildcard listing and the per-user folders.
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <functional>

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

// The entry of dir named name ignoring case; an exact name wins, otherwise the
// first in sorted order, so the answer does not depend on directory order.
QString findIgnoringCase(const QString &dir, const QString &name)
{
    const QString lookIn = dir.isEmpty() ? u"."_s : dir;
    if (name == u"."_s || name == u".."_s || QFileInfo::exists(joinPath(lookIn, name))) return name;
    QStringList entries;
    forEachEntry(lookIn, [&](const QString &entry, bool) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) entries.append(entry);
    });
    if (entries.isEmpty()) return QString();
    return *std::min_element(entries.cbegin(), entries.cend());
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
