// The map box's list: filling it from the selected game folder and "base", and
// the single-folder refreshes.
#include "launcher/discovery/MapBox.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "shared/DebugLog.h"
#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

void UpdateAllMaps(MapListModel &maps, const QString &gameDir, const Options &options)
{
    WriteLog(u"Listing maps..."_s);
    FillMapList(maps, ReadMapNames(MapSourcesFor(gameDir, options.AddIDMaps != 0)));
}

bool AddMaps(MapListModel &maps, const QString &dirToUse, const Options &options)
{
    if (CommandLineHas(u"/go:now"_s) || CommandLineHas(u"/nomap"_s)) return false;
    const QString dir = TrimSpaces(dirToUse);
    MergeIntoMapList(maps, FolderMaps(dir, !CommandLineHas(u"/nopak"_s) && options.AddIDMaps != 0));
    return IsBaseDir(dir) || maps.rowCount() > 0;
}

void GetMapsFromPak(MapListModel &maps, const QString &dirName)
{
    MergeIntoMapList(maps, PakMaps(dirName));
}

void RefreshBaseMaps(MapListModel &maps, const Options &options)
{
    FillMapList(maps, QStringList());
    AddMaps(maps, u"base"_s, options);
}

void RefreshModMaps(MapListModel &maps, const QString &gameDir, const Options &options)
{
    FillMapList(maps, QStringList());
    if (!AddMaps(maps, gameDir, options)) AddMaps(maps, u"base"_s, options);
}
