// The config popup of the "Edit Config" button (mnuRMBConf) and the "+exec"
// submenus of the insert-command menu, refilled each time they open.
#include "launcher/discovery/ConfigMenus.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/DiscoveryShared.h"
#include "launcher/discovery/MenuItemArray.h"
#include "shared/FileProcs.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;
namespace cm = configmenu;

namespace {

// The menu names are char16_t constants, while objectName and findChild work with QString. Each
// lookup, naming and comparison in this file converts them here.
QString n(const char16_t *name)
{
    return QString::fromUtf16(name);
}

// findChild searches the whole tree below main, so a submenu nested inside the popup is found as
// directly as the popup itself. Null when main is null or the menus are not built yet.
QMenu *childMenu(QWidget *main, const char16_t *name)
{
    return main ? main->findChild<QMenu *>(n(name)) : nullptr;
}

// The parent menu owns the submenu, and the object name is what later refills use to find it
// again.
QMenu *makeSubmenu(QMenu *parent, const char16_t *name, const QString &title)
{
    auto *sub = new QMenu(title, parent);
    sub->setObjectName(n(name));
    parent->addMenu(sub);
    return sub;
}

// The click handlers tell this entry from the listed configs by its object name, not by its text.
QAction *makeNewEntry(QMenu *menu, const char16_t *name)
{
    QAction *a = menu->addAction(u"New..."_s);
    a->setObjectName(n(name));
    return a;
}

// The "(" keeps the test to indexed items: "mnuRMBConfBaseItem(2)" passes, while
// "mnuRMBConfBaseNew" does not.
bool isItemOf(const QAction *a, const char16_t *arrayName)
{
    return a->objectName().startsWith(n(arrayName) + u'(');
}

// Opens a listed config; no message follows a refused request from these items.
void openConfig(const QString &dir, const QString &entry)
{
    // GamePath is empty when the folder is not a plain name; nothing is opened then. Otherwise the
    // path is made absolute against the current directory before the shell gets it.
    const QString path = GamePath(dir, entry);
    if (!path.isEmpty())
        ShellOpen(QDir::current().absoluteFilePath(path));
}

// Steps 1 to 4 of AddExecConfigs on one folder's items.
void fillExecItems(MenuItemArray &items, const QString &folder)
{
    QAction *zero = items.item(0);
    zero->setText(u"No configs found"_s);
    // Item 0 is kept and reused for the first config. The others go before the loop, so that
    // create(1), create(2) and so on start from a menu holding item 0 alone.
    items.destroyFrom(1);
    QStringList list1;
    QStringList list2;
    // Both lists are filled, but the menu is built from list2 alone.
    AddConfigsToList(folder, list1, list2);
    if (list2.isEmpty()) {
        zero->setText(u"No confgs found"_s);
        // The disabled placeholder stays visible so the submenu is not blank, and its data is
        // cleared so it no longer carries the file name of an earlier fill.
        zero->setData(QString());
        zero->setEnabled(false);
        zero->setVisible(true);
        return;
    }
    for (qsizetype i = 0; i < list2.size(); ++i) {
        QAction *item = i == 0 ? zero : items.create(static_cast<int>(i));
        // Caption and data differ on purpose: "a&b.cfg" is shown through the escaped "a&&b.cfg",
        // while the data keeps the real name for whoever acts on the item.
        item->setText(MenuCaption(list2[i]));
        item->setData(list2[i]);
        item->setEnabled(true);
        item->setVisible(true);
    }
}

} // namespace

void EnsureConfigMenus(QWidget *main)
{
    // The popup stands for all the menus: one call builds both it and the "+exec" menu, so finding
    // it means nothing is left to build. Without this test a second call would add duplicates and
    // connect the handlers again.
    if (!main || childMenu(main, cm::kPopup))
        return;
    auto *popup = new QMenu(main);
    popup->setObjectName(n(cm::kPopup));
    QMenu *base = makeSubmenu(popup, cm::kPopupBase, u"Base"_s);
    makeNewEntry(base, cm::kPopupBaseNew);
    // The array object is a temporary. Each refill constructs another from the same menu and
    // names, so those names must match the ones used in BuildConfigPopup.
    MenuItemArray(base, n(cm::kPopupBaseItem), n(cm::kPopupBaseNew));
    QMenu *mod = makeSubmenu(popup, cm::kPopupMod, u"No MOD Selected"_s);
    makeNewEntry(mod, cm::kPopupModNew);
    MenuItemArray(mod, n(cm::kPopupModItem), n(cm::kPopupModNew));
    // The mod submenu starts disabled; BuildConfigPopup enables it once a folder other than "base"
    // is selected.
    mod->menuAction()->setEnabled(false);

    const QPointer<QWidget> window(main);
    // The connection is on the submenu rather than on its items, so entries created by later
    // refills need no connection of their own.
    QObject::connect(base, &QMenu::triggered, main, [window](QAction *a) {
        if (a->objectName() == n(cm::kPopupBaseNew))
            NewConfig(window, u"base"_s);
        else if (isItemOf(a, cm::kPopupBaseItem))
            openConfig(u"base"_s, MenuItemEntry(a));
    });
    // The mod folder is read at the moment of the click, not when the menus are built, because the
    // selection changes during the window's life.
    QObject::connect(mod, &QMenu::triggered, main, [window](QAction *a) {
        if (a->objectName() == n(cm::kPopupModNew))
            NewConfig(window, GameDirOf(window));
        else if (isItemOf(a, cm::kPopupModItem))
            openConfig(GameDirOf(window), MenuItemEntry(a));
    });

    auto *exec = new QMenu(u"+exec"_s, main);
    exec->setObjectName(n(cm::kExec));
    QMenu *execBase = makeSubmenu(exec, cm::kExecBase, u"Base"_s);
    MenuItemArray(execBase, n(cm::kExecBaseItem));
    QMenu *execMod = makeSubmenu(exec, cm::kExecMod, u"No MOD Selected"_s);
    MenuItemArray(execMod, n(cm::kExecModItem));
    // Disabled until AddExecMODConfigs finds a mod selected.
    execMod->menuAction()->setEnabled(false);
}

// Builds the menus on first use, so the result is null only when main is null.
QMenu *ConfigPopupMenu(QWidget *main)
{
    EnsureConfigMenus(main);
    return childMenu(main, cm::kPopup);
}

QMenu *ExecMenu(QWidget *main)
{
    EnsureConfigMenus(main);
    return childMenu(main, cm::kExec);
}

// Item 0 is reset first and then either hidden or reused as the first entry, so the array keeps at
// least that one item between refills. The caller's order is kept: source[0] goes to item 0,
// source[1] to item 1.
void AddItemsToMenu(const QStringList &source, MenuItemArray &where)
{
    QAction *zero = where.item(0);
    if (!zero)
        return;
    zero->setText(u"No configs found"_s);
    zero->setData(QString());
    where.destroyFrom(1);
    if (source.isEmpty()) {
        zero->setEnabled(false);
        // Hidden rather than shown as a placeholder, unlike in the "+exec" submenus: the "New..."
        // entry still gives this submenu something to show.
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

void AddExecConfigs(QWidget *main)
{
    EnsureConfigMenus(main);
    MenuItemArray items(childMenu(main, cm::kExecBase), n(cm::kExecBaseItem));
    fillExecItems(items, u"base"_s);
}

void AddExecMODConfigs(QWidget *main)
{
    EnsureConfigMenus(main);
    QMenu *mod = childMenu(main, cm::kExecMod);
    const QString dir = GameDirOf(main);
    // Selecting "base" counts as having no mod. The items of an earlier mod are left as they are,
    // since the disabled submenu cannot be opened.
    if (IsBaseDir(dir)) {
        mod->setTitle(u"No MOD Selected"_s);
        mod->menuAction()->setEnabled(false);
        return;
    }
    mod->setTitle(MenuCaption(dir));
    mod->menuAction()->setEnabled(true);
    MenuItemArray items(mod, n(cm::kExecModItem));
    fillExecItems(items, dir);
}

// Works on the existing menus and shows nothing. The "Base" submenu is refilled in either case,
// the mod submenu only when a mod is selected.
void BuildConfigPopup(QWidget *main)
{
    EnsureConfigMenus(main);
    QStringList list1;
    FindOtherConfigs(u"base"_s, list1);
    MenuItemArray baseItems(childMenu(main, cm::kPopupBase), n(cm::kPopupBaseItem), n(cm::kPopupBaseNew));
    AddItemsToMenu(list1, baseItems);

    QMenu *mod = childMenu(main, cm::kPopupMod);
    const QString dir = GameDirOf(main);
    if (!IsBaseDir(dir)) {
        FindOtherConfigs(dir, list1);
        MenuItemArray modItems(mod, n(cm::kPopupModItem), n(cm::kPopupModNew));
        AddItemsToMenu(list1, modItems);
        mod->setTitle(MenuCaption(dir));
        mod->menuAction()->setEnabled(true);
    } else {
        mod->menuAction()->setEnabled(false);
        mod->setTitle(u"No MOD Selected"_s);
    }
}

void ShowConfigPopup(QWidget *main, const QPoint &globalPos)
{
    // Refilling comes before showing, so the popup reflects the files and the mod selection of
    // this moment. QMenu::popup returns at once; the choice arrives later through the triggered
    // handlers.
    BuildConfigPopup(main);
    if (QMenu *popup = ConfigPopupMenu(main))
        popup->popup(globalPos);
}
