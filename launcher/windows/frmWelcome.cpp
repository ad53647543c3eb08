// The welcome window and the first-run order.
#include "launcher/windows/frmWelcome.h"

#include "launcher/core/Options.h"
#include "launcher/core/ShellActions.h"
#include "launcher/settings/ui/frmOptions.h"
#include "shared/AppInfo.h"
#include "shared/BusyPointer.h"
#include "shared/DebugLog.h"

using namespace Qt::StringLiterals;

// Supplies the welcome text and window and runs the first start. RunFirstStart shows the welcome
// window, then the options dialog unless the program has ended meanwhile, and tells its caller
// whether it ran. It reads FirstRun but does not clear it.
QString WelcomeText()
{
    const QString &t = app::kTitle;
    return u"Thanks for choosing to use "_s + t
        + u"\r\n"
          u"\r\n"
          u"If there are any features that you would like added to a\r\n"
          u"future version then please let me know.\r\n"
          u"\r\n"
          u"NOTE: Before you can use "_s
        + t + u" you must first set up\r\nyour options."_s;
}

frmFirstRun::frmFirstRun(QWidget *mainWindow, const ProductInfo &info)
    : InfoWindow(info, WelcomeText(), Qt::AlignLeft, mainWindow)
{
    setObjectName(u"frmFirstRun"_s);
    setWindowTitle(u"Welcome To "_s + app::kTitle);
    setWindowIcon(mainIcon(mainWindow));
}

bool RunFirstStart(
    Options &options, const ShellParts<StateAccess, ProgramLife, HostLists> &shell, QWidget *mainWindow)
{
    if (shell.interfaceHidden() || options.FirstRun != 1) return false;
    shell.run().log().write(u"first run of "_s + app::kTitle + u", showing welcome window"_s);
    // The normal pointer over both windows, though the start is busy.
    const BusyPointer normal(Qt::ArrowCursor);
    {
        frmFirstRun welcome(mainWindow);
        welcome.exec();
    }
    // A quit request while the welcome was up ends the start there.
    if (!shell.programEnded()) ShowOptions(options, shell, mainWindow);
    return true;
}
