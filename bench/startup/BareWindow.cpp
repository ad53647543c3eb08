// The second yardstick of the start-up figure: Tarvex's own window, built and
// shown as start-up shows it, with none of the start-up's work (no game folder,
// settings, keyring, add-in, lists or icon). Tarvex against it is what the
// start-up's work costs; it against the empty window is what the window costs.
#include "launcher/shell/ui/frmMain.h"
#include "shared/AppInfo.h"
#include "shared/RunContext.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(app::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    // Closing runs the window's shutdown, which saves nothing under this switch.
    frmMain window(RunContext::FromCommandLine(u"/dontsave"_s));
    QObject::connect(
        &window, &frmMain::finished, &app, [](int code) { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
    window.ShowMain();
    return QApplication::exec();
}
