// The about window.
#include "launcher/windows/frmAbout.h"

#include "shared/AppInfo.h"

#include <QStyle>

using namespace Qt::StringLiterals;

// Fills the shared info window with the product's credits, centred, and runs it modally, so
// ShowAbout returns only once the window has been closed.
frmAbout::frmAbout(QWidget *mainWindow, const ProductInfo &info)
    : InfoWindow(info, info.credits, Qt::AlignHCenter, mainWindow)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About "_s + app::kTitle);
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void ShowAbout(QWidget *mainWindow)
{
    frmAbout about(mainWindow);
    about.exec();
}
