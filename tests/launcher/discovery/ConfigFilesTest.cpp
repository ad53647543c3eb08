// Creating configs with every step and message, and the autoexec copy before a launch.
#include "launcher/discovery/ConfigFiles.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "shared/DebugLog.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/StuckFifo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using discoverytest::GameFolder;
using discoverytest::GlobalsGuard;
using discoverytest::OpenRecorder;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Runs NewConfig and CopyAutoexecFromBase against real files in a temp game folder and checks the
// bytes they leave there. Each NewConfig test queues the replies its dialogs will get, makes the
// call, then checks the recorded dialogs, the folder or the files handed to the shell. The replies
// must be queued first, in the order the dialogs appear. The copy tests need no dialogs: they
// check the returned flag and the mod's folder. The expected header line of a new config is built
// here from today's date in the system locale's short form, as Latin-1 with a CRLF end.
QByteArray createdLine()
{
    return "//created on " + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1()
        + "\r\n";
}

class NewConfigTest : public ::testing::Test {
protected:
    // The command is emptied so that a created file holds only the header line unless a test sets
    // one. The folders are capitalised while most tests pass "base", so the folder has to be found
    // ignoring case.
    void SetUp() override
    {
        discoverytest::opts().AlwaysIncCommand.clear();
        game.dir(u"Base"_s);
        game.dir(u"Mod"_s);
    }
    // The recorder stores absolute local paths, so expected paths need the temp folder in front.
    QString abs(const QString &rel) const { return QDir(game.path()).filePath(rel); }
    // Declared first, so it saves the options before SetUp changes them and restores them after
    // the other members are gone.
    GlobalsGuard globals;
    GameFolder game;
    MainState state; // the mod box as the rules read it
    // While this lives, "file" URLs opened through QDesktopServices land in its list instead of
    // starting the desktop's editor.
    OpenRecorder shell;
    FakeDialogs dialogs;
};

TEST_F(NewConfigTest, AFolderWithoutAutoexecGetsOneWithTheAlwaysIncludedCommand)
{
    // The accented letter shows the encoding: U+00E9 must reach the file as the single Latin-1
    // byte E9, where UTF-8 would write two.
    discoverytest::opts().AlwaysIncCommand = u"+set cheats 1 \u00e9"_s;
    dialogs.inputText(u"autoexec.cfg"_s);
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    ASSERT_EQ(dialogs.calls().size(), 1); // no exec question follows
    const FakeDialogs::Call &ask = dialogs.calls().first();
    EXPECT_EQ(ask.kind, FakeDialogs::Kind::Input);
    EXPECT_EQ(ask.text, u"Enter the filename of the new config (*.cfg)"_s);
    EXPECT_EQ(ask.title, u"Enter Config Name"_s);
    EXPECT_EQ(ask.defaultText, u"autoexec.cfg"_s);
    EXPECT_EQ(game.read(u"Base/autoexec.cfg"_s), createdLine() + "+set cheats 1 \xe9\r\n");
    EXPECT_EQ(shell.opened, QStringList { abs(u"Base/autoexec.cfg"_s) });
}

// The typed "mine" becomes "mine.cfg" before it is used in the file name, the question and the
// exec line. The always included command is set here to show that it goes only into a new
// autoexec.cfg: mine.cfg holds just the header.
TEST_F(NewConfigTest, AnotherConfigIsOfferedToAutoexecAndAppendedAfterItsLastByte)
{
    game.file(u"Base/autoexec.cfg"_s, "bind x quit\r\n");
    discoverytest::opts().AlwaysIncCommand = u"not for other configs"_s;
    dialogs.inputText(u"mine"_s).answer(Answer::Yes);
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    EXPECT_EQ(game.read(u"Base/mine.cfg"_s), createdLine());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const FakeDialogs::Call q = dialogs.messages().first();
    EXPECT_EQ(q.text, u"Do you want 'exec mine.cfg' added to the autoexec.cfg\r\nin base?"_s);
    EXPECT_EQ(q.title, u"Add To Autoexec.cfg"_s);
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    // What is appended is a CRLF, the exec line with its CRLF, and one more CRLF. The leading CRLF
    // keeps the exec on a line of its own even if the old file ends without a line break.
    EXPECT_EQ(game.read(u"Base/autoexec.cfg"_s), QByteArray("bind x quit\r\n\r\nexec mine.cfg\r\n\r\n"));
    EXPECT_EQ(shell.opened, QStringList { abs(u"Base/mine.cfg"_s) });
}

// Answering No still leaves the new config in place; only the exec line is skipped. "x.cfg"
// already has its extension, so none is added.
TEST_F(NewConfigTest, NoLeavesAutoexecAlone)
{
    game.file(u"Mod/AUTOEXEC.CFG"_s, "echo hi");
    state.modName = u"Mod"_s;
    dialogs.inputText(u"x.cfg"_s).answer(Answer::No);
    NewConfig(u"Mod"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    EXPECT_TRUE(game.exists(u"Mod/x.cfg"_s));
    EXPECT_EQ(game.read(u"Mod/AUTOEXEC.CFG"_s), QByteArray("echo hi"));
}

// The check for the extension is case-sensitive, unlike the lookups of folders and existing files:
// "MINE.CFG" does not count as ending in ".cfg" and becomes "MINE.CFG.cfg".
TEST_F(NewConfigTest, AnExtensionInCapitalsGetsCfgAppended)
{
    game.file(u"Base/autoexec.cfg"_s);
    dialogs.inputText(u"MINE.CFG"_s).answer(Answer::No);
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    EXPECT_TRUE(game.exists(u"Base/MINE.CFG.cfg"_s));
}

// One name NewConfig must turn down: label names the test, typed goes into the input box, and text
// and title are the message expected in return.
struct RefusedCase {
    const char *label;
    const char *typed;
    const char *text;
    const char *title;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.label;
}

// NewConfigTest is a plain fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class RefusedNameTest : public NewConfigTest, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(RefusedNameTest, NothingIsTouched)
{
    game.file(u"Base/autoexec.cfg"_s, "a");
    game.file(u"Base/taken.cfg"_s, "keep");
    dialogs.inputText(QString::fromLatin1(GetParam().typed)).answer(Answer::OK);
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const FakeDialogs::Call m = dialogs.messages().first();
    EXPECT_EQ(m.text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(m.title, QString::fromLatin1(GetParam().title));
    EXPECT_EQ(m.icon, Icon::Exclamation);
    // Comparing the whole listing also catches a file created in the folder under an unexpected
    // name.
    EXPECT_EQ(QDir(game.path() + u"/Base"_s).entryList(QDir::Files),
        (QStringList { u"autoexec.cfg"_s, u"taken.cfg"_s }));
    EXPECT_EQ(game.read(u"Base/taken.cfg"_s), QByteArray("keep"));
    EXPECT_TRUE(shell.opened.isEmpty());
}

// The extension is added before the checks, which is why the messages show "c:bad.cfg" and not
// "c:bad". "TAKEN" becomes "TAKEN.cfg" and collides with taken.cfg because existing files are
// compared ignoring case.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
    ::testing::Values(
        RefusedCase { "colon", "c:bad", "c:bad.cfg is not a valid file name", "Invalid File Name!" },
        RefusedCase { "separator", "..\\up", "..\\up.cfg is not a valid file name", "Invalid File Name!" },
        RefusedCase {
            "exists_in_another_case", "TAKEN", "TAKEN.cfg already exsits in base", "File Already Exists" }),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.label); });

TEST_F(NewConfigTest, CancelOrAnEmptyNameEndsAtOnce)
{
    // The replies are used in order: the first call below is cancelled, the second gets an empty
    // name.
    dialogs.inputCancel().inputText(QString());
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    EXPECT_EQ(QDir(game.path() + u"/Base"_s).entryList(QDir::Files), QStringList {});
}

// The files that exist before the call, the selected mod and the target folder, with the name the
// input box should then propose.
struct SuggestCase {
    const char *label;
    const char *mod;
    const char *inDir;
    QStringList files;
    const char *suggestion;
};

void PrintTo(const SuggestCase &c, std::ostream *os)
{
    *os << c.label;
}

class SuggestionTest : public NewConfigTest, public ::testing::WithParamInterface<SuggestCase> { };

// Cancelling ends the call right after the prompt, so only the proposed name is tested and no file
// is written.
TEST_P(SuggestionTest, Offered)
{
    for (const QString &f : GetParam().files)
        game.file(f);
    dialogs.inputCancel();
    state.modName = QString::fromLatin1(GetParam().mod);
    NewConfig(QString::fromLatin1(GetParam().inDir), state.gameDir(), discoverytest::opts().AlwaysIncCommand,
        DebugLog());
    EXPECT_EQ(dialogs.calls().first().defaultText, QString::fromLatin1(GetParam().suggestion));
}

// A missing autoexec.cfg is proposed first. Once it exists, the selected mod's name is proposed,
// but only for a folder other than the mod's own and only while no such config exists there;
// otherwise the box starts empty. Names compare ignoring case: "mod.CFG" blocks "Mod.cfg", and
// "mod" counts as the mod "Mod".
INSTANTIATE_TEST_SUITE_P(Rules, SuggestionTest,
    ::testing::Values(SuggestCase { "no_autoexec", "Mod", "base", {}, "autoexec.cfg" },
        SuggestCase { "named_after_the_mod", "Mod", "base", { u"Base/autoexec.cfg"_s }, "Mod.cfg" },
        SuggestCase { "mod_config_exists", "Mod", "base", { u"Base/autoexec.cfg"_s, u"Base/mod.CFG"_s }, "" },
        SuggestCase { "in_the_mod_itself", "Mod", "mod", { u"Mod/autoexec.cfg"_s }, "" },
        SuggestCase { "no_mod_selected", "", "base", { u"Base/autoexec.cfg"_s }, "" }),
    [](const ::testing::TestParamInfo<SuggestCase> &info) { return std::string(info.param.label); });

// A name that passes the checks can still fail when the file is created; that is reported with the
// Error icon, where refused names get Exclamation.
TEST_F(NewConfigTest, AFolderThatIsNotThereCannotBeCreatedIn)
{
    dialogs.inputText(u"x"_s).answer(Answer::OK);
    NewConfig(u"nomod"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, u"Error creating x.cfg in nomod"_s);
    EXPECT_EQ(dialogs.messages().first().title, u"Unable To Create File!"_s);
    EXPECT_EQ(dialogs.messages().first().icon, Icon::Error);
}

TEST_F(NewConfigTest, AnAutoexecThatCannotBeAppendedToIsReported)
{
    game.dir(u"Base/autoexec.cfg"_s); // there, but no file to append to
    // Yes answers the exec question, OK closes the error that follows it.
    dialogs.inputText(u"b"_s).answer(Answer::Yes).answer(Answer::OK);
    NewConfig(u"base"_s, state.gameDir(), discoverytest::opts().AlwaysIncCommand, DebugLog());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, u"Unable to open 'autoexec.cfg'"_s);
    EXPECT_EQ(dialogs.messages()[1].title, u"Cant Open Autoexec.cfg"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Error);
    // The new config is kept although the exec line could not be added to autoexec.cfg.
    EXPECT_TRUE(game.exists(u"Base/b.cfg"_s));
}

// Starts from the case where a copy is due: option on, base has an autoexec.cfg, the selected mod
// has none. Each test changes one part of that. Folder, file and mod names differ in case from
// what is looked up.
class CopyAutoexecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        discoverytest::opts().AutoCreateAutoexec = true;
        // The byte 96 on its own is not valid UTF-8, so passing the file through a text conversion
        // would change it.
        game.file(u"BASE/AutoExec.cfg"_s, "exec user.cfg\r\n\x96\r\n");
        game.dir(u"Mod"_s);
        state.modName = u"mod"_s;
    }
    GlobalsGuard globals;
    GameFolder game;
    MainState state; // the mod box as the rules read it
};

TEST_F(CopyAutoexecTest, AModWithoutOneGetsTheBytesOfBase)
{
    EXPECT_TRUE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog::On()));
    // The copy is named "autoexec.cfg" whatever the spelling of the source, here "AutoExec.cfg".
    EXPECT_EQ(game.read(u"Mod/autoexec.cfg"_s), QByteArray("exec user.cfg\r\n\x96\r\n"));
    QFile log(DebugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole log is compared, so it must hold nothing but these two lines.
    EXPECT_EQ(log.readAll(),
        QByteArray("\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...\r\n"
                   "\tno autoexec.cfg found, copying from base\r\n"));
}

TEST_F(CopyAutoexecTest, AnExistingOneIsNeverReplaced)
{
    game.file(u"Mod/AUTOEXEC.CFG"_s, "mine");
    // True means that no copy failed, not that one was made.
    EXPECT_TRUE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog()));
    EXPECT_EQ(game.read(u"Mod/AUTOEXEC.CFG"_s), QByteArray("mine"));
    EXPECT_FALSE(game.exists(u"Mod/autoexec.cfg"_s));
}

TEST_F(CopyAutoexecTest, OffOrBaseSelectedCopiesNothing)
{
    discoverytest::opts().AutoCreateAutoexec = false;
    EXPECT_TRUE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog()));
    discoverytest::opts().AutoCreateAutoexec = true;
    // An empty mod name stands for base, which needs no copy of its own file.
    state.modName = QString();
    EXPECT_TRUE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog()));
    EXPECT_FALSE(game.exists(u"Mod/autoexec.cfg"_s));
}

// A FIFO in the place of base's autoexec.cfg cannot be copied; opening it would block.
TEST_F(CopyAutoexecTest, AFifoInBaseIsAFailedCopyAndNeverOpened)
{
    // The regular file from SetUp has to go first, since the FIFO takes the same path.
    ASSERT_TRUE(QFile::remove(QDir(game.path()).filePath(u"BASE/AutoExec.cfg"_s)));
    testsupport::StuckFifo fifo(QDir(game.path()).filePath(u"BASE/AutoExec.cfg"_s));
    ASSERT_TRUE(fifo.isValid());
    EXPECT_FALSE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog()));
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_FALSE(game.exists(u"Mod/autoexec.cfg"_s));
}

// Here the source is fine and the destination folder is missing. The result is false, unlike the
// cases where no copy was wanted.
TEST_F(CopyAutoexecTest, AMissingModFolderIsAFailedCopy)
{
    state.modName = u"gone"_s;
    EXPECT_FALSE(CopyAutoexecFromBase(state, discoverytest::opts(), DebugLog()));
}

} // namespace
