// For window tests: a way to answer a window that opens modally, and the
// windows as drawn.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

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

} // namespace testsupport
