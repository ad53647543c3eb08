// The profile menu entries on the real main window.
#include "launcher/launch/DMFlags.h"
#include "tests/launcher/settings/ProfileCases.h"
#include "tests/launcher/settings/ui/ProfileTestFixture.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::FakeDialogs;
using namespace profiletest;

namespace {

// The profile menu entries on the real window: its controls are what is saved,
// and a loaded profile is what they show after the window's own checks.
class ProfileWindowTest : public ProfileTestFixture {
protected:
    // The save test compares the written file byte for byte with the golden file, so a value
    // changed here must be changed there too. The options go in first, then the controls. Controls
    // that are not named here keep what the window gave them, so the result is a known state on a
    // freshly built form.
    void setKnownState()
    {
        setKnownOptions(form->options());
        combo("cboMapName")->setEditText(u"dm1"_s);
        edit("txtMaxPlayers")->setText(u"16"_s);
        edit("txtFrag")->setText(u"20"_s);
        edit("txtTime")->setText(u"15"_s);
        combo("cboMODName")->setEditText(u"ctf"_s);
        button("chkMPOptions")->setChecked(true);
        button("chkCloseOnRun")->setChecked(false);
        button("DedicatedServer")->setChecked(true);
        button("chkPassword")->setChecked(false);
        edit("txtPassword")->setText(QString());
        // Three flag boxes are set by hand and the others stay as the window built them. The bits
        // noted beside them do not overlap with the 16384 typed as the extra value below, so that
        // value stands apart from these boxes.
        flag(0)->setChecked(false); // +1
        flag(2)->setChecked(true); // +4
        flag(14)->setChecked(true); // +32768
        button("chkExtraDMFlag")->setChecked(true);
        edit("txtExtraDMFlag")->setText(u"16384"_s);
        button("optHost(1)")->setChecked(true);
        combo("cboHostName")->setEditText(u"my server"_s);
        combo("cboAddidCommand")->setEditText(u"+set cheats 1"_s);
        button("chkPort")->setChecked(true);
        edit("txtPort")->setText(u"27910"_s);
    }

    // Moves the window away from the known state, so that a load which skipped one of the controls
    // changed here would leave a visible difference.
    void setOtherState()
    {
        form->options() = Options();
        combo("cboMapName")->setEditText(u"other"_s);
        combo("cboMODName")->setEditText(QString());
        button("optHost(0)")->setChecked(true);
        button("ListenServer")->setChecked(true);
        // Even indexes are ticked and odd ones cleared. Flag 0, for example, is off in the known
        // state and comes on here, so the load has to clear it again.
        for (int i = 0; i < kDMFlagCount; ++i)
            flag(i)->setChecked(i % 2 == 0);
        button("chkExtraDMFlag")->setChecked(false);
        edit("txtExtraDMFlag")->setText(u"0"_s);
        button("chkPort")->setChecked(false);
        edit("txtPort")->setText(u"22450"_s);
        combo("cboHostName")->setEditText(QString());
        combo("cboAddidCommand")->setEditText(QString());
        edit("txtMaxPlayers")->setText(u"8"_s);
    }

    // Flattens the window into "name=value" strings in a fixed order, such as "txtPort=27910" or
    // "flag0=off". Two snapshots can then be compared as lists, and a mismatch names the control.
    // A control added to the setters above is not compared until it is listed here as well.
    QStringList windowState() const
    {
        QStringList s;
        for (const char *name : { "cboMapName", "cboMODName", "cboHostName", "cboAddidCommand" })
            s << QString::fromLatin1(name) + u"="_s + combo(name)->currentText();
        for (const char *name :
            { "txtMaxPlayers", "txtFrag", "txtTime", "txtPassword", "txtExtraDMFlag", "txtPort" })
            s << QString::fromLatin1(name) + u"="_s + edit(name)->text();
        for (const char *name : { "chkMPOptions", "chkCloseOnRun", "DedicatedServer", "ListenServer",
                 "chkPassword", "chkExtraDMFlag", "optHost(0)", "optHost(1)", "chkPort" })
            s << QString::fromLatin1(name) + (button(name)->isChecked() ? u"=on"_s : u"=off"_s);
        for (int i = 0; i < kDMFlagCount; ++i)
            s << u"flag%1="_s.arg(i) + (flag(i)->isChecked() ? u"on"_s : u"off"_s);
        // The carried options go at the end, so a load that restored the controls but lost the
        // options would still fail the comparison.
        return s + optionsCarried(form->options());
    }

    void trigger(const char *menuEntry)
    {
        QAction *entry = form->findChild<QAction *>(QString::fromLatin1(menuEntry));
        // A failed ASSERT leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(entry, nullptr) << menuEntry;
        entry->trigger();
    }

    // Only the file dialogs came.
    void expectOnlyFileDialogs() const
    {
        for (const FakeDialogs::Call &call : dialogs.calls())
            EXPECT_NE(call.kind, FakeDialogs::Kind::Message) << qPrintable(call.text);
    }
};

TEST_F(ProfileWindowTest, SaveProfileWritesTheGoldenFileFromTheControls)
{
    setKnownState();
    const QString file = path(u"known.tvp"_s);
    // The answer has to be queued before the menu entry is triggered, because the dialog is asked
    // for while the entry runs.
    dialogs.saveFileName(file);
    trigger("mnuSaveProfile");
    EXPECT_EQ(readBytes(file), readBytes(golden()));
    EXPECT_TRUE(form->isEnabled());
    // The count must be asserted before the first call is read by index.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::SaveFile);
}

TEST_F(ProfileWindowTest, LoadProfileRestoresEverySettingAndTheFlagBoxes)
{
    setKnownState();
    // The extra value shares bits with the boxes; the boxes must not take them.
    edit("txtExtraDMFlag")->setText(u"3"_s);
    // Taken after the extra value was changed to 3. That value contains bit 1, which belongs to
    // flag(0), and the known state has that box off. A load that spread the extra value over the
    // boxes would turn "flag0=off" into "flag0=on".
    const QStringList before = windowState();
    MainState shown = form->state();
    // The combined number is kept beside the control states, so the boxes and the extra value must
    // also add up to the same flags after the load.
    const double flags = DMFlags(shown, form->modControl());
    const QString file = path(u"round.tvp"_s);
    dialogs.saveFileName(file);
    trigger("mnuSaveProfile");

    setOtherState();
    // Without this guard the test could pass with a load that did nothing.
    ASSERT_NE(windowState(), before);
    dialogs.openFileName(file);
    trigger("mnuLoadProfile");
    EXPECT_EQ(windowState(), before);
    shown = form->state();
    EXPECT_EQ(DMFlags(shown, form->modControl()), flags);
    EXPECT_TRUE(form->isEnabled());
    // One save dialog and one open dialog, counted together because the fake keeps the calls of
    // both steps.
    EXPECT_EQ(dialogs.calls().size(), 2);
    expectOnlyFileDialogs();
}

TEST_F(ProfileWindowTest, AMissingFileLeavesTheControls)
{
    combo("cboMapName")->setEditText(u"keep"_s);
    const QStringList before = windowState();
    // No test step creates this file, so the dialog returns a name that cannot be opened. The load
    // must then leave the window alone and show no message box.
    dialogs.openFileName(path(u"none.tvp"_s));
    trigger("mnuLoadProfile");
    EXPECT_EQ(windowState(), before);
    EXPECT_TRUE(form->isEnabled());
    expectOnlyFileDialogs();
}

} // namespace
