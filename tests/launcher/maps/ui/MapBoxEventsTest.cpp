// The map box's events: the frame's caption and the tooltip as the text changes,
// Enter handed on, the text trimmed on leaving.
#include "launcher/maps/ui/MapBoxEvents.h"

#include "tests/launcher/maps/MapTipFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace mapstest;

namespace {

// The widgets are children of the window, which deletes them at the end of each test. The two
// callbacks stand in for the launcher: one supplies the selected game folder, the other counts the
// Enter presses handed on.
class MapBoxEventsTest : public ToolTipTest {
protected:
    MapBoxEventsTest()
    {
        box = new QComboBox(&window);
        box->setEditable(true);
        box->setObjectName(u"cboMapName"_s);
        frame = new QGroupBox(u"Map"_s, &window);
        other = new QLineEdit(&window);
        // The folder callback reads the member at the moment it is called, so a test switches
        // folders just by assigning gameDir.
        events = new MapBoxEvents(box, frame, { [this] { return gameDir; }, [this] { ++enters; } });
    }
    QWidget window;
    QComboBox *box = nullptr;
    QGroupBox *frame = nullptr;
    QLineEdit *other = nullptr;
    MapBoxEvents *events = nullptr;
    QString gameDir = u"base"_s;
    int enters = 0;
};

TEST_F(MapBoxEventsTest, AChangeRecaptionsTheFrameAndSetsTheTooltip)
{
    QTest::keyClicks(box, u"demo1.DM2"_s);
    EXPECT_EQ(frame->title(), u"Demo"_s);
    EXPECT_EQ(box->toolTip(), u"'demo1.DM2' recored on map 'dm1'"_s);
    // Assigning the folder updates nothing by itself; the caption and tooltip follow at the next
    // text change.
    gameDir = u"ctf"_s;
    box->setEditText(u"dm1"_s);
    EXPECT_EQ(frame->title(), u"Map"_s);
    EXPECT_EQ(box->toolTip(), u"'dm1' created on 1/2/99 9:08:07 AM"_s);
    box->setEditText(u"intro.cin"_s);
    EXPECT_EQ(frame->title(), u"Cin"_s);
    box->setEditText(u"sinpak1"_s);
    EXPECT_EQ(box->toolTip(), QString());
}

TEST_F(MapBoxEventsTest, EnterHandsOnAndOtherKeysType)
{
    QTest::keyClicks(box, u"dm1"_s);
    QTest::keyClick(box, Qt::Key_Return);
    // One press goes to the combo box and one to its line edit, so both routes must count once
    // each to give 2.
    QTest::keyClick(box->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(box->currentText(), u"dm1"_s);
    // An editable QComboBox by default inserts its text into the list on Return, so a count of 0
    // shows that this is turned off.
    EXPECT_EQ(box->count(), 0) << "Enter adds nothing to the list";
}

TEST_F(MapBoxEventsTest, LeavingTheBoxTrimsItsText)
{
    window.show();
    window.activateWindow();
    // Focus events are only delivered in an active window; without this wait the trimming would
    // not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setEditText(u"  dm1  "_s);
    other->setFocus();
    EXPECT_EQ(box->currentText(), u"dm1"_s);
}

} // namespace
