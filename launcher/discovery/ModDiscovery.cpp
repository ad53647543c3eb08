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
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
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

} // namespace

// The folders beside "base" listed once, then looked at one by one by whoever
// takes the next: the start-up's thread and the window, which joins in when it
// needs the list.
struct ModFolderScan::Work {
    // Takes dirFd, the game folder open.
    explicit Work(int dirFd)
        : topFd(dirFd)
    {
    }
    ~Work() { ::close(topFd); }
    Work(const Work &) = delete;
    Work &operator=(const Work &) = delete;

    // The start-up's thread: with more than a few folders, a second thread looks
    // at them too (the scan should be done before the settings are).
    void run()
    {
        list();
        std::thread second;
        if (candidates.size() >= 64) {
            try {
                second = std::thread([this] { help(); });
            } catch (const std::system_error &) {
            }
        }
        help();
        if (second.joinable()) second.join();
    }
    // Looks at folders nobody has taken until none are left.
    void help()
    {
        list();
        const size_t n = candidates.size();
        size_t looked = 0;
        for (size_t i; (i = next.fetch_add(1)) < n; ++looked) {
            const int fd = ::openat(topFd, candidates[i].raw.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            isMod[i] = fd >= 0 && folderMarksMod(fd);
        }
        if (looked == 0) return;
        const std::lock_guard<std::mutex> held(lock);
        done += looked;
        if (done == n) changed.notify_all();
    }
    // The mods, in listing order, once every folder has been looked at.
    QStringList mods()
    {
        help();
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return done == candidates.size(); });
        QStringList found;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (isMod[i]) found.append(candidates[i].name);
        }
        return found;
    }
    // No folder is taken after this one.
    void stop() { next = std::numeric_limits<size_t>::max() / 2; }

private:
    // The listing of the game folder, made by whoever comes first; the other waits for it.
    void list()
    {
        std::unique_lock<std::mutex> held(lock);
        if (listing) {
            changed.wait(held, [this] { return listed; });
            return;
        }
        listing = true;
        held.unlock();
        std::vector<Candidate> found;
        const int fd = ::openat(topFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (DIR *top = fd >= 0 ? ::fdopendir(fd) : nullptr) {
            found = candidatesIn(top);
            ::closedir(top);
        } else if (fd >= 0) {
            ::close(fd);
        }
        held.lock();
        candidates = std::move(found);
        isMod.assign(candidates.size(), 0);
        listed = true;
        changed.notify_all();
    }

    const int topFd;
    std::mutex lock;
    std::condition_variable changed;
    bool listing = false;
    bool listed = false;
    // Written once under the lock, before anyone reads them.
    std::vector<Candidate> candidates;
    // One slot for each candidate, written by the side that took it.
    std::vector<char> isMod;
    std::atomic<size_t> next { 0 };
    size_t done = 0;
};
#else
} // namespace

// One listing made by whoever comes first; the other waits for it.
struct ModFolderScan::Work {
    void help()
    {
        std::call_once(once, [this] { found = FindModFolders(); });
    }
    QStringList mods()
    {
        help();
        return found;
    }
    void run() { help(); }
    void stop() { }

private:
    std::once_flag once;
    QStringList found;
};
#endif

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
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    ModFolderScan::Work work(fd);
    return work.mods();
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
#ifndef Q_OS_WIN
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    work_ = std::make_shared<Work>(fd);
#else
    work_ = std::make_shared<Work>();
#endif
    try {
        helper_ = std::thread([work = work_] { work->run(); });
    } catch (const std::system_error &) {
        // No thread to be had: take() looks at every folder itself.
    }
}

ModFolderScan::~ModFolderScan()
{
    // A start-up that ends early lets the thread finish the folder it is at, and no more.
    if (work_) work_->stop();
    if (helper_.joinable()) helper_.join();
}

QStringList ModFolderScan::take()
{
    if (work_ && QDir::currentPath() == folder_) return work_->mods();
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
