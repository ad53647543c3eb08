// The about window, opened by the main window's "About" button.
#pragma once

#include "launcher/uicommon/InfoWindow.h"

class frmAbout : public InfoWindow {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *mainWindow = nullptr, const ProductInfo &info = TarvexProductInfo());
};

// Opens the about window modally; what the "About" button calls.
void ShowAbout(QWidget *mainWindow);
