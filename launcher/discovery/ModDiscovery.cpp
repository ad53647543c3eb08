// The mod box: finding the mod folders beside "base", the "Mods List" refresh
// and the check made when the user leaves the box.
#include "launcher/discovery/ModDiscovery.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <system_error>
#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

bool isGameDll(const QString &lower)
{
    return lower.size() >= 8 && lower.startsWith(u"game"_s) && lower.endsWith(u".dll"_s);
}

bool isPak(const QString &lower)
{
    return lower.endsWith(u".pak"_s);
}

bool marksMod(const QString &name, bool isFile)
{
    const QString lower = name.toLower();
    return lower == u"maps"_s || (isFile && (isGameDll(lower) || isPak(lower)));
}

#ifndef Q_OS_WIN
// The listings read straight: a game folder may hold hundreds of folders beside
// "base", each listed while the window is built.
enum class Kind { Other, File, Dir };

// As the folder listings take an entry: a link counts as what it leads to.
Kind kindOf(int dirFd, const dirent *e)
{
    if (e->d_type == DT_DIR) return Kind::Dir;
    if (e->d_type == DT_REG) return Kind::File;
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return Kind::Other;
    struct stat st { };
    if (::fstatat(dirFd, e->d_name, &st, 0) != 0) return Kind::Other;
    return S_ISDIR(st.st_mode) ? Kind::Dir : (S_ISREG(st.st_mode) ? Kind::File : Kind::Other);
}

bool isAscii(const char *raw)
{
    for (; *raw; ++raw) {
        if (static_cast<unsigned char>(*raw) >= 0x80) return false;
    }
    return true;
}

bool asciiIs(const char *raw, size_t at, const char *lower)
{
    for (; *lower; ++at, ++lower) {
        char c = raw[at];
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
        if (c != *lower) return false;
    }
    return true;
}

// marksMod on the name's bytes; names beyond ASCII go the long way.
bool entryMarksMod(int dirFd, const dirent *e)
{
    const char *raw = e->d_name;
    if (raw[0] == '.') return false;
    const size_t n = std::strlen(raw);
    if (!isAscii(raw)) {
        const QByteArray bytes(raw, qsizetype(n));
        if (!platform::nameRoundTrips(bytes)) return false;
        const QString name = QFile::decodeName(bytes);
        return marksMod(name, false) || (marksMod(name, true) && kindOf(dirFd, e) == Kind::File);
    }
    if (n == 4 && asciiIs(raw, 0, "maps")) return true;
    const bool named = (n >= 8 && asciiIs(raw, 0, "game") && asciiIs(raw, n - 4, ".dll"))
        || (n >= 4 && asciiIs(raw, n - 4, ".pak"));
    return named && kindOf(dirFd, e) == Kind::File;
}

// True when the folder at dirFd marks a mod; closes dirFd.
bool folderMarksMod(int dirFd)
{
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    bool mod = false;
    while (const dirent *e = ::readdir(dir)) {
        if (entryMarksMod(::dirfd(dir), e)) {
            mod = true;
            break;
        }
    }
    ::closedir(dir);
    return mod;
}
#endif

} // namespace

bool IsModFolder(const QString &folder)
{
    if (!IsPlainFolderName(folder)) return false;
#ifndef Q_OS_WIN
    const QString path = platform::resolvePath(folder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && folderMarksMod(fd);
#else
    // One listing of the folder answers all three tests.
    for (const FolderEntry &e : ListFolderEntries(folder, u"*"_s)) {
        if (e.name.startsWith(QLatin1Char('.'))) continue;
        if (marksMod(e.name, e.isFile)) return true;
    }
    return false;
#endif
}

QStringList FindModFolders()
{
    QStringList mods;
#ifndef Q_OS_WIN
    DIR *top = ::opendir(".");
    if (!top) return mods;
    const int topFd = ::dirfd(top);
    while (const dirent *e = ::readdir(top)) {
        const char *raw = e->d_name;
        if (raw[0] == '.' || kindOf(topFd, e) != Kind::Dir) continue;
        const QByteArray bytes(raw, qsizetype(std::strlen(raw)));
        if (!platform::nameRoundTrips(bytes)) continue;
        const QString name = QFile::decodeName(bytes);
        if (IsBaseDir(name) || !IsPlainFolderName(name)) continue;
        const int fd = ::openat(topFd, raw, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && folderMarksMod(fd)) mods.append(name);
    }
    ::closedir(top);
#else
    for (const QString &name : VisibleNames(ListFolder(QString(), u"*"_s, false, true))) {
        if (IsBaseDir(name)) continue;
        if (IsModFolder(name)) mods.append(name);
    }
#endif
    return mods;
}

ModFolderScan::ModFolderScan()
    : folder_(QDir::currentPath())
{
    try {
        found_ = std::async(std::launch::async, &FindModFolders);
    } catch (const std::system_error &) {
        // No thread to be had: take() lists them itself.
    }
}

ModFolderScan::~ModFolderScan()
{
    // A start-up that ends early still lets the listing finish before its folder goes.
    if (found_.valid()) found_.wait();
}

QStringList ModFolderScan::take()
{
    const bool moved = QDir::currentPath() != folder_;
    if (found_.valid()) {
        QStringList mods = found_.get();
        if (!moved) return mods;
    }
    return FindModFolders();
}

bool CheckModName(const QString &name)
{
    // A mod is one folder beside "base"; anything that would lead elsewhere is
    // treated as a folder that is not there.
    if (name.isEmpty() || (IsPlainFolderName(name) && FileExists(name))) return true;
    platform::dialogs().message(u"The "_s + name + u" directory could not be found\r\n"_s
            + u"Plese check that you have correctly installed the mod"_s,
        u"Directory Not Found!"_s, platform::Icon::Information);
    return false;
}
