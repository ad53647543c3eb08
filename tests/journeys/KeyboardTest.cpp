// The real window from the keyboard: Shift+F10 and the Menu key open the focused
// control's own menu (elsewhere the main menu), and the main menu's F10 entry.
#include "tests/journeys/JourneyWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using journey::JourneyWindow;
using J = JourneyWindow;

namespace {

struct MenuKeyCase {
    const char *name;
    const char *control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The menu that opens; empty when the control opens a window or a message instead.
    QString menu;
};

void PrintTo(const MenuKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuKeyTest : public ::testing::TestWithParam<MenuKeyCase> { };

TEST_P(MenuKeyTest, OpensTheControlsOwnMenu)
{
    const MenuKeyCase &c = GetParam();
    J j;
    j.start();
    auto *control = j.control<QWidget>(QString::fromLatin1(c.control));
    control->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    if (c.menu.isEmpty()) {
        // "About" opens the document viewer, which on the sample installation says it found none.
        j.dialogs().answer(platform::Answer::OK);
        J::press(c.key, c.modifiers);
        ASSERT_EQ(j.dialogs().calls().size(), 1);
        EXPECT_EQ(j.dialogs().calls().first().text, u"No Document files found"_s);
        return;
    }
    J::popup([&] { J::press(c.key, c.modifiers); },
        [&](QMenu *menu) {
            EXPECT_EQ(menu->objectName(), c.menu);
            // At the control, not wherever the pointer happens to be.
            // A menu too tall for the room below the control opens above it or is pushed up the screen,
            // so it is at the control when it starts beside it and reaches its height.
            const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QRect shown = menu->geometry();
            const bool besideIt = shown.x() >= at.left() - at.width() && shown.x() <= at.right() + at.width();
            const bool reachesIt = shown.top() - 8 <= at.bottom() && shown.bottom() + 8 >= at.top();
            EXPECT_TRUE(besideIt && reachesIt)
                << "menu at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                << shown.height() << ", control at " << at.x() << "," << at.y();
            J::press(Qt::Key_Escape);
        });
    EXPECT_FALSE(j.ended());
    EXPECT_FALSE(j.launched()) << "a menu only, no launch";
}

INSTANTIATE_TEST_SUITE_P(Window, MenuKeyTest,
    ::testing::Values(
        MenuKeyCase { "RunButtonShiftF10", "cmdRun", Qt::Key_F10, Qt::ShiftModifier, u"mnuRunSiN"_s },
        MenuKeyCase { "RunButtonMenuKey", "cmdRun", Qt::Key_Menu, Qt::NoModifier, u"mnuRunSiN"_s },
        MenuKeyCase { "EditConfig", "cmdEditConf", Qt::Key_F10, Qt::ShiftModifier, u"mnuRMBConf"_s },
        MenuKeyCase { "MapMenuButton", "cmdInsertMap", Qt::Key_Menu, Qt::NoModifier, u"mnuMapPopup"_s },
        MenuKeyCase {
            "CommandMenuButton", "cmdInsertCommand", Qt::Key_F10, Qt::ShiftModifier, u"mnuRMB_InsertCom"_s },
        MenuKeyCase { "About", "cmdAbout", Qt::Key_Menu, Qt::NoModifier, {} },
        MenuKeyCase { "TextBoxGivesTheMainMenu", "txtFrag", Qt::Key_F10, Qt::ShiftModifier, u"mnuRMB"_s },
        MenuKeyCase {
            "CheckBoxGivesTheMainMenu", "chkCloseOnRun", Qt::Key_Menu, Qt::NoModifier, u"mnuRMB"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// Every entry of the main menu and the Run menu has a letter of its own, and
// "E&xit" shows the window's F10.
TEST(MenuKeys, EntriesHaveOwnLettersAndExitShowsF10)
{
    J j;
    j.start();
    const auto letters = [](QMenu *menu) {
        QStringList seen;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator()) continue;
            const QString text = QString(a->text()).replace(u"&&"_s, QString());
            const qsizetype at = text.indexOf(u'&');
            EXPECT_GE(at, 0) << "no letter: " << a->text().toStdString();
            if (at < 0) continue;
            const QString letter = text.mid(at + 1, 1).toLower();
            EXPECT_FALSE(seen.contains(letter)) << "letter used twice: " << a->text().toStdString();
            seen << letter;
        }
    };
    j.main().PrepareRMBMenu();
    letters(j.main().RMBMenu());
    letters(j.control<QMenu>(u"mnuRMBRefresh"_s));
    J::rightButtonMenu(j.control<QPushButton>(u"cmdRun"_s), [&](QMenu *menu) {
        letters(menu);
        menu->close();
    });

    auto *exit = j.control<QAction>(u"mnuRMBExit"_s);
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_TRUE(exit->isShortcutVisibleInContextMenu());
    // The entry only shows the key: the window's own F10 stays the one that acts.
    J::press(Qt::Key_F10);
    EXPECT_TRUE(j.ended());
}

} // namespace
