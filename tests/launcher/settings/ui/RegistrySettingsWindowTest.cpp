// The stored settings shown in the real main window.
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/settings/RegistrySettingsFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using settingstest::RegistrySettingsTest;

// The rows without a stored default keep what the window's boxes hold as built.
TEST_F(RegistrySettingsTest, EmptyStoreShowsTheDefaultsInTheWindow)
{
    frmMain m;
    // LoadStuff works on this state object, while the options and the mod control are handed over
    // directly from the window. The controls get the loaded state through applyState, so leaving
    // that call out would test the window as built.
    MainState s = m.state();
    ASSERT_TRUE(LoadStuff(m.run().log(), s, m.options(), m.modControl(), &commands));
    m.applyState(s);
    expectStoreDefaults(m.state(), m.options(), commands);

    const auto checked = [&m](const QString &name) {
        // A missing button is reported by name and then counts as unticked. The null check avoids
        // a crash, and the failed expectation still fails the test where an unticked box is
        // expected.
        auto *button = m.findChild<QAbstractButton *>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        return button && button->isChecked();
    };
    EXPECT_EQ(m.findChild<QComboBox *>(u"cboHostName"_s)->count(), 0);
    EXPECT_EQ(m.findChild<QComboBox *>(u"cboAddidCommand"_s)->count(), 0);
    EXPECT_EQ(m.findChild<QLineEdit *>(u"txtMaxPlayers"_s)->text(), u"8"_s);
    EXPECT_EQ(m.findChild<QLineEdit *>(u"txtPort"_s)->text(), u"22450"_s);
    EXPECT_TRUE(checked(u"chkMPOptions"_s));
    EXPECT_TRUE(checked(u"chkCloseOnRun"_s));
    EXPECT_TRUE(checked(u"ListenServer"_s));
    EXPECT_FALSE(checked(u"DedicatedServer"_s));
    EXPECT_TRUE(checked(u"optHost(0)"_s));
    EXPECT_FALSE(checked(u"optHost(1)"_s));
    for (int i = 0; i < kDMFlagCount; ++i) {
        // Flags 0, 1, 3 and 11 are on by default and the remaining ones must be off.
        const bool expected = i == 0 || i == 1 || i == 3 || i == 11;
        EXPECT_EQ(checked(u"chkDMFlag(%1)"_s.arg(i)), expected) << "flag " << i;
    }
    EXPECT_FALSE(checked(u"chkExtraDMFlag"_s));
    EXPECT_TRUE(dialogs.calls().isEmpty());
    // Reading defaults from an empty store must not create the settings file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

} // namespace
