// A FIFO where a file is expected; a blocked open of it is released, not waited for.
#include "tests/support/StuckFifo.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

StuckFifo::StuckFifo(const QString &path)
    : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    m_valid = ::mkfifo(native.constData(), 0600) == 0;
    if (!m_valid) return;
    m_thread = std::thread([this, native] {
        while (!m_stop.load()) {
            // Succeeds only while someone holds the read end: that reader is then released.
            const int w = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (w >= 0) {
                ::close(w);
                ++m_releases;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

StuckFifo::~StuckFifo()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (stillAFifo()) ::unlink(QFile::encodeName(m_path).constData());
}

bool StuckFifo::stillAFifo() const
{
    struct stat st { };
    return ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace testsupport
