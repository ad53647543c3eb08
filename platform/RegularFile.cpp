// Reading what should be a plain file without ever blocking on a FIFO, a device or a folder.
#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_UNIX
#error "RegularFile.cpp opens files with POSIX calls; no Windows build is made (see the README)"
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular()
{
    return u"not a regular file"_s;
}

} // namespace

bool isRegularFile(const QString &path)
{
    if (path.isEmpty()) return false;
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool openRegularFile(QFile &file, const QString &path, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.isEmpty()) return fail(errnoText(ENOENT));
    const QByteArray native = QFile::encodeName(path);
    // stat() first, so that opening never starts on a device (a tape rewinds on open).
    struct stat st { };
    if (::stat(native.constData(), &st) != 0) return fail(errnoText(errno));
    if (!S_ISREG(st.st_mode)) return fail(notRegular());
    // O_NONBLOCK: should a FIFO take the file's place in between, the open does not wait.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errnoText(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        return fail(S_ISREG(st.st_mode) ? errnoText(error) : notRegular());
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(errnoText(error));
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

QString tooLargeReason()
{
    return u"the file is larger than 16 MiB, far more than it ever holds"_s;
}

std::optional<QByteArray> readRegularFile(const QString &path, QString *reason, qint64 maxBytes)
{
    QFile f;
    if (!openRegularFile(f, path, reason)) return std::nullopt;
    // The size of the open file, so a sparse file of gigabytes costs nothing.
    const qint64 size = f.size();
    if (size > maxBytes) {
        if (reason) *reason = tooLargeReason();
        return std::nullopt;
    }
    // Read in pieces, as much as there is: a file that grew since is still held to the bound.
    QByteArray bytes;
    bytes.reserve(size);
    char piece[64 * 1024];
    qint64 n = 0;
    while ((n = f.read(piece, sizeof piece)) > 0) {
        if (bytes.size() + n > maxBytes) {
            if (reason) *reason = tooLargeReason();
            return std::nullopt;
        }
        bytes.append(piece, n);
    }
    if (n < 0 || f.error() != QFileDevice::NoError) {
        if (reason) *reason = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
