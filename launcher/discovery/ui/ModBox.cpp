// The mod box: the mod folders beside "base", the "Mods List" refresh and the
// check made when the user leaves the box.
#include "launcher/discovery/ui/ModBox.h"

#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"
#include "shared/TextFunctions.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

// Fills the mod box with folder names and mirrors its entries into the mod control. Both FindMOD
// forms merge names into the box and then call DoMODComboBox, which clears the control before
// adding the entries again, so repeated calls leave no duplicates from earlier ones.
// RefreshModsList goes through FindMOD after emptying the box, while LeaveModBox only checks the
// typed name.
void FindMOD(QComboBox *modBox, ModControlHost *modControl)
{
    WriteLog(u"Listing mods in "_s + app::kGame + u" dir..."_s);
    MergeIntoCombo(modBox, FindModFolders());
    DoMODComboBox(modBox, modControl);
}

void FindMOD(QComboBox *modBox, ModControlHost *modControl, ModFolderScan &scan)
{
    WriteLog(u"Listing mods in "_s + app::kGame + u" dir..."_s);
    MergeIntoCombo(modBox, scan.take());
    DoMODComboBox(modBox, modControl);
}

void DoMODComboBox(const QComboBox *modBox, ModControlHost *modControl)
{
    if (!modBox || !modControl) return;
    modControl->Clear();
    for (int i = 0; i < modBox->count(); ++i)
        modControl->AddItem(modBox->itemText(i));
}

void RefreshModsList(QComboBox *modBox, ModControlHost *modControl, QListWidget *list1, QListWidget *list2)
{
    if (!modBox) return;
    // Taken before the box is emptied and refilled, and put back last, so neither step can lose
    // what the user typed.
    const QString text = modBox->currentText();
    FillCombo(modBox, {}, QString());
    for (QListWidget *list : { list1, list2 }) {
        if (list) list->clear();
    }
    FindMOD(modBox, modControl);
    modBox->setEditText(text);
}

bool LeaveModBox(QComboBox *modBox)
{
    if (!modBox) return true;
    const QString name = TrimSpaces(modBox->currentText());
    // The trimmed name stays in the box even when the check below refuses it.
    if (name != modBox->currentText()) modBox->setEditText(name);
    if (!CheckModName(name)) {
        modBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
