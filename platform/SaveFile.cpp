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

bool saveFile(const QString &path, const QByteArray &bytes, FileMode mode, QString *reason)
{
    // An open that fails is explained from the file system (the save-file's own
    // texts are less plain); a write or commit that fails, by the error it met.
    auto notOpened = [&] {
        if (reason) *reason = whyNotWritable(path, bytes.size());
        return false;
    };
    auto notWritten = [&](QSaveFile &f) {
        const QString why = f.errorString();
        f.cancelWriting();
        if (reason) *reason = why.isEmpty() ? whyNotWritable(path, bytes.size()) : why;
        return false;
    };
    if (path.isEmpty()) return notOpened();
    removeStaleSaveFiles(path);
    QSaveFile f(path);
    if (mode == FileMode::Private) {
        // The save-file gives its temporary file the old file's mode, so the old
        // file is made private first; the umask covers a new file.
        const QByteArray native = QFile::encodeName(path);
        struct stat st { };
        if (::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0
            && ::chmod(native.constData(), st.st_mode & 0700) != 0) {
            if (reason) *reason = errnoText(errno);
            return false;
        }
        const mode_t before = ::umask(077);
        const bool opened = f.open(QIODevice::WriteOnly);
        ::umask(before);
        if (!opened) return notOpened();
        // The temporary file is still empty; should anything have widened it, narrow it now.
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
            *reason = f.errorString().isEmpty() ? whyNotWritable(path, bytes.size()) : f.errorString();
        return false;
    }
    return true;
}

} // namespace platform
