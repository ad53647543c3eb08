// Filling a box's list in one step, sorted ignoring case.
#include "launcher/discovery/ListFill.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MapListModel.h"

#include <QStringListModel>

// Replaces or extends a box's list by building the full sorted list first and handing it to the
// model in one call. The merging forms sort old and new names together, so added names do not
// simply trail at the end.
void FillList(QStringListModel &list, const QStringList &items)
{
    QStringList sorted = items;
    SortIgnoringCase(sorted);
    list.setStringList(sorted);
}

void MergeIntoList(QStringListModel &list, const QStringList &items)
{
    FillList(list, list.stringList() + items);
}

void FillMapList(MapListModel &maps, const QStringList &items)
{
    MapNames names = MapNames::fromStringList(items);
    names.sortIgnoringCase();
    maps.setNames(std::move(names));
}

void FillMapList(MapListModel &maps, MapNames sorted)
{
    // Nothing is sorted here or in setNames, so the caller must pass names already in order.
    maps.setNames(std::move(sorted));
}

void MergeIntoMapList(MapListModel &maps, const QStringList &items)
{
    MapNames all = maps.names();
    all.append(MapNames::fromStringList(items));
    all.sortIgnoringCase();
    maps.setNames(std::move(all));
}
