// The hosted mod control's part in the stored settings and the deathmatch value.
#include "addin/ControlFactory.h"
#include "addin/ModControl.h"
#include "launcher/launch/DMFlags.h"
#include "launcher/settings/OptionSettings.h"
#include "launcher/settings/RegistrySettings.h"
#include "launcher/shell/ModControlHost.h"
#include "launcher/shell/frmMain.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A mod control that counts the calls; it is also the factory that makes itself.
class CountingControl : public QWidget, public ModControl, public ControlFactory {
    Q_OBJECT
    Q_INTERFACES(ModControl ControlFactory)
public:
    explicit CountingControl(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    inline static int loads = 0;
    inline static int saves = 0;
    inline static QString modDir = u"redemption"_s;
    inline static double flags = 0;

    QStringList ControlClasses() const override { return { kModControlClass }; }
    QWidget *CreateControl(const QString &className, QWidget *parent) override
    {
        return className == kModControlClass ? new CountingControl(parent) : nullptr;
    }

    void LoadData() override { ++loads; }
    void SaveData() override { ++saves; }
    void Clear() override { }
    QString ServerCFGFileAfterMap() override { return {}; }
    QString ServerCFGFileBeforeMap() override { return {}; }
    void AddItem(const QString &, std::optional<int>) override { }
    void Server(bool) override { }
    void StartGame() override { }
    QString MODDir() const override { return modDir; }
    void setMODDir(const QString &dir) override { modDir = dir; }
    QString ComLineBeforeMap() override { return {}; }
    QString ComLineAfterMap() override { return {}; }
    double DMFlags() override { return flags; }
};

class RegistryModControlTest : public ::testing::Test {
protected:
    RegistryModControlTest()
    {
        env.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        CountingControl::loads = CountingControl::saves = 0;
        CountingControl::modDir = u"redemption"_s;
        CountingControl::flags = 0;
        CustomCommandCount = 0;
        SetLauncherCommandLine(QString());
        EXPECT_TRUE(host.CreateFrom(&factory, &main, u"counting"_s));
    }
    ~RegistryModControlTest() override { SetLauncherCommandLine(QString()); }

    testsupport::TempEnv env;
    testsupport::FakeDialogs dialogs;
    frmMain main;
    CountingControl factory;
    ModControlHost host { &main };
};

TEST_F(RegistryModControlTest, LoadAndSaveCallTheControlOnce)
{
    LoadStuff(&main);
    EXPECT_EQ(CountingControl::loads, 1);
    SaveStuff(&main);
    EXPECT_EQ(CountingControl::saves, 1);
}

TEST_F(RegistryModControlTest, FailedLoadSkipsLoadData)
{
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"UserMenu"_s, u"Number"_s, u"500"_s));
    dialogs.answer(platform::Answer::OK);
    LoadStuff(&main);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(CountingControl::loads, 0);
}

TEST_F(RegistryModControlTest, DisabledSaveSkipsSaveData)
{
    SetLauncherCommandLine(u"/noio"_s);
    SaveStuff(&main);
    EXPECT_EQ(CountingControl::saves, 0);
}

TEST_F(RegistryModControlTest, ServedModAddsItsDeathmatchValue)
{
    CountingControl::flags = 65536;
    auto *mod = main.findChild<QComboBox *>(u"cboMODName"_s);
    mod->setEditText(u"ReDemption"_s);
    EXPECT_EQ(MODDMFlags(&main), 65536);
    EXPECT_EQ(DMFlags(&main), 65536);
    mod->setEditText(u"ctf"_s);
    EXPECT_EQ(MODDMFlags(&main), 0);
    mod->setEditText(QString());
    CountingControl::modDir = u"base"_s;
    EXPECT_EQ(DMFlags(&main), 65536);
}

} // namespace

#include "RegistrySettingsModControlTest.moc"
