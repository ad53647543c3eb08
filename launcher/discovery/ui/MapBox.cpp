// The map box: filling it from the selected game folder and "base", and the
// single-folder refreshes.
#include "launcher/discovery/ui/MapBox.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/discovery/ui/ComboFill.h"
#include "launcher/discovery/ui/MapListLoader.h"
#include "launcher/windows/PopupCompleter.h"
#include "shared/DebugLog.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

using namespace Qt::StringLiterals;

void UpdateAllMaps(QComboBox *mapBox, const QString &gameDir, const Options &options)
{
    WriteLog(u"Listing maps..."_s);
    if (!mapBox) return;
    const BusyBox busy(mapBox);
    const QString text = mapBox->currentText();
    FillMapBox(mapBox, ReadMapNames(MapSourcesFor(gameDir, options.AddIDMaps != 0)), text);
}

void StartAllMaps(MapListLoader &loader, const QString &gameDir, const Options &options)
{
    WriteLog(u"Listing maps..."_s);
    loader.start(gameDir, options.AddIDMaps != 0);
}

bool AddMaps(QComboBox *mapBox, const QString &dirToUse, const Options &options)
{
    if (CommandLineHas(u"/go:now"_s) || CommandLineHas(u"/nomap"_s)) return false;
    if (!mapBox) return false;
    const BusyBox busy(mapBox);
    const QString dir = TrimSpaces(dirToUse);
    MergeIntoCombo(mapBox, FolderMaps(dir, !CommandLineHas(u"/nopak"_s) && options.AddIDMaps != 0));
    return IsBaseDir(dir) || mapBox->count() > 0;
}

void GetMapsFromPak(QComboBox *mapBox, const QString &dirName)
{
    MergeIntoCombo(mapBox, PakMaps(dirName));
}

void RefreshBaseMaps(QComboBox *mapBox, const Options &options)
{
    FillCombo(mapBox, {}, QString());
    AddMaps(mapBox, u"base"_s, options);
}

void RefreshModMaps(QComboBox *mapBox, const QString &gameDir, const Options &options)
{
    FillCombo(mapBox, {}, QString());
    if (!AddMaps(mapBox, gameDir, options)) AddMaps(mapBox, u"base"_s, options);
}

void SetupMapCompleter(QComboBox *mapBox)
{
    if (!mapBox || !mapBox->isEditable()) return;
    // The map list's own model holds hundreds of thousands of names in a few
    // megabytes and takes them in one reset, where the default model makes an
    // item object for each.
    if (!qobject_cast<MapListModel *>(mapBox->model())) {
        const QStringList items = ComboItems(mapBox);
        const QString text = mapBox->currentText();
        auto *model = new MapListModel(mapBox);
        model->setNames(MapNames::fromStringList(items));
        mapBox->setModel(model);
        mapBox->setCurrentIndex(-1);
        mapBox->setEditText(text);
    }
    // Rows of one height are laid out without measuring each: the list of a large
    // installation opens in a moment instead of most of a second.
    if (auto *view = qobject_cast<QListView *>(mapBox->view())) view->setUniformItemSizes(true);
    auto *completer = new PopupCompleter(mapBox);
    completer->setObjectName(u"cboMapNameCompleter"_s);
}
