// Temporary per-user folders for a test.
#include "tests/support/TempEnv.h"

#include <QDir>

namespace testsupport {

TempEnv::TempEnv()
{
    for (const QString &d : { configHome(), stateHome(), dataHome(), home(), runtimeDir() })
        QDir().mkpath(d);
    // A runtime folder is its user's alone; the window socket of a launcher started
    // by the test goes there.
    QFile::setPermissions(
        runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    set("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir()));
    set("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    set("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    set("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    set("HOME", QFile::encodeName(home()));
    set("WINEPREFIX", std::nullopt);
    // A desktop session has a Trash, which would take the test's deletes.
    set("XDG_CURRENT_DESKTOP", std::nullopt);
}

TempEnv::~TempEnv()
{
    // Restore in reverse so a variable set twice gets its first value back.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void TempEnv::set(const char *name, const std::optional<QByteArray> &value)
{
    std::optional<QByteArray> old;
    if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
    m_saved.append({ QByteArray(name), old });
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace testsupport
