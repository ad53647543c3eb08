// The welcome window of a first run, and the first-run order: welcome window, then
// the options dialog, then the main window.
#pragma once

#include "launcher/core/ShellActions.h"
#include "launcher/uicommon/InfoWindow.h"

struct Options;

class frmFirstRun : public InfoWindow {
    Q_OBJECT
public:
    explicit frmFirstRun(QWidget *mainWindow = nullptr, const ProductInfo &info = TarvexProductInfo());
};

// The welcome text, lines separated by CR LF, with no line break at the end.
QString WelcomeText();

// While FirstRun is 1 (until a shutdown that saves) and the window is shown: the
// welcome window, then the options dialog, both modal, with the normal pointer.
// The caller shows the main window afterwards. True when they were shown.
bool RunFirstStart(
    Options &options, const ShellParts<StateAccess, ProgramLife, HostLists> &shell, QWidget *mainWindow);
