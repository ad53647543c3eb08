// Points the per-user folders (XDG config/state/data/runtime and HOME) at a temporary
// folder for the life of the object, so tests never touch the real home.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>

namespace testsupport {

class TempEnv {
public:
    TempEnv();
    ~TempEnv();
    TempEnv(const TempEnv &) = delete;
    TempEnv &operator=(const TempEnv &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString configHome() const { return root() + QStringLiteral("/config"); }
    QString stateHome() const { return root() + QStringLiteral("/state"); }
    QString dataHome() const { return root() + QStringLiteral("/data"); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString runtimeDir() const { return root() + QStringLiteral("/runtime"); }

    // Sets (or, with an empty optional, unsets) a variable until the end of the test.
    void set(const char *name, const std::optional<QByteArray> &value);

private:
    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace testsupport
