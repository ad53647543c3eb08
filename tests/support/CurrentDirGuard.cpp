// Saves and restores the current folder.
#include "tests/support/CurrentDirGuard.h"

#include <QDir>

namespace testsupport {

CurrentDirGuard::CurrentDirGuard()
    : m_saved(QDir::currentPath())
{
}

CurrentDirGuard::CurrentDirGuard(const QString &dir)
    : CurrentDirGuard()
{
    QDir::setCurrent(dir);
}

CurrentDirGuard::~CurrentDirGuard()
{
    QDir::setCurrent(m_saved);
}

} // namespace testsupport
