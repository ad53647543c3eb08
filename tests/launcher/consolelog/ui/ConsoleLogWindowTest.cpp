// The console-log window, on temporary game folders.
#include "launcher/consolelog/ConsoleLogFile.h"
#include "launcher/consolelog/ui/frmLogFound.h"
#include "launcher/core/Options.h"
#include "platform/SettingsStore.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Icon;
using testsupport::readBytes;
using testsupport::writeBytes;

// Runs the console-log form itself over the same kind of temporary game folder, to show that its
// boxes and buttons are tied to the rules. open() builds and prepares a form without showing it;
// the tests then set its line edits by object name and call the click handlers directly. Results
// are read from the dialog's result code, the files, the shared options and the stored folder.
// Only the focus test shows the window and sends real keys, since focus needs an active window.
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
        // The form changes the fixture's options, which outlive it because each test holds the
        // form in a local variable.
        auto w = std::make_unique<frmLogFound>(options);
        EXPECT_TRUE(w->Prepare());
        return w;
    }
    static QLineEdit *box(frmLogFound &w, const char *name)
    {
        // Looks the box up by its object name. findChild gives null for a name that is not there
        // and the tests use the result unchecked, so renaming a box in the form means changing it
        // here too.
        return w.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static QString storedDest()
    {
        return platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Log File Dir"_s, u"<unset>"_s);
    }
    // A form that closes through a button ends as Accepted, Cancel included. Whether the launch
    // goes on is told by options.ContinueLaunch, not by this result. A new QDialog starts with
    // Rejected, so an open form does not count as closed.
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
    // With no log there is nothing to ask, and the true result lets the caller carry on.
    EXPECT_TRUE(ShowLogFound(options, nullptr, u"ctf"_s));
    options.ConsoleLogDir.clear();
    frmLogFound w(options);
    // exec() has to come back by itself here. If the form waited for a choice, the test would
    // hang.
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
    // Cancel cleared the flag in the shared options, so it is set again before Ignore is tried.
    options.ContinueLaunch = true;
    {
        auto w = open();
        // This is a new form, so the folder can only have come from the settings the first one
        // stored.
        EXPECT_EQ(box(*w, "txtDest")->text(), u"/elsewhere/logs"_s) << "proposed again";
        w->cmdIgnore_Click();
        EXPECT_TRUE(closed(*w));
    }
    EXPECT_TRUE(options.ContinueLaunch);
    EXPECT_TRUE(QFileInfo::exists(log));
    auto w = open();
    // QDialog calls reject() for the Escape key, so this takes the same path without sending a
    // key.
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
    // Queued before the click, because the error box comes up inside the handler.
    dialogs.answer(Answer::OK);
    w->cmdDelete_Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, u"Unable to delete qconsole.log!"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Can't Delete Log File"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Error);
    EXPECT_FALSE(options.ContinueLaunch);
    // The form closes even though the delete failed; the cleared flag above is what stops the
    // launch.
    EXPECT_TRUE(closed(*w));
}

TEST_F(ConsoleLogWindow, RenameAddsLogRefusesTheSameNameAndIgnoresCancel)
{
    auto w = open();
    // Saved before the box is changed, because the rename has to propose this text and not the one
    // typed for a move.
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

    // "qconsole" turns into the log's present name once ".log" is added, and "../escape" would
    // leave the folder. Both lead to a message, so a typed name and an OK are queued together.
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

    // After the refusals the same form still accepts a good name, which is completed to "round
    // one.log".
    dialogs.inputText(u"round one"_s);
    w->cmdRename_Click();
    EXPECT_TRUE(closed(*w));
    EXPECT_EQ(readBytes(game.path() + u"/ctf/round one.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(options.ContinueLaunch);
}

TEST_F(ConsoleLogWindow, MoveToCreatesOneFolderLevel)
{
    auto w = open();
    box(*w, "txtFileName")->setText(u"moved"_s);
    w->cmdMoveTo_Click();
    EXPECT_TRUE(closed(*w));
    // The completed name has to show in the box, not only on the moved file.
    EXPECT_EQ(box(*w, "txtFileName")->text(), u"moved.log"_s);
    EXPECT_EQ(readBytes(dest + u"/moved.log"_s), QByteArray("old log\r\n"));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_EQ(storedDest(), dest);
}

// The messages are the rule's (tested in the rules program); the window puts the
// focus in the box a message asks to fill.
TEST_F(ConsoleLogWindow, MoveToPutsTheFocusInTheBoxToFill)
{
    auto w = open();
    w->show();
    w->activateWindow();
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus checks below mean nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit *folder = box(*w, "txtDest");
    QLineEdit *name = box(*w, "txtFileName");
    folder->clear();
    dialogs.answer(Answer::OK);
    // A mnemonic presses its button a moment later, as a click would look.
    QTest::keyClick(w.get(), Qt::Key_M, Qt::AltModifier);
    // The click comes after keyClick returns, so the test runs the event loop until the message is
    // recorded. It stops here on a timeout because the next line reads that record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.calls().size() == 1; }, 2000)) << "Alt+M";
    EXPECT_EQ(dialogs.calls()[0].text, u"You need to enter a destionation directory"_s);
    EXPECT_EQ(QApplication::focusWidget(), folder);
    EXPECT_FALSE(closed(*w));

    // The folder must be valid now, or its check would come first and hide the one for the name.
    folder->setText(dest);
    name->setText(u"../out.log"_s);
    dialogs.answer(Answer::OK);
    QTest::keyClick(w.get(), Qt::Key_M, Qt::AltModifier);
    // The record is not cleared in between, so the second message brings the count to 2. Waiting
    // for 1 would succeed at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.calls().size() == 2; }, 2000)) << "Alt+M";
    EXPECT_EQ(dialogs.calls()[1].text, u"You need to enter a file name"_s);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(closed(*w));
    EXPECT_TRUE(QFileInfo::exists(log));
}
