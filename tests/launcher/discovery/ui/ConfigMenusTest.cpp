// The config popup of "Edit Config" and the "+exec" submenus: what they list,
// their captions, and what their items open.
#include "launcher/discovery/ui/ConfigMenus.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "shared/DebugLog.h"
#include "shared/FolderNames.h"
#include "tests/launcher/discovery/ConfigInstallation.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::OpenRecorder;

namespace {

// The menus on a window of their own; modName stands for the mod box.
class MenusWindow : public QWidget {
public:
    // The menus get callbacks instead of values: the folder is worked out from modName when they
    // ask for it, so a test changes modName and fills again without telling them. modName is
    // declared before menus and is therefore already constructed here.
    MenusWindow()
        : menus(new ConfigMenus(
            this, [this] { return GameDirFor(modName); },
            [] { return discoverytest::opts().AlwaysIncCommand; }, DebugLog()))
    {
        // The target is looked up once, during construction, so the config files must be on disk
        // before a MenusWindow is made. Files added later would not change it.
        menus->setEditConfigName(FindConfName());
    }
    // Empty means that no mod is selected.
    QString modName;
    ConfigMenus *menus;
};

// Gives each test a fresh folder of configs and a window whose menus already know their target.
class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        discoverytest::makeConfigFolder(game);
        // Held by pointer so that it can be built after the files; as a plain member it would look
        // for its target in an empty folder.
        w = std::make_unique<MenusWindow>();
    }
    // The menus are descendants of the window and are looked up by object name; null if the name
    // is unknown.
    QMenu *menu(const char16_t *name) { return w->findChild<QMenu *>(QString::fromUtf16(name)); }
    // Captions of the visible entries, as the user sees them.
    QStringList shown(QMenu *m)
    {
        QStringList out;
        for (QAction *a : m->actions()) {
            // Leaves out hidden placeholders, which actions() still returns.
            if (a->isVisible()) out.append(a->text());
        }
        return out;
    }
    // Members go in reverse order, so the window is destroyed before the folder and the guard.
    GlobalsGuard globals;
    GameFolder game;
    std::unique_ptr<MenusWindow> w;
};

TEST_F(ConfigFolder, PopupWithoutAModDisablesTheModSubmenu)
{
    w->menus->BuildConfigPopup();
    // user.cfg stands twice because two search steps match it, *.cfg and user.*, and the menu
    // keeps both. The target, custom.cfg, is missing from the list, and "New..." closes it.
    EXPECT_EQ(shown(menu(configmenu::kPopupBase)),
        (QStringList { u"autoexec.cfg"_s, u"user.cfg"_s, u"a.scr"_s, u"custom.txt"_s, u"user.cfg"_s,
            u"Configs\\k.cfg"_s, u"Config\\m.cfg"_s, u"Scripts\\s.cfg"_s, u"Macros\\t.cfg"_s,
            u"Macro\\u.cfg"_s, u"New..."_s }));
    QMenu *mod = menu(configmenu::kPopupMod);
    EXPECT_EQ(mod->title(), u"No MOD Selected"_s);
    EXPECT_FALSE(mod->menuAction()->isEnabled());
}

TEST_F(ConfigFolder, PopupWithAModListsItsConfigsAndARefillDropsOldItems)
{
    w->modName = u"Mod"_s;
    w->menus->BuildConfigPopup();
    QMenu *mod = menu(configmenu::kPopupMod);
    EXPECT_EQ(mod->title(), u"Mod"_s);
    EXPECT_TRUE(mod->menuAction()->isEnabled());
    EXPECT_EQ(shown(mod), (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s, u"New..."_s }));

    // The second fill must drop both entries of the first one, although the menu object stays the
    // same.
    w->modName = u"Bare"_s;
    w->menus->BuildConfigPopup();
    EXPECT_EQ(shown(mod), (QStringList { u"New..."_s }));
    EXPECT_EQ(mod->actions().size(), 2); // the hidden item 0 and "New..."
}

TEST_F(ConfigFolder, PopupItemsOpenTheirFileWithTheShell)
{
    OpenRecorder shell;
    w->modName = u"Mod"_s;
    w->menus->BuildConfigPopup();
    // The index counts from 0 over the list above, repeated user.cfg included, which makes
    // Configs\k.cfg number 5. The caption's backslash and capital must turn back into the real
    // path, base/configs/k.cfg.
    menu(configmenu::kPopupBase)->findChild<QAction *>(u"mnuRMBConfBaseItem(5)"_s)->trigger();
    menu(configmenu::kPopupMod)->findChild<QAction *>(u"mnuRMBConfMODItem(0)"_s)->trigger();
    EXPECT_EQ(shell.opened,
        (QStringList { QDir(game.path()).filePath(u"base/configs/k.cfg"_s),
            QDir(game.path()).filePath(u"Mod/mod.cfg"_s) }));
}

TEST_F(ConfigFolder, ExecSubmenusFillAndRefill)
{
    w->menus->AddExecConfigs();
    QMenu *base = menu(configmenu::kExecBase);
    // Ten configs and no "New...", which belongs to the popup alone.
    EXPECT_EQ(shown(base).size(), 10);
    EXPECT_EQ(base->findChild<QAction *>(u"mnuRMB_exec_item(5)"_s)->text(), u"Configs\\k.cfg"_s);

    QMenu *mod = menu(configmenu::kExecMod);
    // modName is still empty, so this fill disables the submenu.
    w->menus->AddExecMODConfigs();
    EXPECT_EQ(mod->title(), u"No MOD Selected"_s);
    EXPECT_FALSE(mod->menuAction()->isEnabled());

    w->modName = u"Mod"_s;
    w->menus->AddExecMODConfigs();
    EXPECT_EQ(mod->title(), u"Mod"_s);
    EXPECT_TRUE(mod->menuAction()->isEnabled());
    EXPECT_EQ(shown(mod), (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s }));

    w->modName = u"Bare"_s;
    w->menus->AddExecMODConfigs();
    // The two items of the previous fill are gone, and the one that remains is a visible but
    // disabled notice.
    ASSERT_EQ(mod->actions().size(), 1);
    EXPECT_EQ(mod->actions().first()->text(), u"No confgs found"_s);
    EXPECT_FALSE(mod->actions().first()->isEnabled());
    EXPECT_TRUE(mod->actions().first()->isVisible());

    w->modName = QString();
    w->menus->AddExecMODConfigs(); // back to "base": the mod items stay as they were
    EXPECT_EQ(mod->actions().first()->text(), u"No confgs found"_s);
}

TEST(ConfigEmpty, NoConfigsAtAllInBase)
{
    GlobalsGuard globals;
    GameFolder game;
    // A file that no search step matches, so base exists but offers no config.
    game.file(u"base/readme.txt"_s);
    MenusWindow w;
    w.menus->AddExecConfigs();
    QMenu *exec = w.findChild<QMenu *>(QString::fromUtf16(configmenu::kExecBase));
    ASSERT_EQ(exec->actions().size(), 1);
    EXPECT_EQ(exec->actions().first()->text(), u"No confgs found"_s);
    EXPECT_FALSE(exec->actions().first()->isEnabled());

    w.menus->BuildConfigPopup();
    QMenu *popupBase = w.findChild<QMenu *>(QString::fromUtf16(configmenu::kPopupBase));
    QStringList visible;
    for (QAction *a : popupBase->actions()) {
        if (a->isVisible()) visible.append(a->text());
    }
    // The popup gives no notice when base is empty; its "New..." is all that is visible.
    EXPECT_EQ(visible, QStringList { u"New..."_s });
}

} // namespace
