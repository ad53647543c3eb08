// A temporary home, game folders, scripted dialogs and a debug log for main-window tests.
#pragma once

#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "shared/RunContext.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
    {
        // A store that has seen a saving shutdown: no welcome window at start-up.
        platform::SettingsStore::set(QStringLiteral("Tarvex"), QStringLiteral("Settings"),
            QStringLiteral("FirstRun"), QStringLiteral("0"));
    }

    // A folder shaped like a game installation: "base" and "base/maps".
    QString makeGame(const QString &name)
    {
        const QString dir = games.path() + QLatin1Char('/') + name;
        QDir().mkpath(dir + QStringLiteral("/base/maps"));
        return dir;
    }
    QString makeFolder(const QString &name)
    {
        const QString dir = games.path() + QLatin1Char('/') + name;
        QDir().mkpath(dir);
        return dir;
    }
    // A run with these switches and, as in every test here, the debug log on.
    static RunContext debugging(const QString &commandLine = QString())
    {
        return RunContext(commandLine, DebugLog::On());
    }
    static QStringList logLines() { return platform::readLines1252(DebugLogPath()).value_or(QStringList()); }

    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir games;
    testsupport::FakeDialogs dialogs;
};
