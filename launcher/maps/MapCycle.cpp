// The map cycle list a hosted server goes through: its stored form ("Settings"/"MapList",
// names joined by ",") and the two lists its editor works on.
#include "launcher/maps/MapCycle.h"

#include "platform/SettingsStore.h"
#include "shared/AppInfo.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Converts the map cycle between its stored text and a list, and moves maps between the available
// list and the cycle. Entries count as equal when they differ only in case. The available list has
// to stay sorted, because insertGot finds its place by binary search.
bool holds(const QStringList &list, const QString &map)
{
    return list.contains(map, Qt::CaseInsensitive);
}

bool lessIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QStringList SplitMapList(const QString &text)
{
    // Splitting an empty text would give one empty entry instead of none.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char(','));
}

QString JoinMapList(const QStringList &maps)
{
    return maps.join(QLatin1Char(','));
}

QString ReadMapList()
{
    return platform::SettingsStore::getJoined(app::kTitle, u"Settings"_s, u"MapList"_s, u","_s);
}

bool SaveMapList(const QString &text)
{
    return platform::SettingsStore::set(app::kTitle, u"Settings"_s, u"MapList"_s, text);
}

void MapCycleLists::fillGot(const QStringList &mapBoxList)
{
    got = mapBoxList;
    std::stable_sort(got.begin(), got.end(), lessIgnoringCase);
}

int MapCycleLists::insertGot(const QString &map)
{
    // The search needs the order fillGot made with the same comparison. With "a", "B", "c" in the
    // list, "b" goes to index 2, after "B".
    const auto at = std::upper_bound(got.begin(), got.end(), map, lessIgnoringCase);
    const int index = int(at - got.begin());
    got.insert(index, map);
    return index;
}

void MapCycleLists::CheckDublicates()
{
    if (got.isEmpty() || selected.isEmpty()) return;
    got.removeIf([this](const QString &map) { return holds(selected, map); });
}

void MapCycleLists::AddMap(int index)
{
    // An index outside the list, such as -1, changes nothing.
    if (index < 0 || index >= got.size()) return;
    const QString map = got.at(index);
    if (!holds(selected, map)) selected.append(map);
    got.removeAt(index);
}

void MapCycleLists::RemMap(int index)
{
    if (index < 0 || index >= selected.size()) return;
    // Only this one entry leaves the cycle; a second copy of the map stays in it.
    insertGot(selected.takeAt(index));
}

int MapCycleLists::moveUp(int index)
{
    if (index < 1 || index >= selected.size()) return index;
    selected.swapItemsAt(index, index - 1);
    return index - 1;
}

int MapCycleLists::moveDown(int index)
{
    // With three entries, index 2 is the last and comes back unchanged.
    if (index < 0 || index + 1 >= selected.size()) return index;
    selected.swapItemsAt(index, index + 1);
    return index + 1;
}
