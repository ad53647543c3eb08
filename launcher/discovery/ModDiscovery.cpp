// The mod box: finding the mod folders beside "base", the "Mods List" refresh
// and the check made when the user leaves the box.
#include "launcher/discovery/ModDiscovery.h"

#include "launcher/discovery/DiscoveryShared.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/FolderNames.h"

#include <QDir>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

bool isGameDll(const QString &lower)
{
    return lower.size() >= 8 && lower.startsWith(u"game"_s) && lower.endsWith(u".dll"_s);
}

bool isPak(const QString &lower)
{
    return lower.endsWith(u".pak"_s);
}

} // namespace

bool IsModFolder(const QString &folder)
{
    if (!IsPlainFolderName(folder)) return false;
    // One listing of the folder answers all three tests.
    for (const FolderEntry &e : ListFolderEntries(folder, u"*"_s)) {
        if (e.name.startsWith(QLatin1Char('.'))) continue;
        const QString lower = e.name.toLower();
        if (lower == u"maps"_s || (e.isFile && (isGameDll(lower) || isPak(lower)))) return true;
    }
    return false;
}

QStringList FindModFolders()
{
    QStringList mods;
    for (const QString &name : VisibleNames(ListFolder(QString(), u"*"_s, false, true))) {
        if (IsBaseDir(name)) continue;
        if (IsModFolder(name)) mods.append(name);
    }
    return mods;
}

ModFolderScan::ModFolderScan()
    : folder_(QDir::currentPath())
{
    try {
        found_ = std::async(std::launch::async, &FindModFolders);
    } catch (const std::system_error &) {
        // No thread to be had: take() lists them itself.
    }
}

ModFolderScan::~ModFolderScan()
{
    // A start-up that ends early still lets the listing finish before its folder goes.
    if (found_.valid()) found_.wait();
}

QStringList ModFolderScan::take()
{
    const bool moved = QDir::currentPath() != folder_;
    if (found_.valid()) {
        QStringList mods = found_.get();
        if (!moved) return mods;
    }
    return FindModFolders();
}

bool CheckModName(const QString &name)
{
    // A mod is one folder beside "base"; anything that would lead elsewhere is
    // treated as a folder that is not there.
    if (name.isEmpty() || (IsPlainFolderName(name) && FileExists(name))) return true;
    platform::dialogs().message(u"The "_s + name + u" directory could not be found\r\n"_s
            + u"Plese check that you have correctly installed the mod"_s,
        u"Directory Not Found!"_s, platform::Icon::Information);
    return false;
}
