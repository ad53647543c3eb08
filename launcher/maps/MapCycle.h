// The map cycle list a hosted server goes through: its stored form ("Settings"/"MapList",
// names joined by ",") and the two lists its editor works on.
#pragma once

#include <QString>
#include <QStringList>

// Split at every ","; each piece is one entry (",," gives an empty one). Empty text: no entries.
QStringList SplitMapList(const QString &text);
// The entries in order joined by ",", as they stand.
QString JoinMapList(const QStringList &maps);
// The stored text; a value edited by hand without quotes reads back joined by ",".
QString ReadMapList();
// False when the settings store could not be written.
bool SaveMapList(const QString &text);

// The editor's working copy: the maps that can be added (ascending, ignoring case)
// and the cycle list being edited (in cycle order).
struct MapCycleLists {
    QStringList got; // lstMapsGot
    QStringList selected; // lstMapsSelected

    // Every entry of the map box list, kept in ascending order.
    void fillGot(const QStringList &mapBoxList);
    // Sorts map into the available list, after the entries equal to it.
    int insertGot(const QString &map);
    // Removes every available entry equal to a cycle entry, ignoring case.
    void CheckDublicates();
    // Available entry index to the end of the cycle list (unless it holds it already,
    // ignoring case); it leaves the available list in any case.
    void AddMap(int index);
    // Cycle entry index back to the available list.
    void RemMap(int index);
    // Swaps entry index of the cycle list with its neighbour; the moved entry's new
    // index, or index itself when it cannot move.
    int moveUp(int index);
    int moveDown(int index);
};
