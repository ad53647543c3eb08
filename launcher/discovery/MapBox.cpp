// The map box's list: filling it from the selected game folder and "base", and
// the single-folder refreshes.
#include "launcher/discovery/MapBox.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ListFill.h"
#include "launcher/discovery/MapList.h"
#include "launcher/discovery/MapListModel.h"
#include "shared/FolderNames.h"
#include "shared/RunContext.h"
#include "shared/TextFunctions.h"

using namespace Qt::StringLiterals;

// Fills the map list either whole or one folder at a time. UpdateAllMaps reads all its sources
// before replacing the list and does not look at the run's switches. The single-folder refreshes
// empty the list and then merge through AddMaps, whose result tells RefreshModMaps whether to fall
// back to "base".
void UpdateAllMaps(MapListModel &maps, const QString &gameDir, const Options &options, const RunContext &run)
{
    run.log().write(u"Listing maps..."_s);
    FillMapList(maps, ReadMapNames(MapSourcesFor(gameDir, options.AddIDMaps != 0), run.log()));
}

bool AddMaps(MapListModel &maps, const QString &dirToUse, const Options &options, const RunContext &run)
{
    if (run.has(u"/go:now"_s) || run.has(u"/nomap"_s)) return false;
    const QString dir = TrimSpaces(dirToUse);
    // "/nopak" overrides the option: loose maps are still listed, archives are not opened.
    MergeIntoMapList(maps, FolderMaps(dir, !run.has(u"/nopak"_s) && options.AddIDMaps != 0, run.log()));
    return IsBaseDir(dir) || maps.rowCount() > 0;
}

void GetMapsFromPak(MapListModel &maps, const QString &dirName, const DebugLog &log)
{
    MergeIntoMapList(maps, PakMaps(dirName, log));
}

void RefreshBaseMaps(MapListModel &maps, const Options &options, const RunContext &run)
{
    FillMapList(maps, QStringList());
    AddMaps(maps, u"base"_s, options, run);
}

void RefreshModMaps(MapListModel &maps, const QString &gameDir, const Options &options, const RunContext &run)
{
    FillMapList(maps, QStringList());
    // The list was just emptied, so false means the folder gave no maps, or a switch stopped the
    // call; the second call then stops as well.
    if (!AddMaps(maps, gameDir, options, run)) AddMaps(maps, u"base"_s, options, run);
}
