// The map cycle list editor's steps on its two lists: what is offered, what a step
// moves, the row it leaves current, what the user is asked and told.
#include "launcher/maps/MapCycleEditor.h"

#include "launcher/core/ShellActions.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"
#include "shared/DebugLog.h"

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::dialogs;
using platform::Icon;

namespace {

// Carries out the editing steps on two lists held in memory, the maps on offer and the cycle being
// built, and leaves showing them to the caller. GetMapNames fills both; the row steps then check
// the row they are given, change the lists and tell which row to make current. After each refill
// the offer is compared with the cycle, so a map in the cycle is not offered as well. The stored
// list changes only in SaveMaps, which is why Revert can bring it back.
const QString kCrLf = u"\r\n"_s;

// The entry now at a removed entry's row, or the last one when it was the last.
int rowAfterTaking(int row, const QStringList &list)
{
    // Taking row 2 of three entries leaves a size of 2, so the result is 1. Taking the only entry
    // gives 0 - 1 = -1, no row.
    return row < list.size() ? row : int(list.size()) - 1;
}

} // namespace

MapCycleEditor::MapCycleEditor(MapBoxList &mapBox, DebugLog log)
    : mapBox_(mapBox)
    , log_(log)
{
}

void MapCycleEditor::fillGotFromMapBox()
{
    lists_.fillGot(mapBox_.mapList());
}

void MapCycleEditor::GetMapNames()
{
    log_.write(u"Editing map list..."_s);
    fillGotFromMapBox();
    lists_.selected = SplitMapList(ReadMapList());
    lists_.CheckDublicates();
}

void MapCycleEditor::CheckDublicates()
{
    lists_.CheckDublicates();
}

std::optional<int> MapCycleEditor::AddMap(int gotRow)
{
    if (gotRow < 0 || gotRow >= lists_.got.size()) return std::nullopt;
    lists_.AddMap(gotRow);
    return rowAfterTaking(gotRow, lists_.got);
}

std::optional<int> MapCycleEditor::RemMap(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= lists_.selected.size()) return std::nullopt;
    lists_.RemMap(selectedRow);
    return rowAfterTaking(selectedRow, lists_.selected);
}

std::optional<int> MapCycleEditor::MoveUp(int selectedRow)
{
    // Row 0 has no neighbour above it, so it is turned away with the rows outside the list.
    if (selectedRow < 1 || selectedRow >= lists_.selected.size()) return std::nullopt;
    return lists_.moveUp(selectedRow);
}

std::optional<int> MapCycleEditor::MoveDown(int selectedRow)
{
    // With three entries row 2 is refused, as 2 + 1 reaches the size; an empty list refuses every
    // row the same way.
    if (selectedRow < 0 || selectedRow + 1 >= lists_.selected.size()) return std::nullopt;
    return lists_.moveDown(selectedRow);
}

bool MapCycleEditor::ConfirmClear()
{
    return dialogs().message(u"Are you sure you want to clear"_s + kCrLf + u"all maps from the map list?"_s,
               u"Clear All Maps?"_s, Icon::Question, Buttons::YesNo)
        == Answer::Yes;
}

bool MapCycleEditor::ConfirmRevert()
{
    return dialogs().message(u"Are you sure you want to do this?"_s + kCrLf
                   + u"The current map list will be replaced by the last saved map list"_s,
               u"Revert To Last Saved?"_s, Icon::Question, Buttons::YesNo)
        == Answer::Yes;
}

void MapCycleEditor::Clear()
{
    // Runs from the end because RemMap shortens the list: the rows still to come keep their index,
    // while counting up would skip entries.
    for (int i = int(lists_.selected.size()) - 1; i >= 0; --i)
        lists_.RemMap(i);
}

void MapCycleEditor::RefreshGot(const std::function<void()> &offerEmptied)
{
    log_.write(u"\tRefreshing list of availible maps..."_s);
    lists_.got.clear();
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (offerEmptied) offerEmptied();
    mapBox_.refreshMaps();
    fillGotFromMapBox();
    lists_.CheckDublicates();
}

void MapCycleEditor::Revert(
    const std::function<void()> &cycleReverted, const std::function<void()> &offerEmptied)
{
    log_.write(u"\trefreshing selected maps list..."_s);
    // The cycle has to be read before the offer is refreshed, because RefreshGot takes out the
    // maps found in the cycle as it is then.
    lists_.selected = SplitMapList(ReadMapList());
    if (cycleReverted) cycleReverted();
    RefreshGot(offerEmptied);
}

bool MapCycleEditor::SaveMaps() const
{
    // A failed save leaves the edited cycle in memory, so the user can try again.
    if (SaveMapList(JoinMapList(lists_.selected))) return true;
    dialogs().message(u"Unable to save the map cycle list in"_s + kCrLf + u"'"_s
            + platform::SettingsStore::filePath(app::kTitle) + u"'"_s,
        u"Map List Not Saved"_s, Icon::Error);
    return false;
}
