// Deleting what the map box shows: a map alone or with every file of its base name,
// a demo or a cinematic, and what the map box shows afterwards.
#include "launcher/core/Options.h"
#include "launcher/maps/MapRename.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Runs the map box's delete command against a small game folder and checks what was asked, what
// left the disk and what the box shows afterwards. A test puts a name in the box with show(),
// queues the answers for the fake dialogs, calls the command, and then compares the dialogs,
// folders, log lines and shell state. The derived fixtures add a Trash folder or a table of cases
// to the same starting files. Where a folder is frozen, the test skips itself if freezing does not
// work on the machine.
class DeleteTest : public ::testing::Test {
protected:
    DeleteTest()
    {
        shell.context = RunContext(QString(), log.debugLog());
        // Four files share the base name dm1, one of them in capitals and one with two extensions.
        // Next to them lie near misses: dm10, dm1_x and adm1 contain the name but are other maps.
        // With dm2 and the notes folder, base/maps has the 9 entries that later tests count.
        for (const char *f : { "base/maps/dm1.bsp", "base/maps/dm1.scr", "base/maps/DM1.PTS",
                 "base/maps/dm1.bsp.bak", "base/maps/dm10.bsp", "base/maps/dm1_x.bsp", "base/maps/adm1.bsp",
                 "base/maps/dm2.bsp", "base/maps/notes/dm1_note.txt", "ctf/maps/dm1.bsp",
                 "base/demos/demo1.dm2", "base/video/intro.cin", "dm1.bsp" })
            game.write(QString::fromLatin1(f));
    }
    // Relists the loose maps of the chosen game folder each time, so a test that wants a list of
    // its own must set shell.maps after this call.
    void show(const QString &text, const QString &mod = QString())
    {
        shell.current.mapName = text;
        shell.current.modName = mod;
        shell.maps = LooseMapsOf(shell.current.gameDir());
    }

    GameFolder game;
    // Declared before shell, so it outlives the context that is built from its debug log.
    DebugLogCapture log;
    MapsShell shell;
    FakeDialogs dialogs;
    Options options;
};

// show() is not called, so the box is still empty and the click ends in a single message.
TEST_F(DeleteTest, EmptyMapBoxSaysNoMapSelected)
{
    dialogs.answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    EXPECT_EQ(MessageTexts(dialogs), QStringList { u"No map selected"_s });
    EXPECT_EQ(dialogs.messages()[0].title, u"No Map!"_s);
}

struct AllFilesCase {
    // Copied into the option as it stands: -1 takes every file of the base name, 0 takes the .bsp
    // alone.
    int16_t delAll;
    // Expected entries in the order the folder listing gives them. Unused places are null and are
    // left out when the list is built.
    const char *remaining[9];
};

void PrintTo(const AllFilesCase &c, std::ostream *os)
{
    *os << (c.delAll ? "AllFiles" : "TheBspOnly");
}

class DeleteMapFiles : public DeleteTest, public ::testing::WithParamInterface<AllFilesCase> { };

TEST_P(DeleteMapFiles, TakesTheBaseNameOrTheBspAndNothingElse)
{
    options.DelAllMapFiles = GetParam().delAll;
    show(u"dm1"_s);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);

    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Are you sure you want to delete the map \r\n'dm1'?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Confirm Map Deletion"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    // Buttons count from 0, so 1 is the second of Yes and No.
    EXPECT_EQ(dialogs.calls()[0].defaultButton, 1) << "No is the default";

    QStringList remaining;
    for (const char *name : GetParam().remaining) {
        if (name) remaining.append(QString::fromLatin1(name));
    }
    EXPECT_EQ(game.entries(u"base/maps"_s), remaining);
    // The delete stays within one maps folder. The subfolder, the mod's map of the same name and
    // the dm1.bsp at the game's root must all survive.
    EXPECT_EQ(game.entries(u"base/maps/notes"_s), QStringList { u"dm1_note.txt"_s });
    EXPECT_EQ(game.entries(u"ctf/maps"_s), QStringList { u"dm1.bsp"_s });
    EXPECT_TRUE(QFileInfo::exists(game.at(u"dm1.bsp"_s)));
    EXPECT_EQ(log.lines(), QStringList { u"Deleting file dm1..."_s });
}

// The listing sorts by character code: capitals come first, and '.' before '0' before '_' puts
// dm1.scr ahead of dm10.bsp and dm1_x.bsp. Folders end in a slash.
INSTANTIATE_TEST_SUITE_P(Option, DeleteMapFiles,
    ::testing::Values(AllFilesCase { -1, { "adm1.bsp", "dm10.bsp", "dm1_x.bsp", "dm2.bsp", "notes/" } },
        AllFilesCase { 0,
            { "DM1.PTS", "adm1.bsp", "dm1.bsp.bak", "dm1.scr", "dm10.bsp", "dm1_x.bsp", "dm2.bsp",
                "notes/" } }));

TEST_F(DeleteTest, AnsweringNoDeletesNothing)
{
    show(u"dm1"_s);
    dialogs.answer(Answer::No);
    cmdDeleteMap_Click(shell, options);
    EXPECT_EQ(game.entries(u"base/maps"_s).size(), 9);
    // No index was recorded as removed, so the map list was left alone along with the files.
    EXPECT_EQ(shell.removed, QList<int>());
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
}

TEST_F(DeleteTest, TheSelectedModsMapGoesAndBaseKeepsItsOwn)
{
    show(u"dm1"_s, u"ctf"_s);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    EXPECT_EQ(game.entries(u"ctf/maps"_s), QStringList());
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm1.bsp"_s));
    // The map is listed twice (mod and base): the first entry goes, the other is shown.
    EXPECT_EQ(shell.maps.count(u"dm1"_s), 1);
    // The text is the same as before the delete, but the entry now stands for base's map, as the
    // mod's file is gone.
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
}

// A desktop with a Trash: what goes is named in the question and can be taken back.
class DeleteToTrash : public DeleteTest {
protected:
    void SetUp() override
    {
        // The temporary data folder of the test's own environment, never the real one.
        trash = qEnvironmentVariable("XDG_DATA_HOME") + u"/Trash"_s;
        // A fatal failure in SetUp keeps the test body from running, so nothing is deleted if the
        // path lies outside the temporary folder.
        ASSERT_TRUE(trash.startsWith(QDir::tempPath() + QLatin1Char('/'))) << qPrintable(trash);
        // Having this folder is what sets these tests apart from the plain ones: with it the
        // question lists the files and they are moved, without it they are deleted outright.
        ASSERT_TRUE(QDir().mkpath(trash));
    }
    // Sorted by name with hidden files included, so a comparison with the full list also catches a
    // file that should not be there.
    QStringList trashed() const
    {
        return QDir(trash + u"/files"_s).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Where the Trash's record of a file says it came from.
    QString origin(const QString &name) const
    {
        QFile info(trash + u"/info/"_s + name + u".trashinfo"_s);
        if (!info.open(QIODevice::ReadOnly)) return QString();
        for (const QByteArray &line : info.readAll().split('\n')) {
            // Skips the five characters of "Path=". The Trash standard stores the path
            // percent-encoded, so it is decoded before it is compared with a real path.
            if (line.startsWith("Path=")) return QUrl::fromPercentEncoding(line.mid(5));
        }
        return QString();
    }
    QString trash;
};

// The option keeps its default here, which takes all files of the base name.
TEST_F(DeleteToTrash, TheQuestionNamesEveryFileOfTheMapAndTheTrashKeepsThem)
{
    show(u"dm1"_s);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);

    ASSERT_EQ(dialogs.calls().size(), 1);
    // Paths are given from the game folder down, one to a line, in the same order as a folder
    // listing.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Are you sure you want to delete the map \r\n'dm1'?\r\n\r\n"
        u"These files go to the Trash:\r\n"
        u"base/maps/DM1.PTS\r\nbase/maps/dm1.bsp\r\nbase/maps/dm1.bsp.bak\r\nbase/maps/dm1.scr"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Confirm Map Deletion"_s);
    EXPECT_EQ(game.entries(u"base/maps"_s),
        (QStringList { u"adm1.bsp"_s, u"dm10.bsp"_s, u"dm1_x.bsp"_s, u"dm2.bsp"_s, u"notes/"_s }));
    EXPECT_EQ(trashed(), (QStringList { u"DM1.PTS"_s, u"dm1.bsp"_s, u"dm1.bsp.bak"_s, u"dm1.scr"_s }));
    EXPECT_EQ(origin(u"dm1.scr"_s), QFileInfo(game.at(u"base/maps/dm1.scr"_s)).absoluteFilePath());
    // Four files went, but they were one map, so one list entry goes.
    EXPECT_EQ(shell.removed.size(), 1);
    EXPECT_FALSE(shell.maps.contains(u"dm1"_s)) << "the map's entry goes as before";
}

TEST_F(DeleteToTrash, OneFileIsNamedAlone)
{
    options.DelAllMapFiles = 0;
    show(u"dm1"_s);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Are you sure you want to delete the map \r\n'dm1'?\r\n\r\n"
        u"This file goes to the Trash:\r\nbase/maps/dm1.bsp"_s);
    EXPECT_EQ(trashed(), QStringList { u"dm1.bsp"_s });

    // The second half uses the same Trash. Clearing the recorded calls makes calls()[0] the demo's
    // question and not the map's.
    dialogs.clearCalls();
    show(u"Demo1.DM2"_s);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The question repeats the name as typed, while the path below it has the file's real spelling
    // on disk.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Are you sure you want to delete\r\nthe demo  Demo1.DM2?\r\n\r\n"
        u"This file goes to the Trash:\r\nbase/demos/demo1.dm2"_s);
    // The demo joins the map that was trashed before it.
    EXPECT_EQ(trashed(), (QStringList { u"demo1.dm2"_s, u"dm1.bsp"_s }));
    EXPECT_EQ(shell.current.mapName, QString());
    EXPECT_EQ(log.lines().last(), u"\tDemo1.DM2 deleted"_s);
}

TEST_F(DeleteToTrash, AFileTheTrashWillNotTakeStaysAndIsNamed)
{
    FrozenFolder frozen(trash);
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    options.DelAllMapFiles = 0;
    show(u"dm1"_s);
    // Two dialogs are expected: Yes answers the question, OK closes the error that follows.
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text,
        u"Error deleting map 'dm1'\r\n\r\nNot moved to the Trash:\r\nbase/maps/dm1.bsp"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Exclamation);
    EXPECT_TRUE(game.entries(u"base/maps"_s).contains(u"dm1.bsp"_s)) << "not deleted for good either";
    // As the file is still there, its list entry and the text in the box stay too.
    EXPECT_EQ(shell.removed, QList<int>());
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
}

class DeleteNotLoose : public DeleteTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(DeleteNotLoose, IsRefusedBeforeAnyQuestion)
{
    const QString map = QString::fromLatin1(GetParam());
    // The names go in untouched. " dm1" is looked for with its leading blank, "dm*" is no pattern,
    // and "../../dm1" would lead from base/maps to the dm1.bsp at the game's root, which is why
    // that file is checked at the end.
    show(map);
    dialogs.answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    // One dialog in all: the error comes instead of the question, not after it.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Can't find '"_s + map + u".bsp' \r\nThe map must be a seperate .bsp file\r\nto be deleted."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Delete Map Error!"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Exclamation);
    EXPECT_EQ(game.entries(u"base/maps"_s).size(), 9);
    EXPECT_TRUE(QFileInfo::exists(game.at(u"dm1.bsp"_s)));
}

// A packaged map, wildcards that would match loose maps, and ways out of the folder.
INSTANTIATE_TEST_SUITE_P(Names, DeleteNotLoose,
    ::testing::Values("sinpak1", "ctf/castle", "dm*", "d?1", "../../dm1", "..\\..\\dm1", " dm1"));

struct NeighbourCase {
    // Filled from the front; null places are skipped.
    const char *list[4];
    int index;
    const char *shown;
};

void PrintTo(const NeighbourCase &c, std::ostream *os)
{
    *os << "At" << c.index << "_in";
    for (const char *e : c.list) {
        if (e) *os << '_' << testsupport::CaseName(QString::fromLatin1(e));
    }
}

class NeighbourAfterDelete : public ::testing::TestWithParam<NeighbourCase> { };

TEST_P(NeighbourAfterDelete, ShowsTheEntryAtTheRemovedPlaceOrTheOneBefore)
{
    QStringList list;
    for (const char *e : GetParam().list) {
        if (e) list.append(QString::fromLatin1(e));
    }
    // The list passed in still holds the entry that is about to go, and the index is that entry's
    // place.
    EXPECT_EQ(EntryAfterRemoval(list, GetParam().index), QString::fromLatin1(GetParam().shown));
}

// Removing index 1 of a, dm1, z moves z into place 1, so z is shown. Removing index 2 of a, m, dm1
// leaves nothing at place 2, so the one before, m, is shown. A list of one leaves empty text. Of
// two equal entries the second takes over.
INSTANTIATE_TEST_SUITE_P(Lists, NeighbourAfterDelete,
    ::testing::Values(NeighbourCase { { "a", "dm1", "z" }, 1, "z" },
        NeighbourCase { { "dm1", "m", "z" }, 0, "m" }, NeighbourCase { { "a", "m", "dm1" }, 2, "m" },
        NeighbourCase { { "dm1" }, 0, "" }, NeighbourCase { { "a", "dm1", "dm1" }, 1, "dm1" }));

TEST_F(DeleteTest, TheEntryGoesFromTheListIgnoringCaseAndTheNextIsShown)
{
    show(u"DM1"_s);
    // The later checks rest on this order, with dm1 at index 1 and dm10 right behind it.
    ASSERT_EQ(shell.maps, (QStringList { u"adm1"_s, u"dm1"_s, u"dm10"_s, u"dm1_x"_s, u"dm2"_s }));
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    // DM1 in the box matched dm1 in the list. Once index 1 is gone, dm10 has moved up to it and
    // becomes the shown map.
    EXPECT_EQ(shell.removed, QList<int> { 1 });
    EXPECT_EQ(shell.maps, (QStringList { u"adm1"_s, u"dm10"_s, u"dm1_x"_s, u"dm2"_s }));
    EXPECT_EQ(shell.current.mapName, u"dm10"_s);
}

TEST_F(DeleteTest, MapTypedByHandNotInTheListLeavesTheListAndEmptiesTheBox)
{
    show(u"dm2"_s);
    // Set after show(), which would have listed dm2. The file exists and is deleted, but with no
    // entry to remove there is no neighbour to show, so the box is emptied.
    shell.maps = { u"adm1"_s, u"dm1"_s };
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    EXPECT_FALSE(game.entries(u"base/maps"_s).contains(u"dm2.bsp"_s));
    EXPECT_EQ(shell.maps, (QStringList { u"adm1"_s, u"dm1"_s }));
    EXPECT_EQ(shell.removed, QList<int>());
    EXPECT_EQ(shell.current.mapName, QString());
}

TEST_F(DeleteTest, FrozenMapsFolderSaysErrorAndKeepsTheEntry)
{
    FrozenFolder frozen(game.at(u"base/maps"_s));
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    show(u"dm1"_s);
    // Taken after show() has filled the list, to compare with once the delete has failed.
    const QStringList before = shell.maps;
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.messages().size(), 2);
    // Without a Trash the message names only the map and lists no files.
    EXPECT_EQ(dialogs.messages()[1].text, u"Error deleting map 'dm1'"_s);
    EXPECT_EQ(dialogs.messages()[1].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Exclamation);
    // None of dm1's four files went, so the folder still has all 9 entries.
    EXPECT_EQ(game.entries(u"base/maps"_s).size(), 9);
    EXPECT_EQ(shell.maps, before);
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
}

struct ItemDeleteCase {
    const char *shown;
    const char *type;
    const char *folder;
};

void PrintTo(const ItemDeleteCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.shown));
}

class DeleteItemFile : public DeleteTest, public ::testing::WithParamInterface<ItemDeleteCase> { };

// Demos and cinematics have no neighbour to move on to: after the delete the box is simply empty.
TEST_P(DeleteItemFile, AsksThenDeletesAndEmptiesTheBox)
{
    const ItemDeleteCase c = GetParam();
    const QString shown = QString::fromLatin1(c.shown);
    const QString type = QString::fromLatin1(c.type);
    show(shown);
    dialogs.answer(Answer::Yes);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Are you sure you want to delete\r\nthe "_s + type + u"  "_s + shown + u"?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Delete "_s + type + u"?"_s);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    // The fixture puts one file in each of these folders, so an empty listing proves that the
    // right one went.
    EXPECT_EQ(game.entries(QString::fromLatin1(c.folder)), QStringList());
    EXPECT_EQ(shell.current.mapName, QString());
    // The whole log is compared: one line for the start and one, indented by a tab, for the
    // result.
    EXPECT_EQ(log.lines(),
        (QStringList { u"Deleting file "_s + shown + u"..."_s, u"\t"_s + shown + u" deleted"_s }));
}

// Demo1.DM2 finds demo1.dm2 on disk whatever the case, while the question and the log keep the
// typed spelling.
INSTANTIATE_TEST_SUITE_P(Files, DeleteItemFile,
    ::testing::Values(ItemDeleteCase { "demo1.dm2", "demo", "base/demos" },
        ItemDeleteCase { "Demo1.DM2", "demo", "base/demos" },
        ItemDeleteCase { "intro.cin", "cin", "base/video" }));

TEST_F(DeleteTest, DemoKeptOnNoIsLoggedAsCanceled)
{
    show(u"demo1.dm2"_s);
    dialogs.answer(Answer::No);
    cmdDeleteMap_Click(shell, options);
    EXPECT_EQ(game.entries(u"base/demos"_s), QStringList { u"demo1.dm2"_s });
    EXPECT_EQ(shell.current.mapName, u"demo1.dm2"_s);
    EXPECT_EQ(log.lines().last(), u"\tdelete canceled"_s);
}

// The file is looked up before anything is asked, so a missing one brings a single message and no
// Yes or No.
TEST_F(DeleteTest, MissingDemoIsNamedInTheMessage)
{
    show(u"gone.dm2"_s);
    dialogs.answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to find demo gone.dm2"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Cant Find demo gone.dm2"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
}

TEST_F(DeleteTest, FrozenDemosFolderSaysUnableToDelete)
{
    FrozenFolder frozen(game.at(u"base/demos"_s));
    if (!frozen.active()) GTEST_SKIP() << "no way to make a folder unchangeable here";
    show(u"demo1.dm2"_s);
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    cmdDeleteMap_Click(shell, options);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, u"Unable to deletedemo"_s);
    EXPECT_EQ(dialogs.messages()[1].title, u"Unable To Delete demo"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Error);
    EXPECT_EQ(game.entries(u"base/demos"_s), QStringList { u"demo1.dm2"_s });
    EXPECT_EQ(shell.current.mapName, u"demo1.dm2"_s);
    // A failed delete ends with the same log line as a declined one; the second dialog is what
    // tells them apart.
    EXPECT_EQ(log.lines().last(), u"\tdelete canceled"_s);
}

} // namespace
