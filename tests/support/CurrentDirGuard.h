// Restores the process's current folder (the game folder) when the test ends.
#pragma once

#include <QString>

namespace testsupport {

class CurrentDirGuard {
public:
    CurrentDirGuard();
    // Also makes dir the current folder at once.
    explicit CurrentDirGuard(const QString &dir);
    ~CurrentDirGuard();
    CurrentDirGuard(const CurrentDirGuard &) = delete;
    CurrentDirGuard &operator=(const CurrentDirGuard &) = delete;

    QString saved() const { return m_saved; }

private:
    QString m_saved;
};

} // namespace testsupport
