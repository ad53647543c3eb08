// The deathmatch flags in the real main window: the frame's handlers.
#include "launcher/launch/DMFlags.h"
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/launch/DMFlagBoxes.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace dmflagstest;

// The real main window's flag frame, with its handlers wired.
class DMFlagsWindowTest : public ::testing::Test {
protected:
    // Looks the box up by object name, which carries its index in brackets, as in "chkDMFlag(2)".
    // findChild gives null when no widget has that name, and callers use the result unchecked, so
    // i must be the index of an existing box.
    QCheckBox *box(int i) { return main.findChild<QCheckBox *>(u"chkDMFlag(%1)"_s.arg(i)); }
    QCheckBox *extraBox() { return main.findChild<QCheckBox *>(u"chkExtraDMFlag"_s); }
    QLineEdit *extraText() { return main.findChild<QLineEdit *>(u"txtExtraDMFlag"_s); }
    QString caption() { return main.findChild<QGroupBox *>(u"fraDMFlags"_s)->title(); }
    // Reads each box from the window, not from the state, so a test can tell what is shown apart
    // from what number() computes.
    Boxes boxes()
    {
        Boxes b {};
        for (int i = 0; i < kDMFlagCount; ++i)
            b[static_cast<size_t>(i)] = box(i)->isChecked();
        return b;
    }
    // Computes the number from a fresh state on each call, so it reflects the controls at that
    // moment and does not depend on the caption having been refreshed.
    double number()
    {
        MainState s = main.state();
        return DMFlags(s, main.modControl());
    }
    // As a switch, a profile or the stored settings set the boxes: through the state.
    void setFromNumber(double n)
    {
        // Starts from the window's current state and changes only the flags, so applying it back
        // keeps the other settings, such as the extra value.
        MainState s = main.state();
        SetDMFlags(s.flags, n);
        main.applyState(s);
    }

    // Members are built in this order and destroyed in reverse, so the environment and the fake
    // dialogs are in place before the window's constructor runs and outlast its destructor.
    testsupport::TempEnv env;
    testsupport::FakeDialogs dialogs;
    frmMain main;
};

TEST_F(DMFlagsWindowTest, CaptionFormsOfTheDefaults)
{
    EXPECT_EQ(caption(), u"Deathmatch Flags"_s);
    main.RefreshDMFlags();
    // The two forms differ by the space after the colon. Clicks on flag boxes give this one;
    // changes to the extra box or its text give the form without the space.
    EXPECT_EQ(caption(), u"Deathmatch Flags : 0"_s);
    main.RefreshDMFlags(false);
    EXPECT_EQ(caption(), u"Deathmatch Flags :0"_s);
    EXPECT_EQ(number(), 0);
}

TEST_F(DMFlagsWindowTest, ModelTeamsClearsSkinTeamsAndBack)
{
    box(kSkinTeams)->click();
    EXPECT_TRUE(box(kSkinTeams)->isChecked());
    EXPECT_EQ(caption(), u"Deathmatch Flags : 64"_s);

    box(kModelTeams)->click();
    EXPECT_TRUE(box(kModelTeams)->isChecked());
    EXPECT_FALSE(box(kSkinTeams)->isChecked());
    // 128 and not 192: the skin bit (64) has left the number along with its tick.
    EXPECT_EQ(caption(), u"Deathmatch Flags : 128"_s);

    box(kSkinTeams)->click();
    EXPECT_TRUE(box(kSkinTeams)->isChecked());
    EXPECT_FALSE(box(kModelTeams)->isChecked());

    // Clearing one leaves the other alone.
    box(kSkinTeams)->click();
    EXPECT_FALSE(box(kSkinTeams)->isChecked());
    EXPECT_FALSE(box(kModelTeams)->isChecked());
    EXPECT_EQ(caption(), u"Deathmatch Flags : 0"_s);
}

TEST_F(DMFlagsWindowTest, BoxesSetFromANumberKeepBothTeamsAndShowTheNumber)
{
    extraBox()->setChecked(true);
    extraText()->setText(u"5"_s);
    // 49151 is 65535 - 16384, so it has both team bits, 64 and 128, set at once.
    setFromNumber(49151);
    EXPECT_EQ(boxes(), allBits()) << "the exclusion follows clicks only";
    EXPECT_TRUE(extraBox()->isChecked());
    EXPECT_EQ(extraText()->text(), u"5"_s);
    // The checked extra box adds its text to the boxes' number: 49151 + 5 = 49156.
    EXPECT_EQ(number(), 49156);

    setFromNumber(2048);
    // 2048 is 2 to the power 11, so box 11 alone stays ticked and those set by the number before
    // are cleared.
    EXPECT_EQ(boxes(), flipped({ 11 }));
    // Boxes set from a number show it as clicks would.
    EXPECT_EQ(caption(), u"Deathmatch Flags : 2053"_s);

    // A number this large is not applied: the boxes stay as 2048 left them.
    setFromNumber(1e12);
    EXPECT_EQ(boxes(), flipped({ 11 }));
}

TEST_F(DMFlagsWindowTest, ExtraBoxEnablesTextAndCountsIt)
{
    // Only the leading digits count, so "12abc" is worth 12, and it adds nothing until the extra
    // box is ticked.
    extraText()->setText(u"12abc"_s);
    EXPECT_EQ(caption(), u"Deathmatch Flags :0"_s);
    extraBox()->click();
    EXPECT_TRUE(extraText()->isEnabled());
    EXPECT_EQ(caption(), u"Deathmatch Flags :12"_s);
    extraBox()->click();
    EXPECT_FALSE(extraText()->isEnabled());
    EXPECT_EQ(caption(), u"Deathmatch Flags :0"_s);
}

TEST_F(DMFlagsWindowTest, ExtraValueTooBigIsResetWithMessage)
{
    extraBox()->setChecked(true);
    box(2)->setChecked(true);
    // The answer must be queued first, because the message comes up while setText is still
    // running.
    dialogs.answer(platform::Answer::OK);
    // 1e400 is beyond the largest double, about 1.8e308, so it cannot be held as a number.
    extraText()->setText(u"1e400"_s);

    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto m = dialogs.messages().first();
    EXPECT_EQ(m.text,
        u"The value entered exeeds the maximum allowed by Tarvex, but because this value\r\n"
        u"is far larger than the maximum for SiN then there should you be no reason to do this"_s);
    EXPECT_EQ(m.title, u"Value To Big"_s);
    EXPECT_EQ(m.icon, platform::Icon::Information);
    EXPECT_EQ(m.buttons, platform::Buttons::OK);
    EXPECT_EQ(extraText()->text(), u"0"_s);
    // The reset value adds 0, which leaves box 2 alone: 2 to the power 2 is 4.
    EXPECT_EQ(caption(), u"Deathmatch Flags :4"_s);
}

} // namespace
