// Config discovery: the edit-config target, the config search, the config popup
// and the "+exec" submenus.
#include "launcher/discovery/ConfigDiscovery.h"

#include "launcher/discovery/ConfigFiles.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/launcher/discovery/ui/DiscoveryWindowSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::OpenRecorder;
using discoverytest::TestWindow;
using testsupport::FakeDialogs;

namespace {

// Builds small game folders and checks which config becomes the edit target, what the config
// search lists, and how the popup and "+exec" submenus show it. The parameterised test covers the
// choice of target; the ConfigFolder fixture covers the rest over one shared set of files. The
// target comes first: findConf hands its name to the menus, and the search then leaves that name
// out wherever it turns up. The menus read the mod box on each fill, so a test types a mod name
// and fills again to see the change.
struct TargetCase {
    // Doubles as the test's name, so googletest needs it unique and made of letters, digits and
    // underscores.
    const char *label;
    QStringList files; // below the game folder; a trailing "/" makes a folder
    // The expected name in upper case, whatever the file's own spelling; empty when nothing should
    // be found.
    const char *target;
};

// googletest finds this by argument-dependent lookup and prints the label when a case fails,
// instead of the struct's raw bytes. It has to stay in the same namespace as TargetCase.
void PrintTo(const TargetCase &c, std::ostream *os)
{
    *os << c.label;
}

class EditTargetTest : public ::testing::TestWithParam<TargetCase> { };

TEST_P(EditTargetTest, FirstFoundInOrderUpperCased)
{
    // Locals are destroyed in reverse order: the window goes first, then the folder, and this
    // guard last.
    GlobalsGuard globals;
    GameFolder game;
    for (const QString &f : GetParam().files) {
        if (f.endsWith(u'/'))
            game.dir(f);
        else
            game.file(f);
    }
    TestWindow w;
    w.findConf();
    const QString target = QString::fromLatin1(GetParam().target);
    EXPECT_EQ(w.menus().editConfigName(), target);
    // No target must show in two places at once: the caption says so and the button is disabled.
    if (target.isEmpty()) {
        EXPECT_EQ(w.editConf->text(), u"Can't Find a CFG File"_s);
        EXPECT_FALSE(w.editConf->isEnabled());
    } else {
        EXPECT_EQ(w.editConf->text(), u"Edit '"_s + target + u"'"_s);
        EXPECT_TRUE(w.editConf->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Order, EditTargetTest,
    ::testing::Values(
        TargetCase { "custom_before_all",
            { u"base/autoexec.cfg"_s, u"base/user.cfg"_s, u"base/custom.cfg"_s }, "CUSTOM.CFG" },
        TargetCase {
            "user_next", { u"base/autoexec.cfg"_s, u"base/User.cfg"_s, u"base/custom.txt"_s }, "USER.CFG" },
        TargetCase { "custom_any_extension", { u"base/autoexec.cfg"_s, u"base/Custom.txt"_s }, "CUSTOM.TXT" },
        TargetCase { "user_any_extension", { u"base/autoexec.cfg"_s, u"base/user.ini"_s }, "USER.INI" },
        TargetCase { "autoexec_before_scripts", { u"base/a.scr"_s, u"base/b.cfg"_s, u"base/AutoExec.CFG"_s },
            "AUTOEXEC.CFG" },
        TargetCase { "script_before_cfg", { u"base/z.scr"_s, u"base/a.cfg"_s }, "Z.SCR" },
        TargetCase { "any_cfg_last", { u"BASE/server.cfg"_s, u"BASE/readme.txt"_s }, "SERVER.CFG" },
        TargetCase { "folders_do_not_count", { u"base/custom.cfg/"_s, u"base/x.cfg"_s }, "X.CFG" },
        TargetCase { "nothing_found", { u"base/readme.txt"_s, u"base/configs/a.cfg"_s }, "" }),
    [](const ::testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.label); });

class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The spellings are mixed on purpose: MACROS and Custom.CFG must still match. Three files
        // bear the target's name, in base, base/configs and Mod, to show that it is left out in
        // each place, and x.txt in configs must not be listed.
        for (const QString &f : { u"base/autoexec.cfg"_s, u"base/custom.cfg"_s, u"base/user.cfg"_s,
                 u"base/a.scr"_s, u"base/custom.txt"_s, u"base/configs/k.cfg"_s, u"base/Config/m.cfg"_s,
                 u"base/scripts/s.cfg"_s, u"base/MACROS/t.cfg"_s, u"base/macro/u.cfg"_s,
                 u"base/configs/CUSTOM.cfg"_s, u"base/configs/x.txt"_s, u"Mod/Custom.CFG"_s, u"Mod/mod.cfg"_s,
                 u"Mod/configs/c.cfg"_s })
            game.file(f);
        game.dir(u"Bare"_s);
        // The window member is built before SetUp runs, when the folder is still empty, so the
        // target can be looked up only now that the files exist.
        w.findConf();
    }
    // Menus are found by object name anywhere below the window; an unknown name gives null.
    QMenu *menu(const char16_t *name) { return w.findChild<QMenu *>(QString::fromUtf16(name)); }
    // Captions of the visible entries, as the user sees them.
    QStringList shown(QMenu *m)
    {
        QStringList out;
        for (QAction *a : m->actions()) {
            // A menu may keep a hidden placeholder, so hidden actions must be skipped to get what
            // the user sees.
            if (a->isVisible()) out.append(a->text());
        }
        return out;
    }
    // Declaration order matters: the guard and the folder exist before the window is built and
    // outlive it.
    GlobalsGuard globals;
    GameFolder game;
    TestWindow w;
};

TEST_F(ConfigFolder, SearchRunsItsStepsInOrderLeavingOutTheTargetEverywhere)
{
    ASSERT_EQ(w.menus().editConfigName(), u"CUSTOM.CFG"_s);
    // The list follows the search steps: *.cfg, *.scr, custom.*, user.*, then the .cfg files of
    // the five subfolders. user.cfg matches both the first and the fourth step and is listed
    // twice, as duplicates are kept. Subfolders appear in a fixed spelling, so MACROS on disk
    // reads Macros here.
    EXPECT_EQ(ConfigSearch(u"base"_s, w.menus().editConfigName()),
        (QStringList { u"autoexec.cfg"_s, u"user.cfg"_s, u"a.scr"_s, u"custom.txt"_s, u"user.cfg"_s,
            u"Configs\\k.cfg"_s, u"Config\\m.cfg"_s, u"Scripts\\s.cfg"_s, u"Macros\\t.cfg"_s,
            u"Macro\\u.cfg"_s }));
    // A trailing backslash on the folder is accepted. Mod/Custom.CFG drops out because the
    // target's name is compared ignoring case.
    EXPECT_EQ(ConfigSearch(u"Mod\\"_s, w.menus().editConfigName()),
        (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s }));
    EXPECT_TRUE(ConfigSearch(u"missing"_s, w.menus().editConfigName()).isEmpty());
}

TEST_F(ConfigFolder, PopupWithoutAModDisablesTheModSubmenu)
{
    w.menus().BuildConfigPopup();
    EXPECT_EQ(shown(menu(configmenu::kPopupBase)),
        (QStringList { u"autoexec.cfg"_s, u"user.cfg"_s, u"a.scr"_s, u"custom.txt"_s, u"user.cfg"_s,
            u"Configs\\k.cfg"_s, u"Config\\m.cfg"_s, u"Scripts\\s.cfg"_s, u"Macros\\t.cfg"_s,
            u"Macro\\u.cfg"_s, u"New..."_s }));
    // With no mod typed the submenu stays in place but is disabled, and its title gives the
    // reason.
    QMenu *mod = menu(configmenu::kPopupMod);
    EXPECT_EQ(mod->title(), u"No MOD Selected"_s);
    EXPECT_FALSE(mod->menuAction()->isEnabled());
}

TEST_F(ConfigFolder, PopupWithAModListsItsConfigsAndARefillDropsOldItems)
{
    w.mods->setEditText(u"Mod"_s);
    w.menus().BuildConfigPopup();
    QMenu *mod = menu(configmenu::kPopupMod);
    EXPECT_EQ(mod->title(), u"Mod"_s);
    EXPECT_TRUE(mod->menuAction()->isEnabled());
    EXPECT_EQ(shown(mod), (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s, u"New..."_s }));

    w.mods->setEditText(u"Bare"_s);
    w.menus().BuildConfigPopup();
    // The pointer taken before the refill is still used here: a rebuild refills the same QMenu
    // rather than replacing it.
    EXPECT_EQ(shown(mod), (QStringList { u"New..."_s }));
    EXPECT_EQ(mod->actions().size(), 2); // the hidden item 0 and "New..."
}

TEST_F(ConfigFolder, PopupItemsOpenTheirFileWithTheShell)
{
    OpenRecorder shell;
    w.mods->setEditText(u"Mod"_s);
    w.menus().BuildConfigPopup();
    // Item numbers count from 0 in list order: autoexec.cfg, user.cfg, a.scr, custom.txt,
    // user.cfg, so 5 is Configs\k.cfg. The path that is opened has the folder's spelling on disk,
    // not the caption's.
    menu(configmenu::kPopupBase)->findChild<QAction *>(u"mnuRMBConfBaseItem(5)"_s)->trigger();
    menu(configmenu::kPopupMod)->findChild<QAction *>(u"mnuRMBConfMODItem(0)"_s)->trigger();
    EXPECT_EQ(shell.opened,
        (QStringList { QDir(game.path()).filePath(u"base/configs/k.cfg"_s),
            QDir(game.path()).filePath(u"Mod/mod.cfg"_s) }));
}

TEST_F(ConfigFolder, ExecSubmenusFillAndRefill)
{
    w.menus().AddExecConfigs();
    QMenu *base = menu(configmenu::kExecBase);
    // The same ten entries as in the popup, without its "New...".
    EXPECT_EQ(shown(base).size(), 10);
    EXPECT_EQ(base->findChild<QAction *>(u"mnuRMB_exec_item(5)"_s)->text(), u"Configs\\k.cfg"_s);

    QMenu *mod = menu(configmenu::kExecMod);
    w.menus().AddExecMODConfigs();
    EXPECT_EQ(mod->title(), u"No MOD Selected"_s);
    EXPECT_FALSE(mod->menuAction()->isEnabled());

    w.mods->setEditText(u"Mod"_s);
    w.menus().AddExecMODConfigs();
    EXPECT_EQ(mod->title(), u"Mod"_s);
    EXPECT_TRUE(mod->menuAction()->isEnabled());
    EXPECT_EQ(shown(mod), (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s }));

    w.mods->setEditText(u"Bare"_s);
    w.menus().AddExecMODConfigs();
    // Unlike the popup, which hides item 0 when a mod has no configs, this submenu shows a
    // disabled notice in its place.
    ASSERT_EQ(mod->actions().size(), 1);
    EXPECT_EQ(mod->actions().first()->text(), u"No confgs found"_s);
    EXPECT_FALSE(mod->actions().first()->isEnabled());
    EXPECT_TRUE(mod->actions().first()->isVisible());

    w.mods->setEditText(QString());
    w.menus().AddExecMODConfigs(); // back to "base": the mod items stay as they were
    EXPECT_EQ(mod->actions().first()->text(), u"No confgs found"_s);
}

TEST(ConfigEmpty, NoConfigsAtAllInBase)
{
    GlobalsGuard globals;
    GameFolder game;
    // Makes the base folder exist while matching none of the search steps.
    game.file(u"base/readme.txt"_s);
    TestWindow w;
    w.findConf();
    w.menus().AddExecConfigs();
    QMenu *exec = w.findChild<QMenu *>(QString::fromUtf16(configmenu::kExecBase));
    ASSERT_EQ(exec->actions().size(), 1);
    EXPECT_EQ(exec->actions().first()->text(), u"No confgs found"_s);
    EXPECT_FALSE(exec->actions().first()->isEnabled());

    w.menus().BuildConfigPopup();
    QMenu *popupBase = w.findChild<QMenu *>(QString::fromUtf16(configmenu::kPopupBase));
    QStringList visible;
    for (QAction *a : popupBase->actions()) {
        if (a->isVisible()) visible.append(a->text());
    }
    EXPECT_EQ(visible, QStringList { u"New..."_s });
}

TEST_F(ConfigFolder, EditConfigOpensTheTargetWhateverItsCase)
{
    OpenRecorder shell;
    FakeDialogs dialogs;
    // The upper-case target name must resolve to custom.cfg on disk, with the empty folder
    // standing for base.
    EditConfig(w.menus().editConfigName(), QString());
    // An empty name opens nothing, so the recorder still holds one path.
    EditConfig(QString(), u"base"_s);
    EXPECT_EQ(shell.opened, QStringList { QDir(game.path()).filePath(u"base/custom.cfg"_s) });
}

TEST_F(ConfigFolder, EditConfigWhenTheShellRefusesAsksForNotepad)
{
    OpenRecorder shell;
    FakeDialogs dialogs;
    // The answer has to be queued before the call, since the message is raised and answered inside
    // EditConfig.
    dialogs.answer(platform::Answer::OK);
    // SetUp makes no gone.cfg, so there is no file to open.
    EditConfig(u"gone.cfg"_s, u"base"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const FakeDialogs::Call c = dialogs.messages().first();
    EXPECT_EQ(c.title, u"You Need Notepad"_s);
    EXPECT_EQ(c.icon, platform::Icon::Information);
    // The whole text is compared, its \r\n line ends included, so any change of wording has to be
    // made here too.
    EXPECT_EQ(c.text,
        u"You need to have notepad installed on your system for\r\n"
        u"this to work. If you want to install it go to\r\n"
        u"control panel, then 'Add/Remove Programs'\r\n"
        u"then selected 'Windows Setup'\r\n"
        u"double click 'Accesories' and tick 'Notepad'\r\n"
        u"Finally press 'OK'"_s);
}

} // namespace
