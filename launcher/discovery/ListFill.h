// Filling a box's list in one step, sorted ignoring case: the lists are the
// rules' models, which the boxes show (keeping what is typed in them).
#pragma once

#include "launcher/discovery/MapNames.h"

#include <QStringList>

class MapListModel;
class QStringListModel;

// Replaces the list with items, sorted here.
void FillList(QStringListModel &list, const QStringList &items);
// Adds items to the sorted list.
void MergeIntoList(QStringListModel &list, const QStringList &items);

// The map list's forms of the same, held compactly.
void FillMapList(MapListModel &maps, const QStringList &items);
// A list already sorted (the map list read away from the window), taken over whole.
void FillMapList(MapListModel &maps, MapNames sorted);
void MergeIntoMapList(MapListModel &maps, const QStringList &items);
