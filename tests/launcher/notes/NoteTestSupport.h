// A game folder as the current folder with the per-user folders of the test's
// own, golden files.
#pragma once

#include "launcher/notes/MapNote.h"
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

namespace notetest {

// A file that cannot be opened gives "<missing>", so a lost golden file does not compare equal to
// empty output.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Drops the part after the last slash: "a/b/c.txt" makes the folder "a/b".
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    // A failed assertion leaves just this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

inline QString goldenPath(const QString &name)
{
    return QStringLiteral(TARVEX_SOURCE_DIR "/tests/launcher/notes/golden/") + name;
}

inline QByteArray goldenBytes(const QString &name)
{
    return readBytes(goldenPath(name));
}

class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + QStringLiteral("/base"));
    }
    QString gamePath(const QString &relative) const { return game.path() + QLatin1Char('/') + relative; }
    QString notePath(const QString &map) const
    {
        return gamePath(QStringLiteral("base/maps/notes/") + map + QStringLiteral("_note.txt"));
    }

    testsupport::TempEnv env;
    // Must stay declared before cwd, which is initialised from its path. Members are destroyed in
    // reverse order, so the guard goes before the folder is removed.
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd;
};

} // namespace notetest
