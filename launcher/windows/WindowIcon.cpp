// The program's icon on every window it opens.
#include "launcher/windows/WindowIcon.h"

#include <QApplication>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

// The resource sits in a static library: nothing else would pull it into the program.
static void initIconResource()
{
    Q_INIT_RESOURCE(tarvex);
}

QIcon ProgramIcon()
{
    initIconResource();
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(u":/icons/tarvex-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

void InstallWindowIcon()
{
    QApplication::setWindowIcon(ProgramIcon());
    // The id of the installed tarvex.desktop, without ".desktop".
    QGuiApplication::setDesktopFileName(u"tarvex"_s);
}
