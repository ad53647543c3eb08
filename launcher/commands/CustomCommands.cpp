// The custom commands of the insert-command menu (mnuRMB_UserCom(0..20)) and
// their place in the settings store, section "UserMenu".
#include "launcher/commands/CustomCommands.h"

#include "shared/AppInfo.h"
#include "shared/NumberText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"UserMenu"_s;
const QString kNumber = u"Number"_s;

QString itemKey(int index)
{
    return u"Item "_s + QString::number(index);
}

int usedCount(const Options &options)
{
    return qBound(0, int(options.CustomCommandCount), int(kMaxCustomCommands));
}

} // namespace

QStringList CustomCommands::commands(const Options &options) const
{
    QStringList list;
    // An item left hidden by the load (an empty stored caption) is no command.
    for (int i = 0; i < usedCount(options); ++i) {
        if (shown[i]) list.append(caption[i]);
    }
    return list;
}

void CustomCommands::setCommands(Options &options, const QStringList &list)
{
    const int n = qMin(int(list.size()), int(kMaxCustomCommands));
    shown.fill(false);
    for (int i = 0; i < n; ++i) {
        caption[i] = list[i];
        shown[i] = true;
    }
    options.CustomCommandCount = int16_t(n);
}

bool LoadCustomCommands(Options &options, CustomCommands &commands)
{
    const double value = std::nearbyint(
        LeadingNumberOrZero(platform::SettingsStore::get(app::kTitle, kSection, kNumber, u"0"_s)));
    // A count past either end of the menu would name items it does not have.
    if (!std::isfinite(value) || value < 0 || value > kMaxCustomCommands) return false;
    const int count = int(value);
    CustomCommands loaded;
    for (int i = 0; i < count; ++i) {
        const QString item = platform::SettingsStore::get(app::kTitle, kSection, itemKey(i));
        if (item.isEmpty() || item == kUnsetCustomCommand) continue;
        loaded.caption[i] = item;
        loaded.shown[i] = true;
    }
    options.CustomCommandCount = int16_t(count);
    commands = loaded;
    return true;
}

QList<platform::SettingsStore::Entry> CustomCommandEntries(
    const Options &options, const CustomCommands &commands)
{
    const int count = usedCount(options);
    QList<platform::SettingsStore::Entry> entries;
    entries.append({ kSection, kNumber, u" "_s + QString::number(count) });
    for (int i = 0; i < count; ++i)
        entries.append({ kSection, itemKey(i), commands.caption[i] });
    return entries;
}

bool SaveCustomCommands(const Options &options, const CustomCommands &commands)
{
    return platform::SettingsStore::setAll(app::kTitle, CustomCommandEntries(options, commands));
}
