// The one place that reads the window's state from its controls and puts it back.
#pragma once

#include "launcher/core/MainState.h"

#include <array>

class QCheckBox;
class QComboBox;
class QAbstractItemModel;
namespace Ui {
class frmMain;
}

MainState ReadState(const Ui::frmMain &window);
// Sets only what differs, so a control's change handlers run only for a real
// change. True when hosting, joining or multiplayer changed, which the window
// then shows as the multiplayer box does.
bool ApplyState(Ui::frmMain &window, const MainState &state);
// The box shows list (one of MainLists) from now on. Whenever the list changes,
// the box keeps its typed text, cursor and selection, and its listeners hear
// only the final text.
void ShowList(QComboBox *box, QAbstractItemModel *list);
// chkDMFlag(0) to chkDMFlag(14).
std::array<QCheckBox *, kDMFlagCount> FlagBoxes(const Ui::frmMain &window);
