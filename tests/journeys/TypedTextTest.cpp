// The real window's editable boxes keep what was typed however it is left, and
// the map box's popup never takes the first click meant for a button.
#include "tests/journeys/JourneyWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using journey::JourneyWindow;
using J = JourneyWindow;

namespace {

// Types into the window's editable combo boxes and checks what is left in them. The first suite
// types a text for which the completer offers an entry, leaves the box in one of the ways listed
// here and compares the text twice, right after and again after a click on another box. The second
// suite types in the map box and clicks a button while the popup is still open, and that one click
// must do the button's work. Both are tables whose rows each start a window of their own.
enum class Leave { Enter, Tab, ClickElsewhere, PickFirstOffered };

struct TypedCase {
    const char *name;
    const char *box;
    // A history entry stored before the start (section, key, value); none for the map box.
    const char *section;
    const char *key;
    // Has to be an entry the completer offers for the typed text, since the test stops when no
    // popup is open. It is not used when section is null.
    QString stored;
    QString typed;
    Leave leave;
    // The same as typed, except in the PickFirstOffered rows, where it is the whole entry: "zz"
    // becomes "+set zz 1".
    QString expected;
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

class TypedTextTest : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedTextTest, StaysAsTypedUnlessAnEntryIsPicked)
{
    const TypedCase &c = GetParam();
    J j;
    // The history has to be stored before start() for the box to offer it. The map box rows have a
    // null section and key and skip this.
    if (c.section) J::setSetting(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.stored);
    j.start();
    auto *box = j.control<QComboBox>(QString::fromLatin1(c.box));
    J::typeInto(box, c.typed);
    // The popup has to be open here; without an offer, a text that stays as typed would prove
    // nothing about the completer.
    ASSERT_TRUE(box->completer() && box->completer()->popup()->isVisible()) << "an entry is offered";
    EXPECT_EQ(box->currentText(), c.typed) << "typing alone changes nothing";
    switch (c.leave) {
    case Leave::Enter:
        J::press(Qt::Key_Return);
        break;
    case Leave::Tab:
        J::press(Qt::Key_Tab);
        break;
    case Leave::ClickElsewhere:
        J::click(j.control<QComboBox>(u"cboMODName"_s));
        break;
    case Leave::PickFirstOffered:
        // Down moves from the typed text to the first offered entry and Return takes it. Return
        // without Down is the Enter case, which keeps the typed text.
        J::press(Qt::Key_Down);
        J::press(Qt::Key_Return);
        break;
    }
    EXPECT_FALSE(box->completer()->popup()->isVisible());
    EXPECT_EQ(box->currentText(), c.expected);
    // Leaving (again) keeps it too.
    J::click(j.control<QComboBox>(u"cboMODName"_s));
    // After Enter the box had not yet been left by a click, so an entry filled in on losing the
    // focus would show up here.
    EXPECT_EQ(box->currentText(), c.expected);
}

// The rows match in different ways: "Qu" is the start of "Quiet", "E" differs from "e6" in its
// capital, and "astl" lies inside "ctf/castle".
INSTANTIATE_TEST_SUITE_P(Window, TypedTextTest,
    ::testing::Values(TypedCase { "HostPrefixOfAnAddressThenTab", "cboHostName", "cboHostName", "Host 0",
                          u"10.0.0.12"_s, u"10.0.0.1"_s, Leave::Tab, u"10.0.0.1"_s },
        TypedCase { "HostPrefixOfANameThenEnter", "cboHostName", "cboHostName", "Host 0", u"Quiet"_s, u"Qu"_s,
            Leave::Enter, u"Qu"_s },
        TypedCase { "HostInOtherCapitalsThenClickElsewhere", "cboHostName", "cboHostName", "Host 0",
            u"Quiet"_s, u"quiet"_s, Leave::ClickElsewhere, u"quiet"_s },
        TypedCase { "HostEntryPicked", "cboHostName", "cboHostName", "Host 0", u"10.0.0.12"_s, u"10.0.0.1"_s,
            Leave::PickFirstOffered, u"10.0.0.12"_s },
        TypedCase { "ParametersPrefixThenEnter", "cboAddidCommand", "AddidComand", "Com 0", u"+set zz 1"_s,
            u"+set z"_s, Leave::Enter, u"+set z"_s },
        TypedCase { "ParametersOneLetterThenTab", "cboAddidCommand", "AddidComand", "Com 0", u"e6"_s, u"E"_s,
            Leave::Tab, u"E"_s },
        TypedCase { "ParametersEntryPicked", "cboAddidCommand", "AddidComand", "Com 0", u"+set zz 1"_s,
            u"zz"_s, Leave::PickFirstOffered, u"+set zz 1"_s },
        TypedCase { "MapPartOfNamesThenEnter", "cboMapName", nullptr, nullptr, {}, u"pakmap"_s, Leave::Enter,
            u"pakmap"_s },
        TypedCase { "MapInOtherCapitalsThenClickElsewhere", "cboMapName", nullptr, nullptr, {}, u"dm3"_s,
            Leave::ClickElsewhere, u"dm3"_s },
        TypedCase { "MapEntryPicked", "cboMapName", nullptr, nullptr, {}, u"astl"_s, Leave::PickFirstOffered,
            u"ctf/castle"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the first click

struct FirstClickCase {
    const char *name;
    const char *button;
    // What the click opens: a scripted dialog (its title; an input box or a question), or the map menu.
    QString dialogTitle;
    // True for an input box, which the test cancels; false for a question, which it answers with
    // No. It has no effect when dialogTitle is empty.
    bool asksForText = false;
};

void PrintTo(const FirstClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirstClickTest : public ::testing::TestWithParam<FirstClickCase> { };

TEST_P(FirstClickTest, AfterTypingInTheMapBoxActs)
{
    const FirstClickCase &c = GetParam();
    J j;
    j.start();
    auto *map = j.control<QComboBox>(u"cboMapName"_s);
    J::typeInto(map, u"dm2"_s);
    // The open popup is the condition under test: it could swallow the click that follows.
    ASSERT_TRUE(map->completer()->popup()->isVisible());
    auto *button = j.control<QPushButton>(QString::fromLatin1(c.button));
    if (c.dialogTitle.isEmpty()) {
        J::popup([&] { J::click(button); },
            [](QMenu *menu) {
                EXPECT_EQ(menu->objectName(), u"mnuMapPopup"_s);
                menu->close();
            });
    } else {
        // The reply is queued before the click, because the dialog asks for it while the click is
        // handled. Both replies decline, so the map box is expected to hold dm2 still at the end.
        if (c.asksForText)
            j.dialogs().inputCancel();
        else
            j.dialogs().answer(platform::Answer::No);
        J::click(button);
        ASSERT_EQ(j.dialogs().calls().size(), 1) << "one click, one question";
        EXPECT_EQ(j.dialogs().calls().first().title, c.dialogTitle);
    }
    EXPECT_EQ(map->currentText(), u"dm2"_s);
}

INSTANTIATE_TEST_SUITE_P(Window, FirstClickTest,
    ::testing::Values(FirstClickCase { "Rename", "cmdRenameMap", u"Rename Map"_s, true },
        FirstClickCase { "Delete", "cmdDeleteMap", u"Confirm Map Deletion"_s },
        FirstClickCase { "MapMenu", "cmdInsertMap", {} }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
