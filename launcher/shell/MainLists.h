// The lists the main window's boxes show, held by the rules: the boxes display
// these models and keep only their typed text (which MainState carries).
#pragma once

#include "launcher/discovery/MapListModel.h"

#include <QStringListModel>

struct MainLists {
    // cboMapName: sorted ignoring case, duplicates kept, held compactly.
    MapListModel maps;
    // cboMODName: the mod folders beside "base", sorted ignoring case.
    QStringListModel mods;
    // cboHostName: the host history and the address book's aliases.
    QStringListModel hosts;
    // cboAddidCommand: the parameters history, newest first.
    QStringListModel parameters;
};
