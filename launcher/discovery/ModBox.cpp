// The mod box's list: the mod folders beside "base", handed to the mod control
// too, and the "Mods List" refresh.
#include "launcher/discovery/ModBox.h"

#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

#include <QStringListModel>

using namespace Qt::StringLiterals;

// Merges the folders into what the model already holds, then refills the mod control from the
// whole model, so box and control show the same list.
void FindMOD(QStringListModel &mods, ModControlHost *modControl, const DebugLog &log)
{
    log.write(u"Listing mods in "_s + app::kGame + u" dir..."_s);
    MergeIntoList(mods, FindModFolders());
    DoMODComboBox(mods, modControl);
}

void FindMOD(QStringListModel &mods, ModControlHost *modControl, ModFolderScan &scan, const DebugLog &log)
{
    log.write(u"Listing mods in "_s + app::kGame + u" dir..."_s);
    // take() returns once every folder has been looked at, and lists afresh if the current folder
    // has changed since the scan began.
    MergeIntoList(mods, scan.take());
    DoMODComboBox(mods, modControl);
}

void DoMODComboBox(const QStringListModel &mods, ModControlHost *modControl)
{
    if (!modControl) return;
    modControl->Clear();
    for (const QString &mod : mods.stringList())
        modControl->AddItem(mod);
}

void RefreshModsList(QStringListModel &mods, ModControlHost *modControl, const DebugLog &log)
{
    // The merge in FindMOD keeps existing entries, so without this step folders deleted since the
    // last listing would stay.
    FillList(mods, QStringList());
    FindMOD(mods, modControl, log);
}
