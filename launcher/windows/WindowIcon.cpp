// The program's icon on every window it opens.
#include "launcher/windows/WindowIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <thread>

using namespace Qt::StringLiterals;

// The resource sits in a static library: nothing else would pull it into the program.
static void initIconResource()
{
    Q_INIT_RESOURCE(tarvex);
}

namespace {

constexpr int kSizes[] = { 16, 32, 48, 64, 128, 256 };
constexpr int kIconAfterMs = 200;

QString iconFile(int size)
{
    return u":/icons/tarvex-%1.png"_s.arg(size);
}

} // namespace

QIcon ProgramIcon()
{
    initIconResource();
    QIcon icon;
    for (int size : kSizes)
        icon.addFile(iconFile(size), QSize(size, size));
    return icon;
}

void InstallWindowIcon()
{
    QApplication::setWindowIcon(ProgramIcon());
    // The id of the installed tarvex.desktop, without ".desktop".
    QGuiApplication::setDesktopFileName(u"tarvex"_s);
}

void InstallWindowIconSoon()
{
    QGuiApplication::setDesktopFileName(u"tarvex"_s);
    initIconResource();
    // Images may be decoded on any thread; pixmaps are made on the window's. The
    // thread is joined while the application still is, so it has one to tell.
    static std::thread decoder;
    if (decoder.joinable()) return;
    QCoreApplication *app = QCoreApplication::instance();
    decoder = std::thread([app] {
        QList<QImage> images;
        for (int size : kSizes)
            images.append(QImage(iconFile(size), "PNG"));
        QMetaObject::invokeMethod(
            app,
            [images] {
                // A window gets its icon as it is made, which costs the first frame
                // a millisecond for six sizes; a moment later it costs nobody.
                QTimer::singleShot(kIconAfterMs, qApp, [images] {
                    QIcon icon;
                    for (const QImage &image : images)
                        icon.addPixmap(QPixmap::fromImage(image));
                    QApplication::setWindowIcon(icon);
                });
            },
            Qt::QueuedConnection);
    });
    qAddPostRoutine([] {
        if (decoder.joinable()) decoder.join();
    });
}
