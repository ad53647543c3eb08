// Helpers for the add-in's window tests: a game folder, a temporary home and scripted dialogs.
#pragma once

#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace addintest {

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Runs act on the modal dialog of type T that the next call opens, once it is shown.
template <typename T> void WhenModalOpens(std::function<void(T *)> act)
{
    QTimer::singleShot(0, qApp, [act] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog of the expected kind is open";
            if (QWidget *other = QApplication::activeModalWidget()) other->close();
            return;
        }
        act(dialog);
    });
}

// The game folder is the current folder; the per-user folders are temporary.
class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest()
        : cwd(game.path())
    {
    }

    QString gamePath(const QString &relative) const { return game.path() + QLatin1Char('/') + relative; }
    void makeFolder(const QString &relative) const { QDir().mkpath(gamePath(relative)); }

    testsupport::TempEnv env;
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd;
    testsupport::FakeDialogs dialogs;
};

} // namespace addintest
