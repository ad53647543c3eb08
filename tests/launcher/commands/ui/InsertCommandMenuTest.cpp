// The insert-command popup, built for real (offscreen) over a main window double.
#include "launcher/commands/ui/InsertCommandMenu.h"

#include "launcher/commands/CustomCommands.h"
#include "launcher/commands/ui/frmEditUser.h"
#include "tests/launcher/commands/CommandsTestSupport.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;

namespace {

// The "+exec" menu as the config discovery hands it over: "Base" and a mod
// submenu whose items carry their display names in their data.
QMenu *makeExecMenu(QWidget *owner, const QStringList &baseItems, const QStringList &modItems = {})
{
    // The owner deletes the menu, and a test may make several for one window.
    auto *exec = new QMenu(u"+exec"_s, owner);
    auto fill = [exec](const QString &title, const QStringList &items) {
        QMenu *sub = exec->addMenu(title);
        for (const QString &entry : items) {
            // Works on a copy, since replace changes the string in place. The doubled & is for the
            // label; the data keeps the name as it is.
            QAction *a = sub->addAction(QString(entry).replace(u'&', u"&&"_s));
            a->setData(entry);
        }
        return sub;
    };
    fill(u"Base"_s, baseItems);
    // The mod submenu is added even without items, so its index is the same in each test.
    fill(u"ctf"_s, modItems);
    return exec;
}

// Submenu 0 is "Base" and 1 is "ctf". Both indexes must exist, as at() does not check them in a
// release build.
QAction *execItem(QMenu *exec, int submenu, int index)
{
    return exec->actions().at(submenu)->menu()->actions().at(index);
}

// A small main window with a run button, the parameters box and the button that opens the popup.
// Tests set the commands, call build to bring the menu up to date, then pass an action to choose
// and look at the shell. The shell, options and commands are declared before the window because
// members are destroyed in reverse order: the window and its children go first, while the objects
// handed to the menu still exist.
class InsertMenu : public ::testing::Test {
protected:
    InsertMenu()
    {
        window.resize(400, 120);
        auto *row = new QHBoxLayout(&window);
        params = new QComboBox(&window);
        params->setEditable(true);
        button = new QPushButton(u">"_s, &window);
        other = new QPushButton(u"Run SiN"_s, &window);
        row->addWidget(other);
        row->addWidget(params, 1);
        row->addWidget(button);
        menu = new InsertCommandMenu(shell, DebugLog(), options, commands, &window);
    }

    // The menu keeps an item for each possible command and hides those not in use, so visibility
    // tells which ones the user sees.
    QStringList visibleCustom() const
    {
        QStringList out;
        for (int i = 0; i < kMaxCustomCommands; ++i) {
            if (menu->customItem(i)->isVisible()) out.append(menu->customItem(i)->text());
        }
        return out;
    }

    testsupport::FakeStateAccess shell;
    Options options;
    CustomCommands commands;
    QWidget window;
    QComboBox *params = nullptr;
    QPushButton *button = nullptr;
    QPushButton *other = nullptr;
    InsertCommandMenu *menu = nullptr;
};

TEST_F(InsertMenu, EntriesInOrder)
{
    QMenu *exec = makeExecMenu(&window, { u"autoexec.cfg"_s });
    menu->build(exec);
    const QList<QAction *> top = menu->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), u"Insert Command"_s);
    EXPECT_EQ(top[1]->text(), u"Insert Custom"_s);
    // The caller's own action, not a copy, so the submenu shown is the one the caller filled.
    EXPECT_EQ(top[2], exec->menuAction());
    EXPECT_EQ(menu->objectName(), u"mnuRMB_InsertCom"_s);

    const QList<QAction *> fixed = menu->insertCommandMenu()->actions();
    ASSERT_EQ(fixed.size(), 2);
    EXPECT_EQ(fixed[0]->text(), u"+set logfile 1"_s);
    EXPECT_EQ(fixed[1]->text(), u"+set cheats 1"_s);
    EXPECT_EQ(fixed[1]->objectName(), u"mnuRMB_AdidComSub(1)"_s);

    const QList<QAction *> custom = menu->insertCustomMenu()->actions();
    // The edit item and the separator come first, then one item per possible command whether it is
    // used or not. The names run from 0 to 20, which makes 21 commands and 23 actions.
    ASSERT_EQ(custom.size(), 2 + kMaxCustomCommands);
    EXPECT_EQ(custom[0]->text(), u"Edit Custom Comands..."_s);
    EXPECT_TRUE(custom[1]->isSeparator());
    EXPECT_EQ(custom[2]->objectName(), u"mnuRMB_UserCom(0)"_s);
    EXPECT_EQ(custom.last()->objectName(), u"mnuRMB_UserCom(20)"_s);
}

TEST_F(InsertMenu, WithoutCustomCommandsItemZeroSaysSo)
{
    // Null stands for no "+exec" menu; the other two entries are built as usual.
    menu->build(nullptr);
    QAction *zero = menu->customItem(0);
    EXPECT_EQ(zero->text(), u"No Custom Commands"_s);
    EXPECT_FALSE(zero->isEnabled());
    EXPECT_TRUE(zero->isVisible());
    EXPECT_EQ(visibleCustom(), QStringList { u"No Custom Commands"_s });

    commands.setCommands(options, { u"+set deathmatch 1"_s });
    // New commands show up only after another build. Item 0 serves both as the notice and as the
    // first command, so it has to be enabled again here.
    menu->build(nullptr);
    EXPECT_EQ(zero->text(), u"+set deathmatch 1"_s);
    EXPECT_TRUE(zero->isEnabled());
    EXPECT_EQ(visibleCustom(), QStringList { u"+set deathmatch 1"_s });
}

TEST_F(InsertMenu, BuiltAgainLeavesNothingStale)
{
    QMenu *exec = makeExecMenu(&window, { u"a.cfg"_s });
    commands.setCommands(options, { u"+one"_s, u"+two"_s, u"+three"_s });
    menu->build(exec);
    EXPECT_EQ(visibleCustom(), (QStringList { u"+one"_s, u"+two"_s, u"+three"_s }));

    commands.setCommands(options, { u"+four"_s });
    menu->build(exec);
    EXPECT_EQ(visibleCustom(), QStringList { u"+four"_s });
    EXPECT_EQ(menu->actions().size(), 3) << "the +exec entry is there once";
    // Going from three commands to one hides two items; it removes none.
    EXPECT_EQ(menu->insertCustomMenu()->actions().size(), 2 + kMaxCustomCommands);

    // A new "+exec" menu from the caller takes the old one's place.
    QMenu *exec2 = makeExecMenu(&window, { u"b.cfg"_s });
    menu->build(exec2);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().last(), exec2->menuAction());
    EXPECT_FALSE(menu->actions().contains(exec->menuAction()));

    commands.setCommands(options, {});
    menu->build(exec2);
    EXPECT_EQ(visibleCustom(), QStringList { u"No Custom Commands"_s });
}

TEST_F(InsertMenu, ChoosingInsertsIntoTheParametersBox)
{
    FakeDialogs dialogs;
    QMenu *exec = makeExecMenu(&window, { u"autoexec.cfg"_s, u"Configs\\bots&more.cfg"_s }, { u"ctf.cfg"_s });
    commands.setCommands(options, { u"+set [team]? *"_s, u"+say Q&A"_s });
    menu->build(exec);
    // Only the label has the doubled &. The text inserted below has a single one.
    EXPECT_EQ(menu->customItem(1)->text(), u"+say Q&&A"_s) << "an & is shown, not taken as a mnemonic";

    menu->choose(menu->fixedItem(1));
    EXPECT_EQ(shell.current.extraParams, u"+set cheats 1"_s);
    menu->choose(menu->customItem(0));
    menu->choose(menu->customItem(1));
    EXPECT_EQ(shell.current.extraParams, u"+set cheats 1 +set [team]? * +say Q&A"_s);
    // Submenu 0, item 1: the whole display name with its folder is inserted, taken without the
    // doubled & of the label.
    menu->choose(execItem(exec, 0, 1));
    menu->choose(execItem(exec, 1, 0));
    EXPECT_EQ(shell.current.extraParams,
        u"+set cheats 1 +set [team]? * +say Q&A +exec Configs\\bots&more.cfg +exec ctf.cfg"_s);
    // One write for each choice: one fixed command, two custom ones and two configs.
    EXPECT_EQ(shell.applied, 5);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // Submenus, separators and items from elsewhere insert nothing.
    QAction stray(u"+stray"_s);
    // The three kinds are an action the menu does not know, the entry of a submenu, and the
    // separator below the edit item.
    for (QAction *a : { &stray, exec->menuAction(), menu->insertCustomMenu()->actions().at(1) })
        menu->choose(a);
    EXPECT_EQ(shell.applied, 5);
}

TEST_F(InsertMenu, ChoosingAPresentCommandShowsTheMessage)
{
    FakeDialogs dialogs;
    dialogs.answer(platform::Answer::OK);
    // Differs from the fixed command in capitals only, so it counts as present.
    shell.current.extraParams = u"+SET LOGFILE 1"_s;
    menu->build(nullptr);
    menu->choose(menu->fixedItem(0));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, u"Already in command line"_s);
    EXPECT_EQ(shell.applied, 0);
}

TEST_F(InsertMenu, OpensAtTheButtonsRightEdgeAndAnswersKeys)
{
    // Leaves room beside the window. Near a screen edge Qt would shift the popup and the position
    // check would fail.
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The focus starts on another button, so finding it in the parameters box later shows that
    // opening the menu moved it.
    other->setFocus();
    QMenu *exec = makeExecMenu(&window, { u"autoexec.cfg"_s });

    menu->showBeside(button, exec, params);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // The popup's top left corner meets the button's top right corner, in screen coordinates.
    EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(button->width(), 0)));
    // An editable combo box passes its focus on to the line edit inside it, so a child of the box
    // counts as well.
    EXPECT_TRUE(params->hasFocus() || QApplication::focusWidget() == params
        || params->isAncestorOf(QApplication::focusWidget()));

    // "Insert Command", into it, the first command.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QWidget *sub = QApplication::activePopupWidget();
    ASSERT_EQ(sub, menu->insertCommandMenu());
    QTest::keyClick(sub, Qt::Key_Return);
    // Choosing in the submenu closes the whole chain of popups, not just the submenu.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(shell.current.extraParams, u"+set logfile 1"_s);
}

TEST_F(InsertMenu, EditItemOpensTheEditorAndTheMenuFollowsIt)
{
    FakeDialogs dialogs;
    // Scripted before the editor opens, because its add button asks for the text while choose is
    // still running.
    dialogs.inputText(u"+set skill 3"_s);
    menu->build(nullptr);
    bool sawEditor = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *editor = qobject_cast<frmEditUser *>(QApplication::activeModalWidget());
        if (!editor) return;
        sawEditor = true;
        editor->findChild<QPushButton *>(u"cmdAdd"_s)->click();
        // Accepting is what stores the new command in the options; a cancelled editor leaves them
        // as they were.
        editor->findChild<QPushButton *>(u"cmdOK"_s)->click();
    });
    // The editor is modal and choose returns only when it closes, so the timer has to be running
    // first.
    timer.start(0);
    menu->choose(menu->editItem());
    ASSERT_TRUE(sawEditor);
    EXPECT_EQ(options.CustomCommandCount, 1);
    // The open menu does not change by itself; the new command appears with the next build.
    menu->build(nullptr);
    EXPECT_EQ(visibleCustom(), QStringList { u"+set skill 3"_s });
    EXPECT_EQ(shell.applied, 0) << "editing inserts nothing";
}

} // namespace
