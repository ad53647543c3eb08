// The config popup of the "Edit Config" button (mnuRMBConf) and the "+exec"
// submenus of the insert-command menu, refilled each time they open.
#include "launcher/discovery/ui/ConfigMenus.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/ui/MenuItemArray.h"
#include "shared/FileProcs.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPoint>
#include <QWidget>

using namespace Qt::StringLiterals;
namespace cm = configmenu;

namespace {

// Builds two menus once, the config popup and the "+exec" menu, and refills their lists on
// request. The constructor makes the fixed parts and connects the popup's clicks; the refill
// methods then read a folder's configs and rewrite the numbered items. Object names tie it
// together: short-lived MenuItemArray handles are made again with the same names for each refill,
// and the click handlers tell entries apart by them. The game directory is asked for through
// gameDir_ each time, so a refill follows the current choice. Clicks on "+exec" items are not
// handled here; those items only carry the file name in their data.
QString n(const char16_t *name)
{
    return QString::fromUtf16(name);
}

QMenu *makeSubmenu(QMenu *parent, const char16_t *name, const QString &title)
{
    auto *sub = new QMenu(title, parent);
    sub->setObjectName(n(name));
    parent->addMenu(sub);
    return sub;
}

QAction *makeNewEntry(QMenu *menu, const char16_t *name)
{
    QAction *a = menu->addAction(u"New..."_s);
    a->setObjectName(n(name));
    return a;
}

bool isItemOf(const QAction *a, const char16_t *arrayName)
{
    // The "(" ends the array name, so "mnuRMBConfBaseItem(3)" matches while a longer name that
    // merely starts the same does not.
    return a->objectName().startsWith(n(arrayName) + u'(');
}

// Opens a listed config; no message follows a refused request from these items.
void openConfig(const QString &dir, const QString &entry)
{
    const QString path = GamePath(dir, entry);
    // An empty path means the request was refused, and the click then does nothing.
    if (!path.isEmpty()) ShellOpen(QDir::current().absoluteFilePath(path));
}

// One folder's configs as "+exec" items; a folder without any shows a disabled item 0.
void fillExecItems(MenuItemArray &items, const QString &folder, const QString &editConfigName)
{
    // Item 0 is kept and reused because the array counts on it; only items 1 and up are dropped
    // before the refill.
    QAction *zero = items.item(0);
    zero->setText(u"No configs found"_s);
    items.destroyFrom(1);
    QStringList list1;
    QStringList list2;
    AddConfigsToList(folder, editConfigName, list1, list2);
    // Only list2 feeds the menu. When it is empty, item 0 stays visible but disabled as a notice,
    // with its data cleared so no earlier file name remains in it.
    if (list2.isEmpty()) {
        zero->setText(u"No confgs found"_s);
        zero->setData(QString());
        zero->setEnabled(false);
        zero->setVisible(true);
        return;
    }
    for (qsizetype i = 0; i < list2.size(); ++i) {
        // Three configs reuse item 0, then create 1 and 2. The order must ascend, since each new
        // item is placed after the one before it.
        QAction *item = i == 0 ? zero : items.create(static_cast<int>(i));
        item->setText(MenuCaption(list2[i]));
        item->setData(list2[i]);
        item->setEnabled(true);
        item->setVisible(true);
    }
}

} // namespace

ConfigMenus::ConfigMenus(
    QWidget *window, std::function<QString()> gameDir, std::function<QString()> alwaysInclude, DebugLog log)
    : QObject(window)
    , gameDir_(std::move(gameDir))
    , alwaysInclude_(std::move(alwaysInclude))
    , log_(log)
{
    popup_ = new QMenu(window);
    popup_->setObjectName(n(cm::kPopup));
    popupBase_ = makeSubmenu(popup_, cm::kPopupBase, u"Base"_s);
    // "New..." has to exist before the array is made, because the array places its items in front
    // of the action with that name.
    makeNewEntry(popupBase_, cm::kPopupBaseNew);
    // Each array makes its item 0 in the menu, which keeps it; the handle is not needed here.
    static_cast<void>(MenuItemArray(popupBase_, n(cm::kPopupBaseItem), n(cm::kPopupBaseNew)));
    popupMod_ = makeSubmenu(popup_, cm::kPopupMod, u"No MOD Selected"_s);
    makeNewEntry(popupMod_, cm::kPopupModNew);
    static_cast<void>(MenuItemArray(popupMod_, n(cm::kPopupModItem), n(cm::kPopupModNew)));
    // The mod submenu starts disabled; a refill enables it once the game directory is something
    // other than "base".
    popupMod_->menuAction()->setEnabled(false);

    // Connected to the submenu rather than to single items, so entries created by later refills
    // are covered without new connections.
    connect(popupBase_, &QMenu::triggered, this, [this](QAction *a) {
        if (a->objectName() == n(cm::kPopupBaseNew))
            NewConfig(u"base"_s, gameDir_(), alwaysInclude_(), log_);
        else if (isItemOf(a, cm::kPopupBaseItem))
            openConfig(u"base"_s, MenuItemEntry(a));
    });
    connect(popupMod_, &QMenu::triggered, this, [this](QAction *a) {
        if (a->objectName() == n(cm::kPopupModNew))
            NewConfig(gameDir_(), gameDir_(), alwaysInclude_(), log_);
        else if (isItemOf(a, cm::kPopupModItem))
            openConfig(gameDir_(), MenuItemEntry(a));
    });

    exec_ = new QMenu(u"+exec"_s, window);
    exec_->setObjectName(n(cm::kExec));
    execBase_ = makeSubmenu(exec_, cm::kExecBase, u"Base"_s);
    static_cast<void>(MenuItemArray(execBase_, n(cm::kExecBaseItem)));
    execMod_ = makeSubmenu(exec_, cm::kExecMod, u"No MOD Selected"_s);
    static_cast<void>(MenuItemArray(execMod_, n(cm::kExecModItem)));
    execMod_->menuAction()->setEnabled(false);
}

// Here an empty source hides item 0, whereas fillExecItems shows a disabled notice; in the popup
// "New..." still remains to be picked.
void AddItemsToMenu(const QStringList &source, MenuItemArray &where)
{
    QAction *zero = where.item(0);
    if (!zero) return;
    zero->setText(u"No configs found"_s);
    zero->setData(QString());
    where.destroyFrom(1);
    if (source.isEmpty()) {
        zero->setEnabled(false);
        zero->setVisible(false);
        return;
    }
    for (qsizetype i = 0; i < source.size(); ++i) {
        QAction *item = i == 0 ? zero : where.create(static_cast<int>(i));
        item->setText(MenuCaption(source[i]));
        item->setData(source[i]);
        item->setEnabled(true);
        item->setVisible(true);
    }
}

void ConfigMenus::AddExecConfigs()
{
    MenuItemArray items(execBase_, n(cm::kExecBaseItem));
    fillExecItems(items, u"base"_s, editConfigName_);
}

// For "base" the submenu is only retitled and disabled. Its old items stay until the next refill
// for a mod, out of reach behind the disabled title.
void ConfigMenus::AddExecMODConfigs()
{
    const QString dir = gameDir_();
    if (IsBaseDir(dir)) {
        execMod_->setTitle(u"No MOD Selected"_s);
        execMod_->menuAction()->setEnabled(false);
        return;
    }
    execMod_->setTitle(MenuCaption(dir));
    execMod_->menuAction()->setEnabled(true);
    MenuItemArray items(execMod_, n(cm::kExecModItem));
    fillExecItems(items, dir, editConfigName_);
}

void ConfigMenus::BuildConfigPopup()
{
    QStringList list1;
    FindOtherConfigs(u"base"_s, editConfigName_, list1);
    MenuItemArray baseItems(popupBase_, n(cm::kPopupBaseItem), n(cm::kPopupBaseNew));
    AddItemsToMenu(list1, baseItems);

    const QString dir = gameDir_();
    // The mod half is filled only for a directory other than "base", whose configs the first half
    // already lists.
    if (!IsBaseDir(dir)) {
        FindOtherConfigs(dir, editConfigName_, list1);
        MenuItemArray modItems(popupMod_, n(cm::kPopupModItem), n(cm::kPopupModNew));
        AddItemsToMenu(list1, modItems);
        popupMod_->setTitle(MenuCaption(dir));
        popupMod_->menuAction()->setEnabled(true);
    } else {
        popupMod_->menuAction()->setEnabled(false);
        popupMod_->setTitle(u"No MOD Selected"_s);
    }
}

void ConfigMenus::ShowConfigPopup(const QPoint &globalPos)
{
    // Filled before it is shown, so the popup opens with the current files. popup() returns at
    // once; the choice arrives later through the triggered handlers.
    BuildConfigPopup();
    popup_->popup(globalPos);
}
