// The "/map:" value: names, "?", and map files given by path fetched into "base".
#include "launcher/launch/MapToUse.h"

#include "shared/RunContext.h"
#include "tests/support/CaseName.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

namespace {

// ChooseMap() turns the value of the switch into a map name or the order to end the program, and
// these tests check that result along with its side effects. The fixture lays out a game with a
// base folder and a "ctf" mod, and a Downloads folder outside the game for files that must be
// fetched. The game folder is the current directory, as base and the mod are looked up from there.
// Answers for dialogs are queued before the call; copies, messages and the debug log are examined
// after it.
class MapToUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(u"SiN/base/maps"_s));
        // Spelled "Maps" here but "maps" in base, so the lookups meet both spellings.
        ASSERT_TRUE(QDir(root.path()).mkpath(u"SiN/ctf/Maps"_s));
        ASSERT_TRUE(QDir(root.path()).mkpath(u"Downloads"_s));
        cd = std::make_unique<testsupport::CurrentDirGuard>(game());
    }
    QString game() const { return root.path() + u"/SiN"_s; }
    // Puts a file outside the game and returns its path in the spelling given. The file is closed
    // on return, so its bytes can be copied right away.
    QString download(const QString &name, const QByteArray &bytes = "BSP")
    {
        const QString path = root.path() + u"/Downloads/"_s + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static void touch(const QString &path)
    {
        // Opening for writing is enough to create an empty file. These tests look only at whether
        // such a file exists.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QByteArray readLog()
    {
        QFile f(DebugLogPath());
        // A log that was never written reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::TempEnv env;
    QTemporaryDir root;
    // Destroyed before root, as members go in reverse order, so the guard is gone before its
    // folder is deleted.
    std::unique_ptr<testsupport::CurrentDirGuard> cd;
    // The run's switches and log.
    RunContext run;
};

struct NameCase {
    const char *value;
    const char *map;
};

// The suite below has no function for naming its tests, so they are only numbered, and this text
// tells which value failed.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.value));
}

class MapNameTest : public MapToUseTest, public ::testing::WithParamInterface<NameCase> { };

TEST_P(MapNameTest, NameWithoutPath)
{
    FakeDialogs dialogs; // none expected
    // "old" stands for the map chosen so far. It must not turn up in any result: an empty value
    // stays empty and does not fall back to it.
    const MapChoice c = ChooseMap(QString::fromLatin1(GetParam().value), u"old"_s, u"base"_s, run);
    EXPECT_FALSE(c.endProgram);
    EXPECT_EQ(c.map, QString::fromLatin1(GetParam().map));
}

// Only ".bsp" is cut off, in any case, and the rest keeps its spelling: "DM1.BSP" gives "DM1".
// Other endings such as ".dm2" stay, as they are part of the name.
INSTANTIATE_TEST_SUITE_P(Names, MapNameTest,
    ::testing::Values(NameCase { "dm1", "dm1" }, NameCase { "dm1.bsp", "dm1" }, NameCase { "DM1.BSP", "DM1" },
        NameCase { "demo1.dm2", "demo1.dm2" }, NameCase { "intro.cin", "intro.cin" },
        // "/" without an existing file: a packaged map's subfolder.
        NameCase { "ctf/castle", "ctf/castle" }, NameCase { "", "" }));

TEST_F(MapToUseTest, QuestionMarkAsksAndTakesTheAnswerAsAName)
{
    FakeDialogs dialogs;
    dialogs.inputText(u"C:\\maps\\DM5.bsp"_s);
    // The second argument, the map so far, is what the dialog offers as its default text.
    const MapChoice c = ChooseMap(u"?"_s, u"dm2"_s, u"base"_s, run);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter the name of the map"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter The Map Name"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, u"dm2"_s);
    EXPECT_FALSE(c.endProgram);
    // An answer is a name: no path handling, only ".bsp" goes.
    EXPECT_EQ(c.map, u"C:\\maps\\DM5"_s);
}

TEST_F(MapToUseTest, QuestionMarkWithoutAnswerEnds)
{
    run = RunContext(QString(), DebugLog::On());
    // Cancelling and confirming an empty text must end alike. Both passes write to the same log,
    // so its lines are expected twice.
    for (const bool cancel : { true, false }) {
        FakeDialogs dialogs;
        if (cancel)
            dialogs.inputCancel();
        else
            dialogs.inputText(QString());
        EXPECT_TRUE(ChooseMap(u"?"_s, QString(), u"base"_s, run).endProgram);
    }
    EXPECT_EQ(readLog(),
        QByteArray("\tmap = ?, bringing up map requester\r\n\tno map, closing Tarvex...\r\n"
                   "\tmap = ?, bringing up map requester\r\n\tno map, closing Tarvex...\r\n"));
}

TEST_F(MapToUseTest, PathNotInBaseNorModIsCopiedIntoBaseMaps)
{
    run = RunContext(QString(), DebugLog::On());
    // The folder is still empty, so rmdir() removes it, and the copy has to create it again.
    QDir(game()).rmdir(u"base/maps"_s);
    const QString src = download(u"DM9.bsp"_s, "the map");
    // The switch value arrives lower-cased; the file is found ignoring case.
    FakeDialogs dialogs;
    // The whole path is lowered, the temporary folder's name included. The copy and the map take
    // the spelling of the value, "dm9", not the "DM9" on disk.
    const MapChoice c = ChooseMap(src.toLower(), QString(), u"ctf"_s, run);
    EXPECT_FALSE(c.endProgram);
    EXPECT_EQ(c.map, u"dm9"_s);
    QFile copy(game() + u"/base/maps/dm9.bsp"_s);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the map"));
    EXPECT_TRUE(QFileInfo::exists(src)) << "kept without /delfile";
    // The order of the lines is the order of the search: base first, then the current mod, and a
    // copy only when both lack the file.
    EXPECT_EQ(readLog(),
        ("\tmap name contains path...\r\n"
         "\tmap file name : dm9.bsp\r\n"
         "\tmap path : maps\\\r\n"
         "\tchecking base...\r\n"
         "\tmap not found, checking current mod dir...\r\n"
         "\tfile not found, copying to base...\r\n"
         "\tno maps\\ in base, creating one...\r\n"
         "\tcopying file...\r\n"
         "\tcompleted map procesing...\r\n"));
}

TEST_F(MapToUseTest, FoundInBaseOrModIsNotCopied)
{
    const QString src = download(u"dm7.bsp"_s);
    touch(game() + u"/base/maps/DM7.bsp"_s);
    FakeDialogs dialogs;
    EXPECT_EQ(ChooseMap(src, QString(), u"base"_s, run).map, u"dm7"_s);
    // The game already has "DM7.bsp". Where file names are case-sensitive, a needless copy would
    // stand beside it as "dm7.bsp".
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/maps/dm7.bsp"_s));

    // A ".dm2" file is looked for in "demos" instead of "maps", and the mod "CTF" must match the
    // folder "ctf". Had it been missed, the copy would have created "demos" in base.
    const QString demo = download(u"duel.dm2"_s);
    ASSERT_TRUE(QDir(game()).mkpath(u"ctf/demos"_s));
    touch(game() + u"/ctf/demos/duel.dm2"_s);
    EXPECT_EQ(ChooseMap(demo, QString(), u"CTF"_s, run).map, u"duel.dm2"_s);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/demos"_s));
}

TEST_F(MapToUseTest, BackslashPathIsAPathEvenOnLinux)
{
    ASSERT_TRUE(QDir(root.path()).mkpath(u"SiN/incoming"_s));
    touch(game() + u"/incoming/Arena.bsp"_s);
    FakeDialogs dialogs;
    // The path is relative to the game folder and differs from the file in case. The copy is named
    // after the value, "arena.bsp".
    EXPECT_EQ(ChooseMap(u"incoming\\arena.bsp"_s, QString(), u"base"_s, run).map, u"arena"_s);
    EXPECT_TRUE(QFileInfo::exists(game() + u"/base/maps/arena.bsp"_s));
}

TEST_F(MapToUseTest, MissingFileGivesTheCopyErrorAndEnds)
{
    run = RunContext(QString(), DebugLog::On());
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    const MapChoice c = ChooseMap(u"c:\\downloads\\gone.bsp"_s, QString(), u"base"_s, run);
    EXPECT_TRUE(c.endProgram);
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The source is quoted as it was given, while the target is the full path in the system's own
    // separators.
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error copying 'c:\\downloads\\gone.bsp'\r\nto '"_s
            + QDir::toNativeSeparators(QDir::currentPath() + u"/base/maps/gone.bsp"_s) + u"'"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Copy 'gone.bsp'"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
    // Only the end is compared, as the lines before it belong to the search and not to the
    // failure.
    EXPECT_TRUE(readLog().endsWith("\tcopying file...\r\n\terror copying map, closing Tarvex...\r\n"));
}

TEST_F(MapToUseTest, MissingFileByLinuxPathGivesTheCopyErrorAndEnds)
{
    run = RunContext(QString(), DebugLog::On());
    const QString missing = root.path() + u"/Downloads/Gone.bsp"_s;
    // A path from the root counts as a path even when no file is there. That makes a missing file
    // a copy error rather than an odd map name.
    EXPECT_TRUE(IsMapPath(missing));
    EXPECT_FALSE(IsMapPath(u"ctf/castle"_s)) << "a packaged map keeps its subfolder";
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    const MapChoice c = ChooseMap(missing, QString(), u"base"_s, run);
    EXPECT_TRUE(c.endProgram);
    ASSERT_EQ(dialogs.calls().size(), 1);
    // Here the value keeps its capital, so both the message and the target name show "Gone.bsp".
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error copying '"_s + missing + u"'\r\nto '"_s + QDir::currentPath() + u"/base/maps/Gone.bsp'"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Copy 'Gone.bsp'"_s);
    EXPECT_TRUE(readLog().endsWith("\tcopying file...\r\n\terror copying map, closing Tarvex...\r\n"));
}

TEST_F(MapToUseTest, AFifoGivenAsTheMapIsNeverOpened)
{
    const QString fifo = root.path() + u"/Downloads/pipe.bsp"_s;
    // A FIFO exists like a file, so a check for existence alone would let it through to the copy.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // A copy that opened it would wait for a writer for ever.
    EXPECT_TRUE(ChooseMap(fifo, QString(), u"base"_s, run).endProgram);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Copy 'pipe.bsp'"_s);
    EXPECT_FALSE(QFileInfo::exists(game() + u"/base/maps/pipe.bsp"_s));
}

TEST_F(MapToUseTest, NameThatLeavesItsFolderIsRefused)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // The last part of the path is "..", which as a target below base/maps would name the folder
    // above it.
    EXPECT_TRUE(ChooseMap(u"maps\\.."_s, QString(), u"base"_s, run).endProgram);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Copy '..'"_s);
}

TEST_F(MapToUseTest, DelfileRemovesTheOriginalAfterTheCopy)
{
    // The switch is recognized in any case. The "/map:x" in this line plays no part, as the test
    // passes its value to ChooseMap() directly.
    run = RunContext::FromCommandLine(u"/map:x /DelFile"_s);
    const QString src = download(u"dm8.bsp"_s);
    FakeDialogs dialogs;
    EXPECT_EQ(ChooseMap(src, QString(), u"base"_s, run).map, u"dm8"_s);
    // Both checks belong together: the original may go only once the copy is in place.
    EXPECT_TRUE(QFileInfo::exists(game() + u"/base/maps/dm8.bsp"_s));
    EXPECT_FALSE(QFileInfo::exists(src));
}

TEST_F(MapToUseTest, DelfileThatFailsTellsAndGoesOn)
{
    TARVEX_RUN_UNPRIVILEGED();
    run = RunContext::FromCommandLine(u"/delfile"_s);
    // A read-only folder keeps its files from being deleted.
    const QString src = download(u"dm6.bsp"_s);
    // Kept so that each way out of the test can put the folder back as it was.
    QFile::Permissions keep = QFileInfo(root.path() + u"/Downloads"_s).permissions();
    ASSERT_TRUE(QFile::setPermissions(root.path() + u"/Downloads"_s, QFile::ReadOwner | QFile::ExeOwner));
    const bool canStillDelete = QFileInfo(root.path() + u"/Downloads"_s).isWritable();
    // A user who can still write here would delete the file after all. The permissions are put
    // back first, as GTEST_SKIP() returns at once.
    if (canStillDelete) {
        QFile::setPermissions(root.path() + u"/Downloads"_s, keep);
        GTEST_SKIP() << "this user deletes files in read-only folders";
    }
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // The map is still returned, because the copy has succeeded. The failed delete costs one
    // message and does not end the program.
    EXPECT_EQ(ChooseMap(src, QString(), u"base"_s, run).map, u"dm6"_s);
    // Put back before the ASSERT below can leave the test, so that the temporary folder can be
    // removed.
    QFile::setPermissions(root.path() + u"/Downloads"_s, keep);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to delete "_s + src);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Delete dm6.bsp"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::Icon::Error);
}

} // namespace
