// The custom-command editor, built for real (offscreen), with scripted dialogs.
#include "launcher/commands/ui/frmEditUser.h"

#include "launcher/commands/CustomCommands.h"
#include "tests/launcher/commands/CommandsTestSupport.h"
#include "tests/launcher/commands/ui/CommandsWindowSupport.h"
#include "tests/support/FakeDialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

// Drives the custom command editor through its buttons, with the answers to its dialogs scripted
// in advance. The editor starts from the stored commands and works on its own list; options and
// commands change only when OK is pressed. A test therefore opens it with a starting list, queues
// the answers, clicks, and then compares the entries, the recorded dialogs and the stored
// commands. Answers have to be queued before the click that uses them, since a click runs through
// its dialogs before it returns.
QStringList numbered(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(u"+cmd"_s + QString::number(i));
    return list;
}

class EditUser : public ::testing::Test {
protected:
    // Stores the starting commands first, because the editor reads them while it is built. A
    // second call replaces the editor, and the list pointer is fetched again since the old list is
    // deleted with its window.
    frmEditUser &open(const QStringList &start)
    {
        commands.setCommands(options, start);
        editor = std::make_unique<frmEditUser>(options, commands, debugLog);
        list = editor->findChild<QListWidget *>(u"lstUserMenu"_s);
        return *editor;
    }
    // Null when there is no button of that name, which the first test relies on to check that all
    // five exist.
    QPushButton *button(const char16_t *name) const
    {
        return editor->findChild<QPushButton *>(QString::fromUtf16(name));
    }
    void select(int row) { list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }

    FakeDialogs dialogs;
    Options options;
    CustomCommands commands;
    // The run's debug log, off unless a test catches it.
    DebugLog debugLog;
    // Declared after the options and commands, so it is destroyed before them.
    std::unique_ptr<frmEditUser> editor;
    QListWidget *list = nullptr;
};

TEST_F(EditUser, OpensWithTheCommandsInUse)
{
    open({ u"+a"_s, u"+b"_s });
    EXPECT_EQ(editor->windowTitle(), u"Edit Custom Commands"_s);
    EXPECT_EQ(editor->entries(), (QStringList { u"+a"_s, u"+b"_s }));
    for (const char16_t *name : { u"cmdAdd", u"cmdRemove", u"cmdClearAll", u"cmdOK", u"cmdCancel" })
        EXPECT_NE(button(name), nullptr);
    EXPECT_FALSE(button(u"cmdRemove")->isEnabled()) << "nothing is selected yet";
    select(1);
    EXPECT_TRUE(button(u"cmdRemove")->isEnabled());
    // The button follows the selection both ways, not only when a row is picked.
    list->clearSelection();
    EXPECT_FALSE(button(u"cmdRemove")->isEnabled());
}

TEST_F(EditUser, TheTwentyFirstIsAddedTheTwentySecondRefused)
{
    // One below the limit: the next command is number 21 and still fits, the one after it does
    // not.
    open(numbered(20));
    dialogs.inputText(u"+last"_s);
    button(u"cmdAdd")->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, u"Enter command to be added to the commands popup menu"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Enter command"_s);
    EXPECT_EQ(dialogs.calls()[0].defaultText, QString());
    EXPECT_EQ(editor->entries().size(), 21);
    EXPECT_EQ(editor->entries().last(), u"+last"_s);

    // Forgets the input box, so that the next count covers only the second click.
    dialogs.clearCalls();
    dialogs.answer(Answer::OK);
    button(u"cmdAdd")->click();
    ASSERT_EQ(dialogs.calls().size(), 1) << "no input box once the list is full";
    EXPECT_EQ(dialogs.calls()[0].text, u"Sorry only 21 user commands allowed"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Maximum user commands"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Information);
    EXPECT_EQ(editor->entries().size(), 21);

    button(u"cmdOK")->click();
    EXPECT_EQ(options.CustomCommandCount, 21);
    // Reads the stored commands, to show that the last allowed one is saved as well as listed.
    EXPECT_EQ(commands.commands(options).last(), u"+last"_s);
}

TEST_F(EditUser, ADuplicateIsAskedAgainUntilADifferentAnswer)
{
    open({ u"+set cheats 1"_s });
    // One click uses up the whole script: a twin in other capitals, its message, an exact twin,
    // its message, then a new command that ends the loop.
    dialogs.inputText(u"+SET Cheats 1"_s).answer(Answer::OK).inputText(u"+set cheats 1"_s).answer(Answer::OK);
    dialogs.inputText(u"+Set Skill 2"_s);
    button(u"cmdAdd")->click();
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, u"Command '+SET Cheats 1' already in user command menu"_s);
    EXPECT_EQ(messages[0].title, u"Tarvex"_s);
    EXPECT_EQ(messages[0].icon, Icon::None);
    EXPECT_EQ(messages[0].buttons, Buttons::OK);
    EXPECT_EQ(messages[1].text, u"Command '+set cheats 1' already in user command menu"_s);
    EXPECT_EQ(editor->entries(), (QStringList { u"+set cheats 1"_s, u"+Set Skill 2"_s })) << "kept as typed";
}

TEST_F(EditUser, AnEmptyOrCancelledAnswerAddsNothing)
{
    open({ u"+a"_s });
    dialogs.inputText(QString());
    button(u"cmdAdd")->click();
    // The way out of the repeated question: after the message about the twin, a cancelled input
    // box ends it without adding a command.
    dialogs.inputText(u"+a"_s).answer(Answer::OK).inputCancel();
    button(u"cmdAdd")->click();
    EXPECT_EQ(editor->entries(), QStringList { u"+a"_s });
}

TEST_F(EditUser, RemoveAsksFirst)
{
    open({ u"+a"_s, u"+b [x]"_s, u"+c"_s });
    // The button is disabled then; the handler still refuses.
    dialogs.answer(Answer::OK);
    // Called directly, because a click on the disabled button would not reach the handler.
    editor->cmdRemove_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, u"You must select a command to remove"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Nothing Selected!"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Information);

    dialogs.clearCalls();
    select(1);
    // Answering No must leave all three entries; the same click with Yes below removes the
    // selected one.
    dialogs.answer(Answer::No);
    button(u"cmdRemove")->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The brackets in the entry appear unchanged in both the question and its title.
    EXPECT_EQ(dialogs.messages()[0].text, u"Are you sure you want to remove\r\n+b [x] ?"_s);
    EXPECT_EQ(dialogs.messages()[0].title, u"Remove +b [x]?"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(editor->entries().size(), 3);

    dialogs.answer(Answer::Yes);
    button(u"cmdRemove")->click();
    EXPECT_EQ(editor->entries(), (QStringList { u"+a"_s, u"+c"_s }));
    // The selection does not move on to the next row, so a second click cannot remove a neighbour
    // by accident.
    EXPECT_FALSE(button(u"cmdRemove")->isEnabled()) << "nothing is selected after a removal";
}

TEST_F(EditUser, ClearAllAsksOnlyWhenThereIsSomething)
{
    open({});
    // With an empty list there is nothing to lose, so no question is asked and no answer needs to
    // be queued.
    button(u"cmdClearAll")->click();
    EXPECT_TRUE(dialogs.calls().isEmpty());

    editor.reset();
    open({ u"+a"_s, u"+b"_s });
    // Used in order: the first click is refused and keeps both entries, the second clears them.
    dialogs.answer(Answer::No).answer(Answer::Yes);
    button(u"cmdClearAll")->click();
    EXPECT_EQ(editor->entries().size(), 2);
    button(u"cmdClearAll")->click();
    EXPECT_TRUE(editor->entries().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, u"Clear all user commands!\r\nAre you sure?"_s);
    EXPECT_EQ(dialogs.messages()[1].title, u"Clear All User Commands?"_s);
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[1].buttons, Buttons::YesNo);

    // An empty list is a valid result: accepting it stores a count of zero instead of keeping the
    // old commands.
    button(u"cmdOK")->click();
    EXPECT_EQ(options.CustomCommandCount, 0);
    EXPECT_TRUE(commands.commands(options).isEmpty());
}

TEST_F(EditUser, CancelAndEscapeChangeNothing)
{
    for (const bool escape : { false, true }) {
        open({ u"+a"_s });
        // A copy taken before the edit, to compare with what is stored after the editor closes.
        const CustomCommands before = commands;
        dialogs.inputText(u"+b"_s);
        // The list now differs from the stored commands, so there is a change for cancelling to
        // drop.
        button(u"cmdAdd")->click();
        // Without this the window would be hidden from the start and the check for closing it
        // would prove nothing.
        editor->show();
        if (escape)
            QTest::keyClick(editor.get(), Qt::Key_Escape);
        else
            button(u"cmdCancel")->click();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->result(), QDialog::Rejected);
        EXPECT_EQ(options.CustomCommandCount, 1);
        EXPECT_EQ(commands, before);
    }
}

TEST_F(EditUser, LogLines)
{
    commandstest::DebugLogCapture log;
    debugLog = log.debugLog();
    open({ u"+a"_s, u"+b"_s });
    // The text is for adding; the two Yes answers are for the removal and for clearing the two
    // commands left after it.
    dialogs.inputText(u"+c"_s).answer(Answer::Yes).answer(Answer::Yes);
    button(u"cmdAdd")->click();
    select(0);
    button(u"cmdRemove")->click();
    button(u"cmdClearAll")->click();
    button(u"cmdOK")->click();
    EXPECT_EQ(log.lines(),
        (QStringList { u"Editing user menu..."_s, u"\tadding user menu item..."_s,
            u"\tremoving user menu item..."_s, u"\tclearing user menu..."_s, u"...Changes accepted"_s }));

    editor.reset();
    open({});
    editor->reject();
    // The first session wrote five lines, so those after them belong to the second one, which was
    // cancelled.
    EXPECT_EQ(log.lines().mid(5), (QStringList { u"Editing user menu..."_s, u"...Changes canceled"_s }));
}

TEST_F(EditUser, Screenshot)
{
    open({ u"+set cheats 1"_s, u"+set logfile 1"_s, u"+set deathmatch 1"_s, u"+exec Configs\\bots.cfg"_s });
    editor->show();
    select(1);
    // Waits until the window is really on screen, so that the picture is not taken before it can
    // be drawn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    EXPECT_TRUE(commandstest::SaveScreenshot(editor.get(), u"frmEditUser.png"_s));
    editor->hide();
}

} // namespace
