// Config discovery: the edit-config target and the button's caption for it, the
// config search, and opening the target.
#include "launcher/discovery/ConfigDiscovery.h"

#include "launcher/discovery/ConfigFiles.h"
#include "tests/launcher/discovery/ConfigInstallation.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::OpenRecorder;
using testsupport::FakeDialogs;

namespace {

// Tests which config file the edit button offers, which files the config search lists and how the
// chosen one is opened. Each TargetCase describes a small game folder and the name expected from
// it, and the caption is then checked from that name. The ConfigFolder tests share a fuller folder
// and find the target first, since both the search and the opening take its name. The recorder and
// the dialog double are set up before EditConfig runs, so what it opens and says can be checked.
struct TargetCase {
    const char *label;
    QStringList files; // below the game folder; a trailing "/" makes a folder
    const char *target;
};

// Found by GoogleTest when it prints a parameter; it shows the label instead of the struct's raw
// bytes.
void PrintTo(const TargetCase &c, std::ostream *os)
{
    *os << c.label;
}

class EditTargetTest : public ::testing::TestWithParam<TargetCase> { };

TEST_P(EditTargetTest, FirstFoundInOrderUpperCased)
{
    GlobalsGuard globals;
    GameFolder game;
    for (const QString &f : GetParam().files) {
        if (f.endsWith(u'/'))
            game.dir(f);
        else
            game.file(f);
    }
    // The name comes back in upper case whatever the file's own spelling: "Custom.txt" gives
    // "CUSTOM.TXT".
    const QString name = FindConfName();
    const QString target = QString::fromLatin1(GetParam().target);
    EXPECT_EQ(name, target);
    // An empty name means that nothing was found, and the caption then says so instead of quoting
    // a name.
    if (target.isEmpty())
        EXPECT_EQ(EditConfigCaption(name), u"Can't Find a CFG File"_s);
    else
        EXPECT_EQ(EditConfigCaption(name), u"Edit '"_s + target + u"'"_s);
}

// The order is custom.cfg, user.cfg, custom and user with another extension, autoexec.cfg,
// scripts, then other cfg files. The kind counts before the alphabet, so "z.scr" wins over
// "a.cfg". Folders and files in subfolders do not count. The labels become part of the test names,
// so they may hold only letters, digits and underscores.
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
        // The files must be in place before the next line searches for the target.
        discoverytest::makeConfigFolder(game);
        editConfigName = FindConfName();
    }
    GlobalsGuard globals;
    GameFolder game;
    QString editConfigName;
};

TEST_F(ConfigFolder, SearchRunsItsStepsInOrderLeavingOutTheTargetEverywhere)
{
    // The lists below leave out this file, so they mean nothing if another target was found.
    ASSERT_EQ(editConfigName, u"CUSTOM.CFG"_s);
    // Repeats are kept: user.cfg is listed by an early step and again by a later one. The target
    // is matched without regard to case, so "CUSTOM.CFG" leaves out custom.cfg.
    EXPECT_EQ(ConfigSearch(u"base"_s, editConfigName),
        (QStringList { u"autoexec.cfg"_s, u"user.cfg"_s, u"a.scr"_s, u"custom.txt"_s, u"user.cfg"_s,
            u"Configs\\k.cfg"_s, u"Config\\m.cfg"_s, u"Scripts\\s.cfg"_s, u"Macros\\t.cfg"_s,
            u"Macro\\u.cfg"_s }));
    // The folder may end in a backslash, and it need not be the one the target was found in.
    EXPECT_EQ(ConfigSearch(u"Mod\\"_s, editConfigName), (QStringList { u"mod.cfg"_s, u"Configs\\c.cfg"_s }));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(ConfigSearch(u"missing"_s, editConfigName).isEmpty());
}

TEST_F(ConfigFolder, EditConfigOpensTheTargetWhateverItsCase)
{
    OpenRecorder shell;
    FakeDialogs dialogs;
    EditConfig(editConfigName, QString());
    EditConfig(QString(), u"base"_s);
    // One file is opened by the two calls together, one without a folder and one without a name.
    // The path has the spelling on disk, "custom.cfg", not the upper-case target, which matters
    // where file names are case-sensitive.
    EXPECT_EQ(shell.opened, QStringList { QDir(game.path()).filePath(u"base/custom.cfg"_s) });
}

TEST_F(ConfigFolder, EditConfigWhenTheShellRefusesAsksForNotepad)
{
    OpenRecorder shell;
    FakeDialogs dialogs;
    // Queued first, because the message comes up inside EditConfig.
    dialogs.answer(platform::Answer::OK);
    EditConfig(u"gone.cfg"_s, u"base"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const FakeDialogs::Call c = dialogs.messages().first();
    EXPECT_EQ(c.title, u"You Need Notepad"_s);
    EXPECT_EQ(c.icon, platform::Icon::Information);
    EXPECT_EQ(c.text,
        u"You need to have notepad installed on your system for\r\n"
        u"this to work. If you want to install it go to\r\n"
        u"control panel, then 'Add/Remove Programs'\r\n"
        u"then selected 'Windows Setup'\r\n"
        u"double click 'Accesories' and tick 'Notepad'\r\n"
        u"Finally press 'OK'"_s);
}

} // namespace
