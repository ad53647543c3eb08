// A FIFO where a file is expected, for tests of readers that must not open it.
// A reader or writer that does open it would wait forever; a helper thread
// opens the other end every few milliseconds, so such a fault ends the wait
// (and fails the test on what it then read) instead of hanging the test run.
#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace testsupport {

class StuckFifo {
public:
    explicit StuckFifo(const QString &path);
    ~StuckFifo();
    StuckFifo(const StuckFifo &) = delete;
    StuckFifo &operator=(const StuckFifo &) = delete;

    bool isValid() const { return m_valid; }
    // True while path is still a FIFO (nothing replaced it).
    bool stillAFifo() const;
    // How often a blocked reader or writer had to be released: 0 when nobody opened it.
    int releases() const { return m_releases.load(); }

private:
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_releases { 0 };
    std::thread m_thread;
};

} // namespace testsupport
