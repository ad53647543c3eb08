// The map cycle list editor's steps on its two lists: what is offered, what a step
// moves, the row it leaves current, what the user is asked and told.
#pragma once

#include "launcher/maps/MapCycle.h"
#include "shared/DebugLog.h"

#include <functional>
#include <optional>

class MapBoxList;

class MapCycleEditor {
public:
    // log: the run's debug log.
    MapCycleEditor(MapBoxList &mapBox, DebugLog log);

    const MapCycleLists &lists() const { return lists_; }

    // The available maps from the map box, the cycle list from the store.
    void GetMapNames();
    void CheckDublicates();
    // Each returns the row of its list left current (-1: none), nothing when the
    // row named no entry and so nothing changed.
    std::optional<int> AddMap(int gotRow);
    std::optional<int> RemMap(int selectedRow);
    // Nothing at the end the entry would leave.
    std::optional<int> MoveUp(int selectedRow);
    std::optional<int> MoveDown(int selectedRow);

    // The questions before the cycle list is thrown away; true on "Yes".
    static bool ConfirmClear();
    static bool ConfirmRevert();
    // Every cycle entry back on offer.
    void Clear();
    // The map box rebuilt and offered again, less the cycle's maps; offerEmptied
    // runs once the old offer is gone, before the rebuild.
    void RefreshGot(const std::function<void()> &offerEmptied = {});
    // The stored cycle list again (cycleReverted runs once it is in), then the
    // offer refreshed.
    void Revert(
        const std::function<void()> &cycleReverted = {}, const std::function<void()> &offerEmptied = {});
    // Stores the cycle list; false (after saying so) when the store cannot be written.
    bool SaveMaps() const;

private:
    void fillGotFromMapBox();

    MapBoxList &mapBox_;
    const DebugLog log_;
    MapCycleLists lists_;
};
