// The map box: filling it from the selected game folder and "base", the
// single-folder refreshes, and the file listings other windows build menus from.
#include "launcher/discovery/MapDiscovery.h"

#include "launcher/discovery/BusyBox.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "launcher/settings/OptionSettings.h"
#include "shared/DebugLog.h"

#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QWidget>

using namespace Qt::StringLiterals;

void UpdateAllMaps(QWidget *main)
{
    WriteLog(u"Listing maps..."_s);
    QComboBox *box = MapBox(main);
    if (!box)
        return;
    const BusyBox busy(box);
    // The text is read before the refill and handed to FillCombo, because replacing the list would
    // otherwise lose what the user typed or chose.
    const QString text = box->currentText();
    FillCombo(box, AllMaps(GameDirOf(main), AddIDMaps != 0), text);
}

// Merges into whatever the box already holds, so callers that want one folder alone must empty it
// first, as the two refreshes below do.
bool AddMaps(QWidget *main, const QString &dirToUse)
{
    if (CommandLineHas(u"/go:now"_s) || CommandLineHas(u"/nomap"_s))
        return false;
    QComboBox *box = MapBox(main);
    if (!box)
        return false;
    const BusyBox busy(box);
    const QString dir = TrimSpaces(dirToUse);
    // Archives are read only when the option is on and "/nopak" is absent; loose maps are added
    // either way.
    MergeIntoCombo(box, FolderMaps(dir, !CommandLineHas(u"/nopak"_s) && AddIDMaps != 0));
    // For "base" the result is true even with no maps, as there is no further folder to fall back
    // to. For a mod it reflects the whole box, including entries that were there before.
    return IsBaseDir(dir) || box->count() > 0;
}

void GetMapsFromPak(QWidget *main, const QString &dirName)
{
    MergeIntoCombo(MapBox(main), PakMaps(dirName));
}

void RefreshBaseMaps(QWidget *main)
{
    // Empties both the list and the text, so unlike UpdateAllMaps the chosen map is not kept.
    FillCombo(MapBox(main), {}, QString());
    AddMaps(main, u"base"_s);
}

void RefreshModMaps(QWidget *main)
{
    FillCombo(MapBox(main), {}, QString());
    // Because the box was just emptied, false here means the mod gave no maps, and "base" is
    // listed instead. With "/nomap" or "/go:now" both calls stop early and the box stays empty.
    if (!AddMaps(main, GameDirOf(main)))
        AddMaps(main, u"base"_s);
}

void FindFiles(QWidget *main, const QString &searchString, QStringList &addWhere, bool clearFirst)
{
    if (clearFirst)
        addWhere.clear();
    // The selected folder's names come first, then those of "base"; a name found in both appears
    // twice.
    addWhere.append(FindFilesFor(GameDirOf(main), searchString));
}

void FindFilesIn(const QString &searchDir, const QString &filePattern, QStringList &addWhere,
                 bool clearFirst)
{
    if (clearFirst)
        addWhere.clear();
    addWhere.append(FindFilesInFolder(searchDir, filePattern));
}

void SetupMapCompleter(QWidget *main)
{
    QComboBox *box = MapBox(main);
    // A completer works on the combo box's line edit, which only an editable box has.
    if (!box || !box->isEditable())
        return;
    // A plain list model takes tens of thousands of names in one reset, where
    // the default model makes an item object for each.
    if (!qobject_cast<QStringListModel *>(box->model())) {
        // The items are copied out first, since setModel replaces the model that holds them.
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        const QString text = box->currentText();
        box->setModel(new QStringListModel(items, box));
        // Changing the model can select a row, and setting the index to -1 clears the text, so the
        // saved text must be restored after both.
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    // The completer shares the box's model, so names added to that model later are offered without
    // setting it up again.
    auto *completer = new QCompleter(box->model(), box);
    completer->setObjectName(u"cboMapNameCompleter"_s);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matches anywhere in a name: typing "arena" also offers "BigArena".
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
}
