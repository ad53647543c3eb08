// Renaming what the map box shows: maps (with their script), demos and cinematics,
// on temporary game folders.
#include "launcher/maps/MapRename.h"

#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Each test puts a name in the map box of a window double, queues the dialog answers the user
// would give, and runs the rename command on real files in a temporary folder. The outcome is then
// read from four places: the dialogs asked, the folder's entries, the debug log and the state of
// the shell. The answers must be queued before the command runs, because it asks its questions
// while it is running. Maps go through one set of questions and messages, demos and cinematics
// through another, chosen by what the box shows. The parameterised suites reuse the same fixture,
// so their cases start from the same files.
const QString kCharacterMessage = u"A map name can not contain any of the following characters:\r\n"
                                  u"      \\ / : ; * \" ? < > | or a space"_s;

class RenameTest : public ::testing::Test {
protected:
    RenameTest()
    {
        // The shell's context carries the captured log, which is how the "renaming file" lines
        // reach log.lines().
        shell.context = RunContext(QString(), log.debugLog());
        for (const char *f : { "base/maps/dm1.bsp", "base/maps/dm1.scr", "base/maps/dm1.pts",
                 "base/maps/dm10.bsp", "base/maps/DM3.BSP", "base/maps/notes/dm1_note.txt",
                 "ctf/maps/dm1.bsp", "base/demos/demo1.dm2", "base/video/intro.cin" })
            game.write(QString::fromLatin1(f));
        // Reads the folders, so it has to come after the files are written.
        shell.maps = LooseMapsOf(u"base"_s);
    }
    // Puts the box and the selected mod in place as if the user had chosen them. The mod is set
    // before the list is read, because gameDir() is asked for the folder to list.
    void show(const QString &text, const QString &mod = QString())
    {
        shell.current.mapName = text;
        shell.current.modName = mod;
        shell.maps = LooseMapsOf(shell.current.gameDir());
    }

    // Declared first, so the folder exists before the log, shell and dialogs are built and is
    // removed after they are gone.
    GameFolder game;
    DebugLogCapture log;
    MapsShell shell;
    FakeDialogs dialogs;
};

// Nothing is shown first, so the box is still empty. The log stays empty too: the command stops
// before it writes its "renaming file" line.
TEST_F(RenameTest, EmptyMapBoxSaysNoMapSelected)
{
    dialogs.answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"No map selected"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"No Map!"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Information);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(RenameTest, BlankTextIsTrimmedAndWrittenBackThenNoMapSelected)
{
    show(u"   "_s);
    dialogs.answer(Answer::OK);
    cmdRenameMap_Click(shell);
    EXPECT_EQ(MessageTexts(dialogs), QStringList { u"No map selected"_s });
    // A null and an empty QString compare equal, so this holds for either kind of empty text.
    EXPECT_EQ(shell.current.mapName, QString());
}

// No sinpak1.bsp lies in the folders. Counting calls() and not just messages() also proves that no
// new name was asked for, while the log line shows that the attempt was noted before it failed.
TEST_F(RenameTest, MapOnlyInsideAnArchiveIsNotFoundBeforeAnyQuestion)
{
    show(u"sinpak1"_s);
    dialogs.answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Map 'sinpak1' not found\r\nUnable to rename"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Unable To Rename Map!"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
    EXPECT_EQ(log.lines(), QStringList { u"renaming file sinpak1..."_s });
}

// The check for an existing map ignores case, so "DM1" collides with the dm1.bsp being renamed.
// The refusal leads back to the question, and only the queued cancel ends the loop: input,
// message, input makes three calls.
TEST_F(RenameTest, SameNameInOtherCapitalsIsRefusedAsExistingAndAskedAgain)
{
    show(u"dm1"_s);
    dialogs.inputText(u"DM1"_s).answer(Answer::OK).inputCancel();
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter new name for 'dm1'"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Rename Map"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, u"dm1"_s);
    EXPECT_EQ(dialogs.calls()[1].title, u"Map DM1 already exists"_s);
    EXPECT_EQ(dialogs.calls()[1].text,
        u"A map named DM1 aleady exists in\r\n'base\\maps\\.Please use another name"_s);
    EXPECT_EQ(dialogs.calls()[1].icon, Icon::Information);
    EXPECT_EQ(dialogs.calls()[2].kind, FakeDialogs::Kind::Input);
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm1.bsp"_s));
    EXPECT_EQ(shell.refreshes, 0);
}

// An entry called plain "dm2", with no .bsp, is enough to block the name. It gets a different
// title and text from those for an existing map.
TEST_F(RenameTest, NameOfAnEntryWithoutExtensionIsRefusedAsExisting)
{
    game.write(u"base/maps/dm2"_s);
    show(u"dm1"_s);
    dialogs.inputText(u"dm2"_s).answer(Answer::OK).inputCancel();
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Already Exsits"_s);
    EXPECT_EQ(dialogs.messages()[0].text, u"A map named 'dm2' already exsists in 'base\\maps\\'"_s);
}

TEST_F(RenameTest, TheUnchangedNameAnEmptyAnswerAndCancelChangeNothing)
{
    // An optional without a value stands for the Cancel button; the blank answer is a text that
    // trims to nothing.
    for (const std::optional<QString> &answer :
        { std::optional<QString>(u"dm1"_s), std::optional<QString>(u"   "_s), std::optional<QString>() }) {
        show(u"dm1"_s);
        if (answer)
            dialogs.inputText(*answer);
        else
            dialogs.inputCancel();
        RenameMap(shell);
    }
    EXPECT_EQ(dialogs.messages().size(), 0);
    EXPECT_EQ(shell.refreshes, 0);
    // The order is case-sensitive: "DM3.BSP" comes before the small letters, and "dm1.scr" before
    // "dm10.bsp" because '.' sorts before '0'.
    EXPECT_EQ(game.entries(u"base/maps"_s),
        (QStringList { u"DM3.BSP"_s, u"dm1.bsp"_s, u"dm1.pts"_s, u"dm1.scr"_s, u"dm10.bsp"_s, u"notes/"_s }));
}

class RenameRefusedName : public RenameTest, public ::testing::WithParamInterface<const char *> { };

// After the refusal the second answer is the unchanged name "dm1", which ends the command without
// a message. That gives one message box among three calls.
TEST_P(RenameRefusedName, ShowsTheCharacterMessageAndAsksAgain)
{
    game.write(u"x.bsp"_s); // beside the game folder's "base": a way out must not find it
    show(u"dm1"_s);
    dialogs.inputText(QString::fromUtf8(GetParam())).answer(Answer::OK).inputText(u"dm1"_s);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, kCharacterMessage);
    EXPECT_EQ(dialogs.messages()[0].title, u"Rename Map"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
    EXPECT_EQ(dialogs.calls().size(), 3) << "asked again after the message";
    EXPECT_EQ(game.entries(u"base/maps"_s),
        (QStringList { u"DM3.BSP"_s, u"dm1.bsp"_s, u"dm1.pts"_s, u"dm1.scr"_s, u"dm10.bsp"_s, u"notes/"_s }));
    // Listing the top folder as well shows that no file was moved up and out of base/maps.
    EXPECT_EQ(game.entries(QString()), (QStringList { u"base/"_s, u"ctf/"_s, u"x.bsp"_s }));
}

// Seen from base/maps, "../../x" leads to the x.bsp written above, so a check for existing files
// made first would give the wrong message. ".." has none of the characters the message lists and
// is still refused with it.
INSTANTIATE_TEST_SUITE_P(Names, RenameRefusedName,
    ::testing::Values("my map", "a:b", "what?", "star*", "..\\..\\x", "../../x", "..", "c:x", "sub/dm4",
        "pipe|", "semi;colon", "quote\""));

class RenameWithScript : public RenameTest, public ::testing::WithParamInterface<bool> { };

// The map takes its new name whatever the answer; Yes or No decides only about dm1.scr. The list
// is rebuilt once in both cases, and the box ends up showing the new name.
TEST_P(RenameWithScript, AsksAboutTheScriptAndRebuildsTheList)
{
    const bool yes = GetParam();
    show(u"dm1"_s);
    // Blanks around the name are trimmed, so the question speaks of 'arena2.scr'; a blank inside a
    // name is refused, as "my map" is above.
    dialogs.inputText(u"  arena2  "_s).answer(yes ? Answer::Yes : Answer::No);
    cmdRenameMap_Click(shell);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
        u"A map script was found for this map, do you want to remane the\r\nscript file to 'arena2.scr'?"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);

    // dm1.pts keeps its name in both lists, since only the script is offered to follow the map.
    const QStringList expected = yes ? QStringList { u"DM3.BSP"_s, u"arena2.bsp"_s, u"arena2.scr"_s,
        u"dm1.pts"_s, u"dm10.bsp"_s, u"notes/"_s }
                                     : QStringList { u"DM3.BSP"_s, u"arena2.bsp"_s, u"dm1.pts"_s,
                                           u"dm1.scr"_s, u"dm10.bsp"_s, u"notes/"_s };
    EXPECT_EQ(game.entries(u"base/maps"_s), expected);
    EXPECT_EQ(game.entries(u"base/maps/notes"_s), QStringList { u"dm1_note.txt"_s }) << "the note stays";

    EXPECT_EQ(shell.refreshes, 1);
    EXPECT_EQ(shell.textAtRefresh, QStringList { QString() }) << "the box is emptied before the rebuild";
    EXPECT_EQ(shell.enabledCalls, (QList<bool> { false, true }));
    EXPECT_EQ(shell.current.mapName, u"arena2"_s);
    EXPECT_TRUE(shell.maps.contains(u"arena2"_s));
    // ctf/maps still has a dm1.bsp, but with no mod selected only base/maps is listed, so the old
    // name must be gone.
    EXPECT_FALSE(shell.maps.contains(u"dm1"_s));
    EXPECT_EQ(log.lines(), QStringList { u"renaming file dm1..."_s });
}

INSTANTIATE_TEST_SUITE_P(Answers, RenameWithScript, ::testing::Bool());

// dm1.scr is not taken for a script of dm10, so the new name is the only question.
TEST_F(RenameTest, MapWithoutScriptAsksNothingMore)
{
    show(u"dm10"_s);
    dialogs.inputText(u"dm11"_s);
    cmdRenameMap_Click(shell);
    EXPECT_EQ(dialogs.messages().size(), 0);
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm11.bsp"_s));
    EXPECT_EQ(shell.current.mapName, u"dm11"_s);
}

// The typed "dm3" finds DM3.BSP, and the new file gets a small ".bsp" whatever the old extension
// looked like.
TEST_F(RenameTest, MapTypedInOtherCapitalsRenamesTheFileAsItIsSpelled)
{
    show(u"dm3"_s);
    dialogs.inputText(u"Castle"_s);
    cmdRenameMap_Click(shell);
    EXPECT_EQ(game.entries(u"base/maps"_s),
        (QStringList {
            u"Castle.bsp"_s, u"dm1.bsp"_s, u"dm1.pts"_s, u"dm1.scr"_s, u"dm10.bsp"_s, u"notes/"_s }));
}

// With ctf selected, its own dm1.bsp is the one renamed. The script in base/maps belongs to the
// map of the same name there and must not bring up the script question.
TEST_F(RenameTest, TheSelectedModsMapIsRenamedAndBaseKeepsItsOwn)
{
    show(u"dm1"_s, u"ctf"_s);
    dialogs.inputText(u"ctf2"_s);
    cmdRenameMap_Click(shell);
    EXPECT_EQ(dialogs.messages().size(), 0) << "the mod's map has no script";
    EXPECT_EQ(game.entries(u"ctf/maps"_s), QStringList { u"ctf2.bsp"_s });
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm1.bsp"_s));
}

TEST_F(RenameTest, FrozenMapsFolderGivesTheMessageAndChangesNothingElse)
{
    // Local to the test, so it is destroyed before the fixture's folder: the folder can be changed
    // again by the time the temporary files are removed.
    FrozenFolder frozen(game.at(u"base/maps"_s));
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    show(u"dm1"_s);
    dialogs.inputText(u"arena2"_s).answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
        u"Unable To Rename Map dm1\r\nPlease ensure that the file is not in use "_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Unable To Rename Map!"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
    // A failed rename leaves the window alone: no rebuild, and the old name stays in the box.
    EXPECT_EQ(shell.refreshes, 0);
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
    EXPECT_EQ(game.entries(u"base/maps"_s),
        (QStringList { u"DM3.BSP"_s, u"dm1.bsp"_s, u"dm1.pts"_s, u"dm1.scr"_s, u"dm10.bsp"_s, u"notes/"_s }));
}

// The map is renamed before its script, and a script that fails does not undo that. The first
// message is the script question, the second the error; the box and list still move on to arena2,
// because the .bsp already has that name.
TEST_F(RenameTest, ScriptThatCannotFollowIsReportedAndTheListStillFollowsTheMap)
{
    game.write(u"base/maps/arena2.scr"_s); // already there: the script cannot take the name
    show(u"dm1"_s);
    dialogs.inputText(u"arena2"_s).answer(Answer::Yes).answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].title, u"Unable To Rename Map!"_s);
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm1.scr"_s));
    EXPECT_EQ(shell.current.mapName, u"arena2"_s);
    EXPECT_EQ(shell.refreshes, 1);
}

struct FileRenameCase {
    const char *shown;
    const char *folder;
    const char *typed;
    // The full file name, expected both in the folder and in the box, which keeps the extension
    // for these files.
    const char *renamedTo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FileRenameCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ QString::fromLatin1(c.shown), QString::fromLatin1(c.typed) });
}

class RenameItemFile : public RenameTest, public ::testing::WithParamInterface<FileRenameCase> { };

// Takes a single question and no message box. Success adds a second log line with the old and new
// names, which a map rename does not write.
TEST_P(RenameItemFile, RenamesInItsFolderAndShowsTheNewName)
{
    const FileRenameCase c = GetParam();
    const QString shown = QString::fromLatin1(c.shown);
    show(shown);
    dialogs.inputText(QString::fromLatin1(c.typed));
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The question names the kind of file: "demo" for base/demos and "cin" for the video folder.
    const QString type = QString::fromLatin1(c.folder) == u"base/demos"_s ? u"demo"_s : u"cin"_s;
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter a new name for this "_s + type);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter new name"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, shown);
    // Each of these folders starts with one file, so a list of one also proves that the old name
    // is gone.
    EXPECT_EQ(game.entries(QString::fromLatin1(c.folder)), QStringList { QString::fromLatin1(c.renamedTo) });
    EXPECT_EQ(shell.current.mapName, QString::fromLatin1(c.renamedTo));
    EXPECT_EQ(log.lines(),
        (QStringList { u"renaming file "_s + shown + u"..."_s,
            u"\t"_s + shown + u" is now "_s + QString::fromLatin1(c.renamedTo) }));
}

// A missing extension is added ("run2" becomes run2.dm2), while a typed one is kept in its own
// capitals and not doubled (" Run2.DM2 " becomes Run2.DM2). "DEMO1.DM2" finds demo1.dm2, though
// the question and log repeat the name as shown.
INSTANTIATE_TEST_SUITE_P(Files, RenameItemFile,
    ::testing::Values(FileRenameCase { "demo1.dm2", "base/demos", "run2", "run2.dm2" },
        FileRenameCase { "demo1.dm2", "base/demos", " Run2.DM2 ", "Run2.DM2" },
        FileRenameCase { "DEMO1.DM2", "base/demos", "run3.dm2", "run3.dm2" },
        FileRenameCase { "intro.cin", "base/video", "start", "start.cin" }));

struct FileRefusal {
    const char *typed;
    const char *title;
    const char *text;
};

void PrintTo(const FileRefusal &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.typed));
}

class RenameItemRefused : public RenameTest, public ::testing::WithParamInterface<FileRefusal> { };

// A refusal ends the command here and logs "rename canceled", where a refused map name brings the
// question back.
TEST_P(RenameItemRefused, GivesItsMessageAndRenamesNothing)
{
    const FileRefusal c = GetParam();
    // Needed by the last case: "TAKEN" becomes TAKEN.dm2, which collides with this file once case
    // is ignored.
    game.write(u"base/demos/taken.dm2"_s);
    show(u"demo1.dm2"_s);
    dialogs.inputText(QString::fromUtf8(c.typed)).answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Exclamation);
    EXPECT_EQ(game.entries(u"base/demos"_s), (QStringList { u"demo1.dm2"_s, u"taken.dm2"_s }));
    EXPECT_EQ(shell.current.mapName, u"demo1.dm2"_s);
    EXPECT_EQ(log.lines(), (QStringList { u"renaming file demo1.dm2..."_s, u"\trename canceled"_s }));
}

// ".dm2" is refused because nothing is left once the extension is taken off. The others hold a
// path, a drive or a wildcard.
INSTANTIATE_TEST_SUITE_P(Names, RenameItemRefused,
    ::testing::Values(FileRefusal { ".dm2", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal { "..", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal { "..\\run", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal { "../run", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal { "c:run", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal { "r?n", "Invalid Name!", "You need to enter a valid name for the demo" },
        FileRefusal {
            "TAKEN", "Can't rename demo", "A demo named 'TAKEN.dm2' already exsists in 'base\\demos\\'" }));

// "DEMO1" becomes DEMO1.dm2, the same file once case is ignored, and counts as no change. Maps
// differ here: the same kind of answer gets an "already exists" message.
TEST_F(RenameTest, DemoGivenItsOwnNameInOtherCapitalsChangesNothingAndSaysNothing)
{
    show(u"demo1.dm2"_s);
    dialogs.inputText(u"DEMO1"_s);
    cmdRenameMap_Click(shell);
    EXPECT_EQ(dialogs.messages().size(), 0);
    EXPECT_EQ(game.entries(u"base/demos"_s), QStringList { u"demo1.dm2"_s });
    EXPECT_EQ(log.lines().last(), u"\trename canceled"_s);
}

// The one call is the message itself, so the search for the file comes before the question for a
// new name.
TEST_F(RenameTest, DemoNotFoundAsksNothing)
{
    show(u"gone.dm2"_s);
    dialogs.answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to find demo"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
}

// The name is accepted and only the rename on disk fails, so the box must go on showing the file
// that is still there.
TEST_F(RenameTest, FrozenDemosFolderSaysErrorRenaming)
{
    FrozenFolder frozen(game.at(u"base/demos"_s));
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    show(u"demo1.dm2"_s);
    dialogs.inputText(u"run2"_s).answer(Answer::OK);
    cmdRenameMap_Click(shell);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"Error renaming demo"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Error renaming demo"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Error);
    EXPECT_EQ(game.entries(u"base/demos"_s), QStringList { u"demo1.dm2"_s });
    EXPECT_EQ(shell.current.mapName, u"demo1.dm2"_s);
}

} // namespace
