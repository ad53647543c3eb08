// The document viewer behind the "About" button's right click and F1.
#pragma once

#include "shared/DebugLog.h"

#include <QString>

class QWidget;
class StateAccess;

// The documents of gameDir and its "docs": none is a message, one opens at
// once, several are offered in frmSelectTextFile (modal, over parent).
void ShowTextFile(const QString &gameDir, const DebugLog &log, QWidget *parent);
// The same for the main window's current game directory.
void ShowTextFile(const StateAccess &shell, const DebugLog &log, QWidget *parent);
