// The console-log window, on temporary game folders.
#include "launcher/consolelog/ConsoleLogFile.h"
#include "launcher/consolelog/ui/frmLogFound.h"
#include "launcher/core/Options.h"
#include "platform/SettingsStore.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class ConsoleLogWindow : public ::testing::Test {
protected:
    ConsoleLogWindow()
        : cwd(game.path())
    {
        QDir().mkpath(game.path() + u"/base"_s);
        QDir().mkpath(game.path() + u"/ctf"_s);
        log = game.path() + u"/ctf/qconsole.log"_s;
        writeBytes(log, "old log\r\n");
        options.ConsoleLogDir = u"ctf"_s;
        dest = env.home() + u"/SiN logs"_s;
    }

    std::unique_ptr<frmLogFound> open()
    {
        auto w = std::make_unique<frmLogFound>(options);
        EXPECT_TRUE(w->Prepare());
        return w;
    }
    static QLineEdit *box(frmLogFound &w, const char *name)
    {
        return w.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static QString storedDest()
    {
        return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Log File Dir"_s, u"<unset>"_s);
    }
    static bool closed(frmLogFound &w) { return w.result() == QDialog::Accepted; }

    testsupport::TempEnv env;
    QTemporaryDir game;
    testsupport::CurrentDirGuard cwd;
    testsupport::FakeDialogs dialogs;
    Options options;
    QString log;
    QString dest;
};

TEST_F(ConsoleLogWindow, OpensWithCaptionLabelNameAndFolder)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"QConsole.log file already in ctf"_s);
    EXPECT_EQ(w->findChild<QLabel *>(u"lblInfo"_s)->text(),
        u"A 'qconsole.log' file already exsist in ctf. What do you want to do with this file?"_s);
    EXPECT_EQ(box(*w, "txtFileName")->text(), DefaultLogName(QFileInfo(log).lastModified()));
    EXPECT_EQ(box(*w, "txtDest")->text(), dest) << "the default folder named after the game";
}

TEST_F(ConsoleLogWindow, NoLogClosesAtOnceAndSavesNothing)
{
    QFile::remove(log);
    EXPECT_TRUE(ShowLogFound(options, nullptr, u"ctf"_s));
    options.ConsoleLogDir.clear();
    frmLogFound w(options);
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(storedDest(), u"<unset>"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ConsoleLogWindow, CancelStopsTheLaunchIgnoreDoesNotAndBothKeepTheFolder)
{
    {
        auto w = open();
        box(*w, "txtDest")->setText(u"/elsewhere/logs"_s);
        w->cmdCancel_Click();
        EXPECT_TRUE(closed(*w));
    }
    EXPECT_FALSE(options.ContinueLaunch);
    EXPECT_EQ(storedDest(), u"/elsewhere/logs"_s);
    options.ContinueLaunch = true;
    {
        auto w = open();
        EXPECT_EQ(box(*w, "txtDest")->text(), u"/elsewhere/logs"_s) << "proposed again";
        w->cmdIgnore_Click();
        EXPECT_TRUE(closed(*w));
    }
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_TRUE(QFileInfo::exists(log));
    auto w = open();
    w->reject();
    EXPECT_FALSE(options.ContinueLaunch) << "Escape is Cancel";
}

TEST_F(ConsoleLogWindow, DeleteRemovesTheLogOrReportsAndStops)
{
    {
        auto w = open();
        w->cmdDelete_Click();
        EXPECT_TRUE(closed(*w));
    }
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);

    // A log that cannot be deleted (here: a folder in its place).
    QDir().mkpath(log + u"/x"_s);
    auto w = open();
    dialogs.answer(Answer::OK);
    w->cmdDelete_Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to delete qconsole.log!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Delete Log File"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    EXPECT_FALSE(options.ContinueLaunch);
    EXPECT_TRUE(closed(*w));
}

TEST_F(ConsoleLogWindow, RenameAddsLogRefusesTheSameNameAndIgnoresCancel)
{
    auto w = open();
    const QString proposed = box(*w, "txtFileName")->text();
    // What is typed for "&Move To" is not what the rename proposes.
    box(*w, "txtFileName")->setText(u"typed for the move"_s);
    dialogs.inputCancel();
    w->cmdRename_Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, testsupport::FakeDialogs::Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter new file name forqconsole.log"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter new file name"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, proposed);
    EXPECT_FALSE(closed(*w));

    for (const QString &same : { u"qconsole"_s, u"../escape"_s }) {
        dialogs.clearCalls();
        dialogs.inputText(same).answer(Answer::OK);
        w->cmdRename_Click();
        ASSERT_EQ(dialogs.calls().size(), 2);
        EXPECT_EQ(dialogs.calls()[1].text, u"You need to enter a diffrent name"_s);
        EXPECT_EQ(dialogs.calls()[1].icon, Icon::Information);
        EXPECT_FALSE(closed(*w));
        EXPECT_TRUE(QFileInfo::exists(log));
    }

    dialogs.inputText(u"round one"_s);
    w->cmdRename_Click();
    EXPECT_TRUE(closed(*w));
    EXPECT_EQ(readBytes(game.path() + u"/ctf/round one.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
}

TEST_F(ConsoleLogWindow, RenameOntoATakenNameFailsAndStops)
{
    writeBytes(game.path() + u"/ctf/taken.log"_s, "other");
    auto w = open();
    dialogs.inputText(u"taken.log"_s).answer(Answer::OK);
    w->cmdRename_Click();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, u"Error reanming file"_s);
    EXPECT_EQ(dialogs.calls()[1].icon, Icon::Error);
    EXPECT_FALSE(options.ContinueLaunch);
    EXPECT_TRUE(closed(*w));
    EXPECT_EQ(readBytes(game.path() + u"/ctf/taken.log"_s), QByteArray("other"));
}

TEST_F(ConsoleLogWindow, MoveToCreatesOneFolderLevel)
{
    auto w = open();
    box(*w, "txtFileName")->setText(u"moved"_s);
    w->cmdMoveTo_Click();
    EXPECT_TRUE(closed(*w));
    EXPECT_EQ(box(*w, "txtFileName")->text(), u"moved.log"_s);
    EXPECT_EQ(readBytes(dest + u"/moved.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_EQ(storedDest(), dest);
}

TEST_F(ConsoleLogWindow, MoveToTwoLevelsDeepNeedsTheFolder)
{
    auto w = open();
    const QString deep = env.home() + u"/a/b"_s;
    box(*w, "txtDest")->setText(deep);
    dialogs.answer(Answer::OK);
    w->cmdMoveTo_Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(
        dialogs.calls()[0].text, u"Unable to move qconsole.log\r\nThe destination directory must exist"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Unable to move file"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    EXPECT_FALSE(closed(*w));
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_TRUE(QFileInfo::exists(log));
}

TEST_F(ConsoleLogWindow, MoveToAsksBeforeOverwriting)
{
    QDir().mkpath(dest);
    writeBytes(dest + u"/keep.log"_s, "kept");
    auto w = open();
    box(*w, "txtFileName")->setText(u"keep.log"_s);
    dialogs.answer(Answer::No);
    w->cmdMoveTo_Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"qconsole.log already exists in "_s + dest + u"\r\nDo you want to overwrite it?"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Overwrite file?"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    EXPECT_FALSE(closed(*w));
    EXPECT_EQ(readBytes(dest + u"/keep.log"_s), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo::exists(log));

    dialogs.answer(Answer::Yes);
    w->cmdMoveTo_Click();
    EXPECT_TRUE(closed(*w));
    EXPECT_EQ(readBytes(dest + u"/keep.log"_s), QByteArray("old log\r\n"));
}

TEST_F(ConsoleLogWindow, MoveToNeedsAFolderAndAPlainNameAndReportsACopyFailure)
{
    auto w = open();
    box(*w, "txtDest")->clear();
    dialogs.answer(Answer::OK);
    w->cmdMoveTo_Click();
    EXPECT_EQ(dialogs.calls().last().text, u"You need to enter a destionation directory"_s);
    EXPECT_EQ(dialogs.calls().last().icon, Icon::Information);

    box(*w, "txtDest")->setText(dest);
    for (const QString &name : { QString(), u"../out.log"_s }) {
        box(*w, "txtFileName")->setText(name);
        dialogs.answer(Answer::OK);
        w->cmdMoveTo_Click();
        EXPECT_EQ(dialogs.calls().last().text, u"You need to enter a file name"_s);
    }
    EXPECT_FALSE(closed(*w));

    // A folder where the target file would go: the copy cannot be made.
    QDir().mkpath(dest + u"/busy.log/x"_s);
    box(*w, "txtFileName")->setText(u"busy.log"_s);
    dialogs.answer(Answer::Yes).answer(Answer::OK);
    w->cmdMoveTo_Click();
    EXPECT_EQ(dialogs.calls().last().text,
        u"Unable to move qconsole.log\r\nPlease make sure that the destion is not full"_s);
    EXPECT_FALSE(closed(*w));
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
}
