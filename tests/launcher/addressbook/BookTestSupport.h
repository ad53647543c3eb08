// A game folder as the current folder, the debug log caught, the launcher's
// command line set (on the test's run).
#pragma once

#include "shared/DebugLog.h"
#include "shared/RunContext.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as text.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace booktest {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

inline QByteArray goldenBytes(const QString &name)
{
    return readBytes(QStringLiteral(TARVEX_SOURCE_DIR "/tests/launcher/addressbook/golden/") + name);
}

// The game folder is current and the debug log is on, in a folder of the test's own.
class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + QStringLiteral("/base"));
    }

    QString gamePath(const QString &relative) const { return game.path() + QLatin1Char('/') + relative; }
    QByteArray logBytes() const
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd;
    // No switches, the debug log on.
    RunContext run { QString(), DebugLog::On() };
};

} // namespace booktest
