// Whole-file writes through a save-file, and the clean-up of what a killed save or run left behind.
#include "platform/SaveFile.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#ifndef Q_OS_UNIX
#error "SaveFile.cpp locks and syncs files with POSIX calls; no Windows build is made (see the README)"
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kStaleAfterSeconds = 60;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "<name>." + six letters of both cases.
bool isSaveFileName(const QByteArray &candidate, const QByteArray &name)
{
    if (candidate.size() != name.size() + 7 || !candidate.startsWith(name) || candidate[name.size()] != '.')
        return false;
    bool upper = false;
    bool lower = false;
    for (qsizetype i = name.size() + 1; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (!isAsciiLetter(c)) return false;
        (c >= 'a' ? lower : upper) = true;
    }
    return upper && lower;
}

void removeStaleIn(const QByteArray &dir, const QByteArray &name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir.toStdString()), ec);
    const time_t now = std::time(nullptr);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const QByteArray entry = QByteArray::fromStdString(it->path().filename().native());
        if (!isSaveFileName(entry, name)) continue;
        const QByteArray full = dir + '/' + entry;
        struct stat st { };
        if (::lstat(full.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
            || st.st_uid != ::geteuid() || now - st.st_mtime <= kStaleAfterSeconds)
            continue;
        ::unlink(full.constData());
    }
}

// The path with every link resolved; empty when it leads nowhere (errno says why).
QByteArray canonical(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return QByteArray();
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

// Whether canonical path lies in folder (canonical too).
bool inside(const QByteArray &path, const QByteArray &folder)
{
    if (folder.isEmpty()) return false;
    return folder == "/"
        || (path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == '/');
}

QString kindOf(const struct stat &st)
{
    if (S_ISDIR(st.st_mode)) return u"a folder"_s;
    if (S_ISFIFO(st.st_mode)) return u"a FIFO"_s;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return u"a device"_s;
    if (S_ISSOCK(st.st_mode)) return u"a socket"_s;
    return u"no regular file"_s;
}

// A file in the game folder (the current folder), by its name or by the folder that holds it.
bool inGameFolder(const QString &path, const QByteArray &game)
{
    const QFileInfo info(path);
    if (inside(QFile::encodeName(QDir::cleanPath(info.absoluteFilePath())), game)) return true;
    return inside(canonical(QFile::encodeName(info.absolutePath())), game);
}

// The nearest folder above path that exists, for the reason a folder cannot be made.
QString nearestExisting(const QString &path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    while (!p.isEmpty() && p != u"/"_s && !QFileInfo::exists(p))
        p = QFileInfo(p).absolutePath();
    return p;
}

} // namespace

void removeStaleSaveFiles(const QString &path)
{
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    removeStaleIn(QFile::encodeName(info.absolutePath()), QFile::encodeName(info.fileName()));
    // The save-file writes beside the file a link points to.
    if (info.isSymLink()) {
        const QFileInfo target(info.symLinkTarget());
        removeStaleIn(QFile::encodeName(target.absolutePath()), QFile::encodeName(target.fileName()));
    }
}

void removeStaleLockFile(const QString &lockPath)
{
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // QLockFile holds flock() on its file for as long as it lives; a killed run's lock has none.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    // The file names the process that made it: "pid\nprogram\nhost\n...". A live
    // process of this host that took the lock without flock() (a file system
    // without it) keeps its lock.
    char buffer[256] = {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    const QList<QByteArray> lines = QByteArray(buffer, n > 0 ? n : 0).split('\n');
    bool alive = false;
    if (lines.size() >= 3 && QString::fromLocal8Bit(lines[2]) == QSysInfo::machineHostName()) {
        bool isNumber = false;
        const qint64 pid = lines[0].toLongLong(&isNumber);
        alive = isNumber && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
    }
    struct stat now { };
    // Removed only when the name still leads to the file we hold.
    if (!alive && ::fstat(fd, &st) == 0 && ::lstat(native.constData(), &now) == 0 && now.st_dev == st.st_dev
        && now.st_ino == st.st_ino)
        ::unlink(native.constData());
    ::close(fd);
}

QString whyNotWritable(const QString &path, qint64 sizeHint)
{
    const QByteArray native = QFile::encodeName(path);
    const QString folder = QFileInfo(path).absolutePath();
    struct stat st { };
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return errnoText(EISDIR);
        if (!S_ISREG(st.st_mode)) return u"not a regular file"_s;
        if (::access(native.constData(), R_OK | W_OK) != 0) return errnoText(errno);
    } else if (errno != ENOENT) {
        return errnoText(errno);
    }
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::stat(nativeFolder.constData(), &st) != 0) {
        const QString above = nearestExisting(folder);
        if (!QFileInfo(above).isDir()) return errnoText(ENOTDIR);
        if (::access(QFile::encodeName(above).constData(), W_OK) != 0) return errnoText(errno);
        return errnoText(ENOENT);
    }
    if (!S_ISDIR(st.st_mode)) return errnoText(ENOTDIR);
    if (::access(nativeFolder.constData(), W_OK | X_OK) != 0) return errnoText(errno);
    // Room for the new file: what a full disk or a quota answers.
    QTemporaryFile probe(folder + u"/.tarvex-probe-XXXXXX"_s);
    if (!probe.open()) return probe.errorString();
    const QByteArray block(64 * 1024, '\0');
    for (qint64 left = qMax<qint64>(sizeHint, 1); left > 0; left -= block.size()) {
        if (probe.write(block.constData(), qMin<qint64>(left, block.size())) < 0 || !probe.flush())
            return probe.errorString();
    }
    if (::fsync(probe.handle()) != 0) return errnoText(errno);
    return u"the file could not be written"_s;
}

QString writeTarget(const QString &path, QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason) *reason = why;
        return QString();
    };
    if (path.isEmpty()) return refuse(errnoText(ENOENT));
    const QByteArray native = QFile::encodeName(path);
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0) return errno == ENOENT ? path : refuse(errnoText(errno));
    if (S_ISREG(st.st_mode)) return path;
    if (!S_ISLNK(st.st_mode))
        return refuse(S_ISDIR(st.st_mode) ? errnoText(EISDIR) : u"not a regular file"_s);
    // The link as it is written, for the message.
    char written[4096];
    const ssize_t n = ::readlink(native.constData(), written, sizeof written);
    const QString shown
        = u"it is a link to "_s + (n > 0 ? QFile::decodeName(QByteArray(written, n)) : u"?"_s);
    const QByteArray target = canonical(native);
    if (target.isEmpty())
        return refuse(shown + (errno == ENOENT ? u", which does not exist"_s : u": "_s + errnoText(errno)));
    if (::stat(target.constData(), &st) != 0) return refuse(shown + u": "_s + errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(shown + u", which is "_s + kindOf(st) + u", not a regular file"_s);
    const QByteArray game = canonical(QFile::encodeName(QDir::currentPath()));
    if (inGameFolder(path, game) && !inside(target, game))
        return refuse(shown + u", outside the game folder"_s);
    return QFile::decodeName(target);
}

namespace {

// A private save gives the new file 0600, but the save-file first copies the
// old file's mode to its temporary file, so the old file is narrowed before:
// through a descriptor of the file itself (never a link's other end), and only
// when no other name shares it (a hard link elsewhere would keep the new mode).
bool narrowOldFile(const QString &target, QString *reason)
{
    const QByteArray native = QFile::encodeName(target);
    int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fd = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true; // nothing there yet, or nothing we may open: the temporary file is narrowed itself
    struct stat st { };
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && (st.st_mode & 077) != 0
        && ::fchmod(fd, st.st_mode & 0700) != 0) {
        if (reason) *reason = errnoText(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

} // namespace

bool saveFile(const QString &path, const QByteArray &bytes, FileMode mode, QString *reason)
{
    QString refused;
    const QString target = writeTarget(path, &refused);
    if (target.isEmpty()) {
        if (reason) *reason = refused;
        return false;
    }
    // An open that fails is explained from the file system (the save-file's own
    // texts are less plain); a write or commit that fails, by the error it met.
    auto notOpened = [&] {
        if (reason) *reason = whyNotWritable(target, bytes.size());
        return false;
    };
    auto notWritten = [&](QSaveFile &f) {
        const QString why = f.errorString();
        f.cancelWriting();
        if (reason) *reason = why.isEmpty() ? whyNotWritable(target, bytes.size()) : why;
        return false;
    };
    removeStaleSaveFiles(target);
    // The file the link leads to, so that the save-file does not follow the link again.
    QSaveFile f(target);
    if (mode == FileMode::Private) {
        if (!narrowOldFile(target, reason)) return false;
        const mode_t before = ::umask(077);
        const bool opened = f.open(QIODevice::WriteOnly);
        ::umask(before);
        if (!opened) return notOpened();
        // The temporary file is still empty; should anything have widened it, narrow it now.
        struct stat st { };
        if (::fstat(f.handle(), &st) != 0 || ((st.st_mode & 077) != 0 && ::fchmod(f.handle(), 0600) != 0))
            return notWritten(f);
    } else if (!f.open(QIODevice::WriteOnly)) {
        return notOpened();
    }
    // A small file stays in the device's buffer until the commit, and Qt 6.4's
    // commit ignores a write that fails there (a full disk): it would put an
    // empty or cut file in the old one's place. Flushed here, the failure is seen.
    if (f.write(bytes) != bytes.size() || !f.flush()) return notWritten(f);
    if (!f.commit()) {
        if (reason)
            *reason = f.errorString().isEmpty() ? whyNotWritable(target, bytes.size()) : f.errorString();
        return false;
    }
    return true;
}

} // namespace platform
