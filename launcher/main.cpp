// The launcher's entry point.
#include "platform/Process.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(app::kTitle);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    SetLauncherCommandLine(platform::commandLineText(args));
    return 0;
}
