// The one place that reads the window's state from its controls and puts it back.
#pragma once

#include "launcher/core/MainState.h"

class frmMain;

MainState ReadState(const frmMain &window);
// Sets only what differs, so a control's change handlers run only for a real change.
void ApplyState(frmMain &window, const MainState &state);
