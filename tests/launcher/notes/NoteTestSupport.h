// A game folder as the current folder with the per-user folders of the test's
// own, golden files, a way to answer a window that opens modally, screenshots.
#pragma once

#include "launcher/notes/MapNote.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show texts as text.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace notetest {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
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
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd;
};

// Runs action on the modal window of type T once it is up; a window that never
// comes is a failure after a few seconds, not a hang. Deleting the timer
// returned stops the watch.
template <class T> QPointer<QTimer> onModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action]() {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " window opened";
            if (QWidget *m = QApplication::activeModalWidget()) m->close();
        }
    });
    timer->start();
    return timer;
}

// With TARVEX_SHOT_DIR set, the window as drawn goes to a PNG there.
inline void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARVEX_SHOT_DIR");
    const QImage image = w->grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace notetest
