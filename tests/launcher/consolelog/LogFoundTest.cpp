// What the console-log window says and does, without the window, on temporary
// game folders.
#include "launcher/consolelog/LogFound.h"

#include "launcher/consolelog/ConsoleLogFile.h"
#include "launcher/core/Options.h"
#include "platform/SettingsStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// Drives the decisions about a leftover qconsole.log without a window: each button is a method
// that takes the box contents and answers whether to close, stay or move to a box. The fixture
// makes a temporary game folder with a log in ctf and makes it the current folder, because the
// options name the log's folder relative to it. A test calls open(), edits boxes, queues the
// dialog answers and then calls one action. It then checks the files, options.ContinueLaunch, the
// recorded dialogs and the stored destination folder. Answers are queued before the action, since
// the dialogs come up inside it.
class LogFoundRules : public ::testing::Test {
protected:
    LogFoundRules()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + u"/base"_s);
        QDir().mkpath(game.path() + u"/ctf"_s);
        log = game.path() + u"/ctf/qconsole.log"_s;
        writeBytes(log, "old log\r\n");
        options.ConsoleLogDir = u"ctf"_s;
        // This folder is only named here, not created, so a move into it has to make it.
        dest = env.home() + u"/SiN logs"_s;
    }

    // The rule as its window opens it, and the boxes as they were filled.
    LogFound &open()
    {
        // Replaces the rule of an earlier open() and destroys it, so a reference kept from that
        // call must not be used afterwards. The boxes are filled afresh too, which is why tests
        // edit them after open().
        rules = std::make_unique<LogFound>(options);
        EXPECT_TRUE(rules->Prepare());
        boxes = rules->proposed();
        return *rules;
    }
    static QString storedDest()
    {
        // The fallback text tells a folder that was never saved from one saved as empty.
        return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Log File Dir"_s, u"<unset>"_s);
    }

    testsupport::TempEnv env;
    QTemporaryDir game;
    // Declared after game because it is built from game.path(). Members are destroyed in reverse
    // order, so the guard is gone before the temporary folder is removed.
    testsupport::CurrentDirGuard cwd;
    testsupport::FakeDialogs dialogs;
    Options options;
    QString log;
    QString dest;
    std::unique_ptr<LogFound> rules;
    LogFoundBoxes boxes;
};

TEST_F(LogFoundRules, AsksWithCaptionQuestionNameAndFolder)
{
    LogFound &r = open();
    EXPECT_EQ(r.caption(), u"QConsole.log file already in ctf"_s);
    EXPECT_EQ(
        r.info(), u"A 'qconsole.log' file already exsist in ctf. What do you want to do with this file?"_s);
    // The proposed name comes from the time the log was last written, not from the present time.
    EXPECT_EQ(boxes.fileName, DefaultLogName(QFileInfo(log).lastModified()));
    EXPECT_EQ(boxes.folder, dest) << "the default folder named after the game";
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(LogFoundRules, NoLogOrNoFolderHasNothingToAsk)
{
    QFile::remove(log);
    EXPECT_FALSE(LogFound(options).Prepare());
    // Puts the log back, so that the next refusal can only come from the empty folder name.
    writeBytes(log, "old log\r\n");
    options.ConsoleLogDir.clear();
    EXPECT_FALSE(LogFound(options).Prepare());
    // Finding nothing to ask must not store a destination folder either.
    EXPECT_EQ(storedDest(), u"<unset>"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

struct DirCase {
    const char *logPath;
    const char *dir;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct would
// be shown as raw bytes, which here are two pointers.
void PrintTo(const DirCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.logPath));
}

class ConsoleLogDirOfTest : public ::testing::TestWithParam<DirCase> { };

TEST_P(ConsoleLogDirOfTest, TheLogsNameIsCutOffAFolder)
{
    EXPECT_EQ(ConsoleLogDirOf(QString::fromLatin1(GetParam().logPath)), QString::fromLatin1(GetParam().dir));
}

// Only a final qconsole.log is cut, in any case and after either slash: "ctf/QConsole.LOG" gives
// "ctf", while "base\other.log" stays whole. Slashes further left are kept as written, so
// "a\b/qconsole.log" gives "a\b". A bare "qconsole.log" leaves an empty folder.
INSTANTIATE_TEST_SUITE_P(Paths, ConsoleLogDirOfTest,
    ::testing::Values(DirCase { "base", "base" }, DirCase { "ctf\\qconsole.log", "ctf" },
        DirCase { "ctf/QConsole.LOG", "ctf" }, DirCase { "a\\b/qconsole.log", "a\\b" },
        DirCase { "base\\other.log", "base\\other.log" }, DirCase { "qconsole.log", "" }));

TEST_F(LogFoundRules, CancelStopsTheLaunchIgnoreDoesNotAndBothKeepTheFolder)
{
    open();
    // Differs from the proposed folder, so the stored value shows that the edited box is saved and
    // not the proposal.
    boxes.folder = u"/elsewhere/logs"_s;
    EXPECT_EQ(rules->Cancel(boxes), LogFoundNext::Close);
    EXPECT_FALSE(options.ContinueLaunch);
    EXPECT_EQ(storedDest(), u"/elsewhere/logs"_s);
    // Cancel cleared the flag in the options both rounds share. Without this reset the later check
    // could not show that Ignore leaves it set.
    options.ContinueLaunch = true;
    open();
    EXPECT_EQ(boxes.folder, u"/elsewhere/logs"_s) << "proposed again";
    boxes.folder = u"/third"_s;
    EXPECT_EQ(rules->Ignore(boxes), LogFoundNext::Close);
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_EQ(storedDest(), u"/third"_s);
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(LogFoundRules, DeleteRemovesTheLogOrReportsAndStops)
{
    // C++17 evaluates open() before the argument of Delete, so boxes is already filled when it is
    // passed.
    EXPECT_EQ(open().Delete(boxes), LogFoundNext::Close);
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_EQ(storedDest(), dest);

    // A log that cannot be deleted (here: a folder in its place).
    QDir().mkpath(log + u"/x"_s);
    // Prepare() still succeeds, since anything at the log's path counts as a log, even a folder.
    // The folder holds another one, so it cannot be removed like a file.
    LogFound &r = open();
    dialogs.answer(Answer::OK);
    EXPECT_EQ(r.Delete(boxes), LogFoundNext::Close);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to delete qconsole.log!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Delete Log File"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    // The window closes after the error as it does after a success, so this flag is what holds the
    // launch back.
    EXPECT_FALSE(options.ContinueLaunch);
}

TEST_F(LogFoundRules, RenameAddsLogRefusesTheSameNameAndIgnoresCancel)
{
    LogFound &r = open();
    // Kept before the box is overwritten, to compare with the default text of the input dialog
    // below.
    const QString proposed = boxes.fileName;
    // What is typed for "&Move To" is not what the rename proposes.
    boxes.fileName = u"typed for the move"_s;
    dialogs.inputCancel();
    EXPECT_EQ(r.Rename(boxes), LogFoundNext::Stay);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, testsupport::FakeDialogs::Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter new file name forqconsole.log"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter new file name"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, proposed);

    // "qconsole" becomes "qconsole.log", the name the file already has. The two names with a slash
    // get the same message, and the empty one is taken as a cancel.
    for (const QString &same : { QString(), u"qconsole"_s, u"../escape"_s, u"a/b"_s }) {
        // Starts the record afresh, so that call 0 is the input dialog and call 1 the message in
        // each round.
        dialogs.clearCalls();
        dialogs.inputText(same);
        // An empty name brings up no message, so an answer queued for it would be left for some
        // later dialog.
        if (!same.isEmpty()) dialogs.answer(Answer::OK);
        EXPECT_EQ(r.Rename(boxes), LogFoundNext::Stay) << qPrintable(same);
        if (same.isEmpty()) {
            EXPECT_EQ(dialogs.calls().size(), 1) << "an empty name is a cancel";
            continue;
        }
        ASSERT_EQ(dialogs.calls().size(), 2) << qPrintable(same);
        EXPECT_EQ(dialogs.calls()[1].text, u"You need to enter a diffrent name"_s);
        EXPECT_EQ(dialogs.calls()[1].title, u"Tarvex"_s);
        EXPECT_EQ(dialogs.calls()[1].icon, Icon::Information);
        EXPECT_TRUE(QFileInfo::exists(log));
    }
    // The destination is stored when an action closes the window, and none has so far.
    EXPECT_EQ(storedDest(), u"<unset>"_s) << "the window stayed open";

    dialogs.inputText(u"round one"_s);
    EXPECT_EQ(r.Rename(boxes), LogFoundNext::Close);
    // The new name gets its extension and stays in the log's own folder; dest plays no part in a
    // rename.
    EXPECT_EQ(readBytes(game.path() + u"/ctf/round one.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_EQ(storedDest(), dest);
}

TEST_F(LogFoundRules, RenameOntoATakenNameFailsAndStops)
{
    writeBytes(game.path() + u"/ctf/taken.log"_s, "other");
    LogFound &r = open();
    // Two replies for two dialogs, in the order they appear: the name typed, then the OK to the
    // error.
    dialogs.inputText(u"taken.log"_s).answer(Answer::OK);
    // A rename does not offer to overwrite, unlike a move. It reports the error, closes and stops
    // the launch.
    EXPECT_EQ(r.Rename(boxes), LogFoundNext::Close);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, u"Error reanming file"_s);
    EXPECT_EQ(dialogs.calls()[1].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[1].icon, Icon::Error);
    EXPECT_FALSE(options.ContinueLaunch);
    EXPECT_EQ(readBytes(game.path() + u"/ctf/taken.log"_s), QByteArray("other"));
}

TEST_F(LogFoundRules, MoveToCreatesOneFolderLevelAndCompletesTheNameFirst)
{
    LogFound &r = open();
    boxes.fileName = u"moved"_s;
    int completed = 0;
    // The callback runs once, after the name is completed and before the file is moved, so a
    // caller can show the final name first.
    EXPECT_EQ(r.MoveTo(boxes,
                  [&] {
                      ++completed;
                      // Reads the test's own boxes, so MoveTo must have written the name into the
                      // caller's object and not into a copy.
                      EXPECT_EQ(boxes.fileName, u"moved.log"_s);
                      EXPECT_TRUE(QFileInfo::exists(log)) << "before the move";
                  }),
        LogFoundNext::Close);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(boxes.fileName, u"moved.log"_s);
    EXPECT_EQ(readBytes(dest + u"/moved.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_EQ(storedDest(), dest);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(LogFoundRules, MoveToTwoLevelsDeepNeedsTheFolder)
{
    LogFound &r = open();
    // Neither "a" nor "a/b" exists. A move creates only the last level, so the missing parent
    // makes it refuse.
    const QString deep = env.home() + u"/a/b"_s;
    boxes.folder = deep;
    dialogs.answer(Answer::OK);
    EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::Stay);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(
        dialogs.calls()[0].text, u"Unable to move qconsole.log\r\nThe destination directory must exist"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Unable to move file"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    // A failed move keeps the window open and the launch allowed, whereas a failed delete or
    // rename closes it and stops the launch.
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_EQ(storedDest(), u"<unset>"_s);
}

TEST_F(LogFoundRules, MoveToAsksBeforeOverwriting)
{
    QDir().mkpath(dest);
    // The content differs from the log's, so reading the file back tells whether it was
    // overwritten.
    writeBytes(dest + u"/keep.log"_s, "kept");
    LogFound &r = open();
    boxes.fileName = u"keep.log"_s;
    dialogs.answer(Answer::No);
    EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::Stay);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"qconsole.log already exists in "_s + dest + u"\r\nDo you want to overwrite it?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Overwrite file?"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(readBytes(dest + u"/keep.log"_s), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo::exists(log));

    // Tries again on the same rule with the boxes unchanged; only the answer differs.
    dialogs.answer(Answer::Yes);
    EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::Close);
    EXPECT_EQ(readBytes(dest + u"/keep.log"_s), QByteArray("old log\r\n"));
}

TEST_F(LogFoundRules, MoveToNeedsAFolderAndAPlainNameAndReportsACopyFailure)
{
    LogFound &r = open();
    // The folder is checked before the name, and the result tells the caller which box needs
    // filling.
    boxes.folder.clear();
    dialogs.answer(Answer::OK);
    EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::FolderBox);
    EXPECT_EQ(dialogs.calls().last().text, u"You need to enter a destionation directory"_s);
    EXPECT_EQ(dialogs.calls().last().title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls().last().icon, Icon::Information);

    boxes.folder = dest;
    for (const QString &name : { QString(), u"../out.log"_s }) {
        boxes.fileName = name;
        dialogs.answer(Answer::OK);
        EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::NameBox);
        EXPECT_EQ(dialogs.calls().last().text, u"You need to enter a file name"_s);
        EXPECT_EQ(dialogs.calls().last().title, u"Tarvex"_s);
        EXPECT_EQ(dialogs.calls().last().icon, Icon::Information);
        // The extension is added only to a name that passes, so a refused one stays as the user
        // typed it.
        EXPECT_EQ(boxes.fileName, name) << "left as typed";
    }

    // A folder where the target file would go: the copy cannot be made.
    QDir().mkpath(dest + u"/busy.log/x"_s);
    boxes.fileName = u"busy.log"_s;
    // Something already exists at the target, so the overwrite question comes first and the copy
    // error after it.
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    EXPECT_EQ(r.MoveTo(boxes), LogFoundNext::Stay);
    EXPECT_EQ(dialogs.calls().last().text,
        u"Unable to move qconsole.log\r\nPlease make sure that the destion is not full"_s);
    EXPECT_EQ(dialogs.calls().last().title, u"Unable to move file"_s);
    EXPECT_EQ(dialogs.calls().last().icon, Icon::Error);
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
    // None of the failed tries closed the window, so no destination was stored.
    EXPECT_EQ(storedDest(), u"<unset>"_s);
}

} // namespace
