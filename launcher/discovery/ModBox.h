// The mod box's list: the mod folders beside "base", handed to the mod control
// too, and the "Mods List" refresh.
#pragma once

class DebugLog;
class ModControlHost;
class ModFolderScan;
class QStringListModel;

// Adds the mod folders to the mod list (which is not emptied), then DoMODComboBox.
void FindMOD(QStringListModel &mods, ModControlHost *modControl, const DebugLog &log);
// The same with the folders listed already, by a scan started earlier.
void FindMOD(QStringListModel &mods, ModControlHost *modControl, ModFolderScan &scan, const DebugLog &log);
// Hands the mod list's entries, in order, to the mod control.
void DoMODComboBox(const QStringListModel &mods, ModControlHost *modControl);
// "Refresh/Display" then "Mods List": the list rebuilt (the box keeps its typed text).
void RefreshModsList(QStringListModel &mods, ModControlHost *modControl, const DebugLog &log);
