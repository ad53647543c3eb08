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
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif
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
Kind kindOf(int dirFd, const char *name, unsigned char type)
{
    if (type == DT_DIR) return Kind::Dir;
    if (type == DT_REG) return Kind::File;
    if (type != DT_LNK && type != DT_UNKNOWN) return Kind::Other;
    struct stat st { };
    if (::fstatat(dirFd, name, &st, 0) != 0) return Kind::Other;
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
bool entryMarksMod(int dirFd, const char *raw, unsigned char type)
{
    if (raw[0] == '.') return false;
    const size_t n = std::strlen(raw);
    if (!isAscii(raw)) {
        const QByteArray bytes(raw, qsizetype(n));
        if (!platform::nameRoundTrips(bytes)) return false;
        const QString name = QFile::decodeName(bytes);
        return marksMod(name, false) || (marksMod(name, true) && kindOf(dirFd, raw, type) == Kind::File);
    }
    if (n == 4 && asciiIs(raw, 0, "maps")) return true;
    const bool named = (n >= 8 && asciiIs(raw, 0, "game") && asciiIs(raw, n - 4, ".dll"))
        || (n >= 4 && asciiIs(raw, n - 4, ".pak"));
    return named && kindOf(dirFd, raw, type) == Kind::File;
}

// True when the folder open at dirFd marks a mod; closes dirFd.
bool folderMarksMod(int dirFd)
{
    bool mod = false;
#ifdef Q_OS_LINUX
    // The entries as the kernel hands them over, without a stream to set up and take down.
    struct Entry {
        ino64_t ino;
        off64_t next;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    alignas(8) char buffer[8192];
    for (long got; !mod && (got = ::syscall(SYS_getdents64, dirFd, buffer, sizeof buffer)) > 0;) {
        for (long at = 0; at < got && !mod;) {
            const auto *e = reinterpret_cast<const Entry *>(buffer + at);
            mod = entryMarksMod(dirFd, e->name, e->type);
            at += e->length;
        }
    }
    ::close(dirFd);
#else
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    while (const dirent *e = ::readdir(dir)) {
        if (entryMarksMod(::dirfd(dir), e->d_name, e->d_type)) {
            mod = true;
            break;
        }
    }
    ::closedir(dir);
#endif
    return mod;
}

struct Candidate {
    QString name;
    QByteArray raw;
};

// The folders beside "base" that may be mods, in listing order.
std::vector<Candidate> candidatesIn(DIR *top)
{
    std::vector<Candidate> found;
    const int topFd = ::dirfd(top);
    while (const dirent *e = ::readdir(top)) {
        const char *raw = e->d_name;
        if (raw[0] == '.' || kindOf(topFd, raw, e->d_type) != Kind::Dir) continue;
        const QByteArray bytes(raw, qsizetype(std::strlen(raw)));
        if (!platform::nameRoundTrips(bytes)) continue;
        const QString name = QFile::decodeName(bytes);
        if (IsBaseDir(name) || !IsPlainFolderName(name)) continue;
        found.push_back({ name, bytes });
    }
    return found;
}

QStringList modsAmong(int topFd, const std::vector<Candidate> &candidates, size_t from, size_t to)
{
    QStringList mods;
    for (size_t i = from; i < to; ++i) {
        const int fd = ::openat(topFd, candidates[i].raw.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && folderMarksMod(fd)) mods.append(candidates[i].name);
    }
    return mods;
}

// FindModFolders; with more than a few folders, half of them looked at by a
// second thread (the start-up's scan must be done before the settings are).
QStringList findModFolders(bool twoThreads)
{
    DIR *top = ::opendir(".");
    if (!top) return {};
    const int topFd = ::dirfd(top);
    const std::vector<Candidate> candidates = candidatesIn(top);
    const size_t half = candidates.size() / 2;
    QStringList mods;
    std::future<QStringList> second;
    if (twoThreads && candidates.size() >= 64) {
        try {
            second = std::async(
                std::launch::async, [&] { return modsAmong(topFd, candidates, half, candidates.size()); });
        } catch (const std::system_error &) {
        }
    }
    if (second.valid()) {
        mods = modsAmong(topFd, candidates, 0, half);
        mods.append(second.get());
    } else {
        mods = modsAmong(topFd, candidates, 0, candidates.size());
    }
    ::closedir(top);
    return mods;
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
#ifndef Q_OS_WIN
    return findModFolders(false);
#else
    QStringList mods;
    for (const QString &name : VisibleNames(ListFolder(QString(), u"*"_s, false, true))) {
        if (IsBaseDir(name)) continue;
        if (IsModFolder(name)) mods.append(name);
    }
    return mods;
#endif
}

ModFolderScan::ModFolderScan()
    : folder_(QDir::currentPath())
{
    try {
#ifndef Q_OS_WIN
        found_ = std::async(std::launch::async, [] { return findModFolders(true); });
#else
        found_ = std::async(std::launch::async, &FindModFolders);
#endif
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
