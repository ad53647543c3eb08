// Map scripts: the editor's command, opening a script, and creating a new one.
#include "launcher/maps/MapScripts.h"

#include "launcher/core/Options.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

struct CommandCase {
    const char *setting;
    const char *program;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.setting));
}

// Has no folder or dialogs, because the command is only worked out and never run.
class EditorCommandTest : public ::testing::TestWithParam<CommandCase> { };

TEST_P(EditorCommandTest, TheSettingIsTheProgramWholeAndTheScriptItsOneArgument)
{
    // The blank in "my dm1.scr" would split the path in two if the command were built as one line
    // of text; it has to arrive as a single argument.
    const QString script = u"/games/SiN/base/maps/my dm1.scr"_s;
    const EditorCommand command = MapScriptEditorCommand(QString::fromLatin1(GetParam().setting), script);
    EXPECT_EQ(command.program, QString::fromLatin1(GetParam().program));
    EXPECT_EQ(command.arguments, QStringList { script });
}

// "notepad.exe", in any capitals, gives xdg-open instead. Other settings are taken whole, so the
// blank in "/opt/My Editor/bin/edit" does not cut off the program's name.
INSTANTIATE_TEST_SUITE_P(Settings, EditorCommandTest,
    ::testing::Values(CommandCase { "notepad.exe", "xdg-open" }, CommandCase { "NotePad.EXE", "xdg-open" },
        CommandCase { "/opt/My Editor/bin/edit", "/opt/My Editor/bin/edit" },
        CommandCase { "gedit", "gedit" }));

// dm1 has no script, dm2 has one, and ctf/maps is empty; the tests below rely on these three
// states. The editor is a member, so its program exists before the constructor's body puts the
// path into the options.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest()
    {
        game.write(u"base/maps/dm1.bsp"_s);
        game.write(u"base/maps/dm2.bsp"_s);
        // Known contents, so that a script that was emptied can be told from one left alone.
        game.write(u"base/maps/dm2.scr"_s, "old script\r\n");
        game.mkdir(u"ctf/maps"_s);
        options.MapScriptEditor = editor.program();
    }
    GameFolder game;
    RecordingEditor editor;
    Options options;
    FakeDialogs dialogs;
};

// The path comes with backslashes and other capitals than the file has. The editor must get the
// absolute path as the disk spells it, since a case-sensitive file system would not find
// "DM2.SCR".
TEST_F(ScriptTest, EditorPathWithBlanksGetsTheScriptsRealPath)
{
    ASSERT_TRUE(EditMapScript(options, u"base\\maps\\DM2.SCR"_s));
    EXPECT_EQ(editor.waitForArguments(),
        QStringList { QFileInfo(game.at(u"base/maps/dm2.scr"_s)).absoluteFilePath() });
}

// EditMapScript only returns false; OpenMapScript is the one that tells the user. Both run here
// and there is one message in the end, so the first call showed none.
TEST_F(ScriptTest, EditorThatCannotStartIsReportedFromAScriptItem)
{
    options.MapScriptEditor = game.at(u"no such editor"_s);
    EXPECT_FALSE(EditMapScript(options, u"base\\maps\\dm2.scr"_s));
    dialogs.answer(Answer::OK);
    OpenMapScript(options, u"base\\maps\\dm2.scr"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Unable To Open Map Script"_s);
    EXPECT_EQ(dialogs.messages()[0].text,
        u"Unable to start the map script editor '"_s + options.MapScriptEditor
            + u"'\r\nto open 'base\\maps\\dm2.scr'"_s);
}

struct NewScriptCase {
    const char *mapBox;
    // The text already filled in when the name is asked for; empty when the map has a script.
    const char *suggested;
    const char *typed;
    const char *created;
};

void PrintTo(const NewScriptCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ QString::fromLatin1(c.mapBox), QString::fromLatin1(c.typed) });
}

class NewScript : public ScriptTest, public ::testing::WithParamInterface<NewScriptCase> { };

// The file is checked to be empty and on disk, then the recorded argument shows that the editor
// was started on that same file.
TEST_P(NewScript, SuggestsCreatesEmptyAndOpens)
{
    const NewScriptCase c = GetParam();
    dialogs.inputText(QString::fromLatin1(c.typed));
    NewMapScript(options, u"base\\maps"_s, QString::fromLatin1(c.mapBox));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter the name of this map script"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter Map Script Name"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, QString::fromLatin1(c.suggested));
    const QString created = u"base/maps/"_s + QString::fromLatin1(c.created);
    ASSERT_TRUE(QFileInfo(game.at(created)).isFile());
    EXPECT_EQ(QFileInfo(game.at(created)).size(), 0);
    EXPECT_EQ(editor.waitForArguments(), QStringList { QFileInfo(game.at(created)).absoluteFilePath() });
}

// dm1 has no script, so its own name is suggested; dm2 has one, found in any capitals, so nothing
// is. An empty map box leaves just ".scr". A typed name gets the extension if it lacks one:
// "arena" becomes arena.scr, while "Arena.SCR" stays as typed.
INSTANTIATE_TEST_SUITE_P(Names, NewScript,
    ::testing::Values(NewScriptCase { "dm1", "dm1.scr", "dm1.scr", "dm1.scr" },
        NewScriptCase { "dm2", "", "arena", "arena.scr" },
        NewScriptCase { "DM2", "", "Arena.SCR", "Arena.SCR" },
        NewScriptCase { "", ".scr", "start", "start.scr" }));

class NewScriptOverwrite : public ScriptTest, public ::testing::WithParamInterface<bool> { };

// The typed "DM2" becomes DM2.scr and is matched to dm2.scr ignoring case. The question uses the
// typed spelling, but the file on disk keeps its own, and no second file appears beside it.
TEST_P(NewScriptOverwrite, AsksAndOnYesEmptiesTheScriptBeforeTheEditorOpensIt)
{
    const bool yes = GetParam();
    dialogs.inputText(u"DM2"_s).answer(yes ? Answer::Yes : Answer::No);
    NewMapScript(options, u"base\\maps"_s, u"dm2"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"The file DM2.scr already exists!\r\nOverwrite?"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Overwrite file?"_s);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(game.entries(u"base/maps"_s), (QStringList { u"dm1.bsp"_s, u"dm2.bsp"_s, u"dm2.scr"_s }));
    EXPECT_EQ(game.read(u"base/maps/dm2.scr"_s), yes ? QByteArray() : QByteArray("old script\r\n"));
    // Waited for only on Yes; with no editor started, the wait would run to its time limit.
    if (yes) {
        EXPECT_EQ(editor.waitForArguments().size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, NewScriptOverwrite, ::testing::Bool());

TEST_F(ScriptTest, CancelOrAnEmptyNameCreatesNothing)
{
    // One answer for each of the two calls below, used in order: the first is cancelled, the
    // second gets an empty name.
    dialogs.inputCancel().inputText(QString());
    NewMapScript(options, u"base\\maps"_s, u"dm1"_s);
    NewMapScript(options, u"base\\maps"_s, u"dm1"_s);
    EXPECT_EQ(game.entries(u"base/maps"_s), (QStringList { u"dm1.bsp"_s, u"dm2.bsp"_s, u"dm2.scr"_s }));
}

// The single call is the message, so the folder is checked before any name is asked for.
TEST_F(ScriptTest, MissingFolderIsReportedAndNotCreated)
{
    dialogs.answer(Answer::OK);
    NewMapScript(options, u"Redemption\\maps"_s, u"dm1"_s);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Unable to create map script, directory 'Redemption\\maps' does not exist"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Directory does not exist"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
    EXPECT_FALSE(QFileInfo::exists(game.at(u"Redemption"_s)));
}

class NewScriptRefusedName : public ScriptTest, public ::testing::WithParamInterface<const char *> { };

// Three levels are listed because "..\x" would land in base and not in base/maps; a new file at
// any of them fails the test.
TEST_P(NewScriptRefusedName, StaysInTheMapsFolder)
{
    dialogs.inputText(QString::fromLatin1(GetParam())).answer(Answer::OK);
    NewMapScript(options, u"base\\maps"_s, u"dm1"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"You need to enter a valid name for the map script"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Invalid Name!"_s);
    EXPECT_EQ(game.entries(u"base"_s), QStringList { u"maps/"_s });
    EXPECT_EQ(game.entries(u"base/maps"_s), (QStringList { u"dm1.bsp"_s, u"dm2.bsp"_s, u"dm2.scr"_s }));
    EXPECT_EQ(game.entries(QString()), (QStringList { u"base/"_s, u"ctf/"_s }));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewScriptRefusedName, ::testing::Values("..\\x", "../x", "..", "c:x", "/tmp/x", "a*b", "x?"));

// "CTF\Maps" has to lead to the existing ctf/maps, whatever the capitals.
TEST_F(ScriptTest, ModFolderTakesTheNewScript)
{
    dialogs.inputText(u"ctf1"_s);
    NewMapScript(options, u"CTF\\Maps"_s, u"ctf1"_s);
    EXPECT_EQ(game.entries(u"ctf/maps"_s), QStringList { u"ctf1.scr"_s });
}

// dm1 has no script yet, so no overwrite question comes between the name and the failure. One
// message in all means that no editor error follows it.
TEST_F(ScriptTest, FrozenFolderSaysUnableToCreate)
{
    FrozenFolder frozen(game.at(u"base/maps"_s));
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    dialogs.inputText(u"dm1"_s).answer(Answer::OK);
    NewMapScript(options, u"base\\maps"_s, u"dm1"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
        u"Unabel to create 'dm1.scr' in 'base\\maps'\r\nCheck that the drive is not full"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Unable To Create File"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
    EXPECT_FALSE(QFileInfo::exists(game.at(u"base/maps/dm1.scr"_s)));
}

// The file is made before the editor is started, and a failed start does not take it away again.
TEST_F(ScriptTest, NewScriptStaysWhenTheEditorDoesNotStartAndTheUserIsTold)
{
    options.MapScriptEditor = game.at(u"no such editor"_s);
    dialogs.inputText(u"dm1"_s).answer(Answer::OK);
    NewMapScript(options, u"base\\maps"_s, u"dm1"_s);
    EXPECT_TRUE(QFileInfo(game.at(u"base/maps/dm1.scr"_s)).isFile());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Unable To Open Map Script"_s);
}

} // namespace
