// The mod box: the mod folders beside "base", the "Mods List" refresh and the
// check made when the user leaves the box.
#pragma once

class ModControlHost;
class ModFolderScan;
class QComboBox;
class QListWidget;

// Adds the mod folders to the mod box (which is not emptied), then DoMODComboBox.
void FindMOD(QComboBox *modBox, ModControlHost *modControl);
// The same with the folders listed already, by a scan started earlier.
void FindMOD(QComboBox *modBox, ModControlHost *modControl, ModFolderScan &scan);
// Hands the mod box's entries, in list order, to the mod control.
void DoMODComboBox(const QComboBox *modBox, ModControlHost *modControl);
// "Refresh/Display" then "Mods List": the list rebuilt, the typed text kept, the
// window's scratch lists emptied.
void RefreshModsList(QComboBox *modBox, ModControlHost *modControl, QListWidget *list1 = nullptr,
    QListWidget *list2 = nullptr);
// Leaving the mod box: trimmed, then the "Directory Not Found!" message (false,
// the focus back in the box) for a name that is no folder.
bool LeaveModBox(QComboBox *modBox);
