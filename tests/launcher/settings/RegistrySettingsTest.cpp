// The stored settings: defaults of an empty store, a save read back, the file's bytes, bad values.
#include "launcher/settings/RegistrySettings.h"

#include "launcher/launch/DMFlags.h"
#include "launcher/settings/OptionSettings.h"
#include "launcher/shell/frmMain.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kApp = u"Tarvex"_s;

void resetOptions()
{
    AlwaysSave = -1;
    CheckAllErrors = -1;
    CheckForMaps = 0;
    AutoJoin = -1;
    DelAllMapFiles = -1;
    AddIDMaps = -1;
    AutoCreateAutoexec = true;
    AlwaysIncCommand.clear();
    AlwaysExecCFG.clear();
    CDLetter = u"D:"_s;
    MapScriptEditor = kDefaultMapScriptEditor;
    allow_download = allow_download_players = allow_download_models = allow_download_sounds
        = allow_download_maps = 1;
    flood_msgs = 10;
    flood_persecond = 1;
    flood_waitdelay = 0;
    filterban = 1;
    CustomCommandCount = 0;
    FirstRun = 1;
    OldcboHostName.clear();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QString goldenPath(const char *name)
{
    return QStringLiteral(TARVEX_SOURCE_DIR) + u"/tests/launcher/settings/golden/"_s
        + QString::fromLatin1(name);
}

struct NumberCase {
    QString text;
    std::optional<int16_t> strict;
    std::optional<int16_t> forgiving;
    std::optional<bool> truth;
};

class StoredNumberTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(StoredNumberTest, Converts)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(ReadStoredNumber(c.text), c.strict) << c.text.toStdString();
    EXPECT_EQ(ReadForgivingNumber(c.text), c.forgiving) << c.text.toStdString();
    EXPECT_EQ(ReadTruthText(c.text), c.truth) << c.text.toStdString();
}

using O16 = std::optional<int16_t>;
using OB = std::optional<bool>;
INSTANTIATE_TEST_SUITE_P(Cases, StoredNumberTest,
    ::testing::Values(NumberCase { u" 1"_s, O16(1), O16(1), OB(true) },
        NumberCase { u"-1"_s, O16(-1), O16(-1), OB(true) },
        NumberCase { u" 0 "_s, O16(0), O16(0), OB(false) }, NumberCase { u"2.5"_s, O16(2), O16(2), OB(true) },
        NumberCase { u"-32768"_s, O16(-32768), O16(-32768), OB(true) },
        NumberCase { u"32768"_s, std::nullopt, std::nullopt, OB(true) },
        NumberCase { u"12abc"_s, std::nullopt, O16(12), std::nullopt },
        NumberCase { u"abc"_s, std::nullopt, O16(0), std::nullopt },
        NumberCase { u""_s, std::nullopt, O16(0), std::nullopt },
        NumberCase { u"inf"_s, std::nullopt, O16(0), std::nullopt },
        NumberCase { u"True"_s, std::nullopt, O16(0), OB(true) },
        NumberCase { u" false "_s, std::nullopt, O16(0), OB(false) }));

TEST(StoredForms, SpacedNumberHasBlankUnlessNegative)
{
    EXPECT_EQ(SpacedNumber(0), u" 0"_s);
    EXPECT_EQ(SpacedNumber(21), u" 21"_s);
    EXPECT_EQ(SpacedNumber(-1), u"-1"_s);
}

class RegistrySettingsTest : public ::testing::Test {
protected:
    RegistrySettingsTest()
    {
        // No session bus: secrets go to the fallback file inside the temporary home.
        env.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        env.set("DISPLAY", std::nullopt);
        platform::SecretStore::setTimeoutMs(1000);
        resetOptions();
        SetLauncherCommandLine(QString());
    }
    ~RegistrySettingsTest() override
    {
        SetLauncherCommandLine(QString());
        resetOptions();
    }

    template <class T> static T *w(frmMain &m, const QString &name)
    {
        T *found = m.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QCheckBox *check(frmMain &m, const QString &name) { return w<QCheckBox>(m, name); }
    static QLineEdit *edit(frmMain &m, const QString &name) { return w<QLineEdit>(m, name); }
    static QComboBox *combo(frmMain &m, const QString &name) { return w<QComboBox>(m, name); }
    static QRadioButton *radio(frmMain &m, const QString &name) { return w<QRadioButton>(m, name); }
    static QAction *userCom(frmMain &m, int i) { return w<QAction>(m, u"mnuRMB_UserCom(%1)"_s.arg(i)); }
    static QStringList items(QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    static void seed(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(platform::SettingsStore::set(kApp, section, key, value));
    }
    static QString stored(const QString &section, const QString &key)
    {
        return platform::SettingsStore::get(kApp, section, key, u"<missing>"_s);
    }
    static QString iniPath() { return platform::SettingsStore::filePath(kApp); }

    // A state in which every row differs from its default.
    static void applyKnownState(frmMain &m)
    {
        AlwaysSave = -1;
        CheckAllErrors = 0;
        AlwaysIncCommand = u"bind q \"quit\""_s;
        AlwaysExecCFG = u"server.cfg"_s;
        CDLetter = u"E:"_s;
        CheckForMaps = -1;
        AutoJoin = 0;
        DelAllMapFiles = 0;
        AddIDMaps = 0;
        AutoCreateAutoexec = false;
        MapScriptEditor = u"kate"_s;
        allow_download = 0;
        allow_download_players = 1;
        allow_download_models = 0;
        allow_download_sounds = 0;
        allow_download_maps = 1;
        flood_msgs = 5;
        flood_persecond = 2;
        flood_waitdelay = 3;
        filterban = 0;
        OldcboHostName = u"old host"_s;

        combo(m, u"cboMapName"_s)->setEditText(u"ctf/castle"_s);
        edit(m, u"txtMaxPlayers"_s)->setText(u"16"_s);
        edit(m, u"txtFrag"_s)->setText(u"25"_s);
        edit(m, u"txtTime"_s)->setText(u"30"_s);
        combo(m, u"cboMODName"_s)->setEditText(u"redemption"_s);
        check(m, u"chkMPOptions"_s)->setChecked(false);
        check(m, u"chkCloseOnRun"_s)->setChecked(false);
        radio(m, u"DedicatedServer"_s)->setChecked(true);
        radio(m, u"optHost(1)"_s)->setChecked(true);
        check(m, u"chkPassword"_s)->setChecked(true);
        edit(m, u"txtPassword"_s)->setText(u"pa55word"_s);
        check(m, u"chkPort"_s)->setChecked(true);
        edit(m, u"txtPort"_s)->setText(u"27910"_s);
        SetDMFlags(&m, 4 + 64 + 2048 + 32768);
        check(m, u"chkExtraDMFlag"_s)->setChecked(true);
        edit(m, u"txtExtraDMFlag"_s)->setText(u"16384"_s);

        QComboBox *hosts = combo(m, u"cboHostName"_s);
        hosts->addItems({ u"alpha"_s, u"beta.example.net:27910"_s, u"10.0.0.1"_s });
        hosts->setEditText(u"gamma"_s);
        QComboBox *coms = combo(m, u"cboAddidCommand"_s);
        coms->addItems({ u"+set deathmatch 1"_s, u"+exec my.cfg"_s });
        coms->setEditText(u"+set cheats 1, +set x \"y z\""_s);

        CustomCommandCount = 2;
        userCom(m, 0)->setText(u"+set timelimit 5"_s);
        userCom(m, 1)->setText(u"+exec bots.cfg"_s);
    }

    static void expectKnownState(frmMain &m)
    {
        EXPECT_EQ(AlwaysSave, -1);
        EXPECT_EQ(CheckAllErrors, 0);
        EXPECT_EQ(AlwaysIncCommand, u"bind q \"quit\""_s);
        EXPECT_EQ(AlwaysExecCFG, u"server.cfg"_s);
        EXPECT_EQ(CDLetter, u"E:"_s);
        EXPECT_EQ(CheckForMaps, -1);
        EXPECT_EQ(AutoJoin, 0);
        EXPECT_EQ(DelAllMapFiles, 0);
        EXPECT_EQ(AddIDMaps, 0);
        EXPECT_FALSE(AutoCreateAutoexec);
        EXPECT_EQ(MapScriptEditor, u"kate"_s);
        EXPECT_EQ(allow_download, 0);
        EXPECT_EQ(allow_download_players, 1);
        EXPECT_EQ(allow_download_models, 0);
        EXPECT_EQ(allow_download_sounds, 0);
        EXPECT_EQ(allow_download_maps, 1);
        EXPECT_EQ(flood_msgs, 5);
        EXPECT_EQ(flood_persecond, 2);
        EXPECT_EQ(flood_waitdelay, 3);
        EXPECT_EQ(filterban, 0);
        EXPECT_EQ(FirstRun, 0);
        EXPECT_EQ(OldcboHostName, u"old host"_s);

        EXPECT_EQ(combo(m, u"cboMapName"_s)->currentText(), u"ctf/castle"_s);
        EXPECT_EQ(edit(m, u"txtMaxPlayers"_s)->text(), u"16"_s);
        EXPECT_EQ(edit(m, u"txtFrag"_s)->text(), u"25"_s);
        EXPECT_EQ(edit(m, u"txtTime"_s)->text(), u"30"_s);
        EXPECT_EQ(combo(m, u"cboMODName"_s)->currentText(), u"redemption"_s);
        EXPECT_FALSE(check(m, u"chkMPOptions"_s)->isChecked());
        EXPECT_FALSE(check(m, u"chkCloseOnRun"_s)->isChecked());
        EXPECT_TRUE(radio(m, u"DedicatedServer"_s)->isChecked());
        EXPECT_FALSE(radio(m, u"ListenServer"_s)->isChecked());
        EXPECT_TRUE(radio(m, u"optHost(1)"_s)->isChecked());
        EXPECT_FALSE(radio(m, u"optHost(0)"_s)->isChecked());
        EXPECT_TRUE(check(m, u"chkPassword"_s)->isChecked());
        EXPECT_EQ(edit(m, u"txtPassword"_s)->text(), u"pa55word"_s);
        EXPECT_TRUE(check(m, u"chkPort"_s)->isChecked());
        EXPECT_EQ(edit(m, u"txtPort"_s)->text(), u"27910"_s);
        for (int i = 0; i < kDMFlagCount; ++i) {
            const bool expected = i == 0 || i == 1 || i == 2 || i == 3 || i == 6 || i == 14;
            EXPECT_EQ(check(m, u"chkDMFlag(%1)"_s.arg(i))->isChecked(), expected) << "flag " << i;
        }
        EXPECT_TRUE(check(m, u"chkExtraDMFlag"_s)->isChecked());
        EXPECT_EQ(edit(m, u"txtExtraDMFlag"_s)->text(), u"16384"_s);
        EXPECT_EQ(DMFlags(&m), 4 + 64 + 2048 + 32768 + 16384);

        QComboBox *hosts = combo(m, u"cboHostName"_s);
        EXPECT_EQ(items(hosts), QStringList({ u"alpha"_s, u"beta.example.net:27910"_s, u"10.0.0.1"_s }));
        EXPECT_EQ(hosts->currentText(), u"gamma"_s);
        QComboBox *coms = combo(m, u"cboAddidCommand"_s);
        EXPECT_EQ(items(coms), QStringList({ u"+set deathmatch 1"_s, u"+exec my.cfg"_s }));
        EXPECT_EQ(coms->currentText(), u"+set cheats 1, +set x \"y z\""_s);

        EXPECT_EQ(CustomCommandCount, 2);
        EXPECT_EQ(userCom(m, 0)->text(), u"+set timelimit 5"_s);
        EXPECT_TRUE(userCom(m, 0)->isVisible());
        EXPECT_EQ(userCom(m, 1)->text(), u"+exec bots.cfg"_s);
        EXPECT_TRUE(userCom(m, 1)->isVisible());
        EXPECT_FALSE(userCom(m, 2)->isVisible());
    }

    testsupport::TempEnv env;
    testsupport::FakeDialogs dialogs;
};

TEST_F(RegistrySettingsTest, EmptyStoreGivesTheDefaults)
{
    frmMain m;
    LoadStuff(&m);

    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(combo(m, u"cboMapName"_s)->currentText(), QString());
    EXPECT_EQ(combo(m, u"cboMODName"_s)->currentText(), QString());
    EXPECT_EQ(combo(m, u"cboHostName"_s)->currentText(), QString());
    EXPECT_EQ(combo(m, u"cboHostName"_s)->count(), 0);
    EXPECT_EQ(combo(m, u"cboAddidCommand"_s)->count(), 0);
    EXPECT_EQ(edit(m, u"txtMaxPlayers"_s)->text(), u"8"_s);
    EXPECT_EQ(edit(m, u"txtFrag"_s)->text(), u"0"_s);
    EXPECT_EQ(edit(m, u"txtTime"_s)->text(), u"0"_s);
    EXPECT_EQ(edit(m, u"txtPort"_s)->text(), u"22450"_s);
    EXPECT_FALSE(check(m, u"chkPort"_s)->isChecked());
    EXPECT_FALSE(check(m, u"chkPassword"_s)->isChecked());
    EXPECT_EQ(edit(m, u"txtPassword"_s)->text(), QString());
    EXPECT_TRUE(check(m, u"chkMPOptions"_s)->isChecked());
    EXPECT_TRUE(check(m, u"chkCloseOnRun"_s)->isChecked());
    EXPECT_TRUE(radio(m, u"ListenServer"_s)->isChecked());
    EXPECT_FALSE(radio(m, u"DedicatedServer"_s)->isChecked());
    EXPECT_TRUE(radio(m, u"optHost(0)"_s)->isChecked());
    for (int i = 0; i < kDMFlagCount; ++i) {
        const bool expected = i == 0 || i == 1 || i == 3 || i == 11;
        EXPECT_EQ(check(m, u"chkDMFlag(%1)"_s.arg(i))->isChecked(), expected) << "flag " << i;
    }
    EXPECT_FALSE(check(m, u"chkExtraDMFlag"_s)->isChecked());
    EXPECT_EQ(edit(m, u"txtExtraDMFlag"_s)->text(), u"0"_s);
    EXPECT_EQ(MapScriptEditor, kDefaultMapScriptEditor);
    EXPECT_EQ(FirstRun, 1); // the welcome window comes
    EXPECT_EQ(AlwaysSave, -1);
    EXPECT_EQ(CheckAllErrors, -1);
    EXPECT_EQ(CheckForMaps, 0);
    EXPECT_EQ(AutoJoin, -1);
    EXPECT_EQ(DelAllMapFiles, -1);
    EXPECT_EQ(AddIDMaps, -1);
    EXPECT_TRUE(AutoCreateAutoexec);
    EXPECT_EQ(CDLetter, u"D:"_s);
    EXPECT_EQ(flood_msgs, 10);
    EXPECT_EQ(filterban, 1);
    EXPECT_EQ(CustomCommandCount, 0);
    for (int i = 0; i <= 20; ++i)
        EXPECT_FALSE(userCom(m, i)->isVisible()) << "custom command " << i;
    EXPECT_FALSE(QFileInfo::exists(iniPath())); // loading writes nothing
}

TEST_F(RegistrySettingsTest, SaveThenLoadRestoresEveryRow)
{
    {
        frmMain first;
        applyKnownState(first);
        SaveStuff(&first);
    }
    resetOptions();
    frmMain second;
    LoadStuff(&second);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    expectKnownState(second);
}

TEST_F(RegistrySettingsTest, SavedFileMatchesGoldenBytes)
{
    frmMain m;
    applyKnownState(m);
    SaveStuff(&m);

    QByteArray bytes = fileBytes(iniPath());
    ASSERT_FALSE(bytes.isEmpty());
    // The executable's own path depends on the build folder.
    const QByteArray exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toUtf8();
    ASSERT_TRUE(bytes.contains(exe));
    bytes.replace(exe, "@EXE_PATH@");
    EXPECT_EQ(bytes.toStdString(), fileBytes(goldenPath("registry_save.ini")).toStdString());
    EXPECT_FALSE(bytes.contains("pa55word"));
}

TEST_F(RegistrySettingsTest, HostHistoryOfFiveThenThreeReadsBackThree)
{
    {
        frmMain m;
        combo(m, u"cboHostName"_s)->addItems({ u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"h5"_s });
        SaveStuff(&m);
    }
    {
        frmMain m;
        combo(m, u"cboHostName"_s)->addItems({ u"n1"_s, u"n2"_s, u"n3"_s });
        SaveStuff(&m);
    }
    EXPECT_EQ(stored(u"cboHostName"_s, u"Host 3"_s), QString());
    EXPECT_EQ(stored(u"cboHostName"_s, u"Host 4"_s), QString());
    frmMain m;
    LoadStuff(&m);
    EXPECT_EQ(items(combo(m, u"cboHostName"_s)), QStringList({ u"n1"_s, u"n2"_s, u"n3"_s }));
}

TEST_F(RegistrySettingsTest, ClearedCommandHistoryReadsBackEmpty)
{
    {
        frmMain m;
        combo(m, u"cboAddidCommand"_s)->addItems({ u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s });
        SaveStuff(&m);
    }
    {
        frmMain m;
        SaveStuff(&m);
    }
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(stored(u"AddidComand"_s, u"Com %1"_s.arg(i)), QString()) << i;
    frmMain m;
    LoadStuff(&m);
    EXPECT_EQ(combo(m, u"cboAddidCommand"_s)->count(), 0);
}

TEST_F(RegistrySettingsTest, SecondLoadDoesNotRepeatHistories)
{
    seed(u"cboHostName"_s, u"Host 0"_s, u"h1"_s);
    seed(u"AddidComand"_s, u"Com 0"_s, u"+set a 1"_s);
    frmMain m;
    LoadStuff(&m);
    LoadStuff(&m);
    EXPECT_EQ(items(combo(m, u"cboHostName"_s)), QStringList({ u"h1"_s }));
    EXPECT_EQ(items(combo(m, u"cboAddidCommand"_s)), QStringList({ u"+set a 1"_s }));
}

TEST_F(RegistrySettingsTest, LargestCustomCommandListRoundTrips)
{
    {
        frmMain m;
        CustomCommandCount = kMaxCustomCommands;
        for (int i = 0; i < kMaxCustomCommands; ++i)
            userCom(m, i)->setText(u"+cmd%1"_s.arg(i));
        SaveStuff(&m);
    }
    EXPECT_EQ(stored(u"UserMenu"_s, u"Number"_s), u" 21"_s);
    EXPECT_FALSE(platform::SettingsStore::contains(kApp, u"UserMenu"_s, u"Item 21"_s));
    resetOptions();
    frmMain m;
    LoadStuff(&m);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(CustomCommandCount, kMaxCustomCommands);
    for (int i = 0; i < kMaxCustomCommands; ++i) {
        EXPECT_EQ(userCom(m, i)->text(), u"+cmd%1"_s.arg(i));
        EXPECT_TRUE(userCom(m, i)->isVisible()) << i;
    }
}

class SaveDisabledTest : public RegistrySettingsTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(SaveDisabledTest, LeavesStoreUntouched)
{
    {
        frmMain m;
        edit(m, u"txtPassword"_s)->setText(u"first"_s);
        SaveStuff(&m);
    }
    const QByteArray before = fileBytes(iniPath());
    ASSERT_FALSE(before.isEmpty());

    SetLauncherCommandLine(QString::fromLatin1(GetParam()));
    frmMain m;
    applyKnownState(m);
    ASSERT_NE(AlwaysSave, 0);
    SaveStuff(&m);
    EXPECT_EQ(fileBytes(iniPath()), before);
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::optional<QString>(u"first"_s));
}

INSTANTIATE_TEST_SUITE_P(Switches, SaveDisabledTest,
    ::testing::Values("/dontsave", "/noio", "/map:dm1 /DontSave", "/go:now /NOIO"));

TEST_F(RegistrySettingsTest, PasswordGoesToSecretStoreAndLeavesPlainStore)
{
    seed(u"Settings"_s, u"Password"_s, u"oldplain"_s);
    frmMain m;
    edit(m, u"txtPassword"_s)->setText(u"s3cret"_s);
    SaveStuff(&m);
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::optional<QString>(u"s3cret"_s));
    EXPECT_FALSE(platform::SettingsStore::contains(kApp, u"Settings"_s, u"Password"_s));
    EXPECT_FALSE(fileBytes(iniPath()).contains("s3cret"));
    EXPECT_FALSE(fileBytes(iniPath()).contains("oldplain"));
}

TEST_F(RegistrySettingsTest, PasswordFallsBackToPlainStore)
{
    seed(u"Settings"_s, u"Password"_s, u"plainpw"_s);
    {
        frmMain m;
        LoadStuff(&m);
        EXPECT_EQ(edit(m, u"txtPassword"_s)->text(), u"plainpw"_s);
    }
    ASSERT_TRUE(platform::SecretStore::write(kApp, u"Password"_s, u"secretpw"_s));
    frmMain m;
    LoadStuff(&m);
    EXPECT_EQ(edit(m, u"txtPassword"_s)->text(), u"secretpw"_s);
}

TEST_F(RegistrySettingsTest, PlainPasswordKeptWhenSecretStoreFails)
{
    seed(u"Settings"_s, u"Password"_s, u"plainpw"_s);
    // A folder where the fallback file should be: the secret cannot be written.
    ASSERT_TRUE(QDir().mkpath(env.configHome() + u"/Tarvex/secrets.ini"_s));
    frmMain m;
    edit(m, u"txtPassword"_s)->setText(u"newpw"_s);
    SaveStuff(&m);
    EXPECT_EQ(stored(u"Settings"_s, u"Password"_s), u"plainpw"_s);
    EXPECT_FALSE(fileBytes(iniPath()).contains("newpw"));
    EXPECT_EQ(stored(u"Settings"_s, u"MaxPlayers"_s), u"8"_s); // the rest is saved
}

TEST_F(RegistrySettingsTest, UnwritableConfigFolderLosesNothing)
{
    {
        frmMain m;
        SaveStuff(&m);
    }
    const QByteArray before = fileBytes(iniPath());
    const QString folder = QFileInfo(iniPath()).absolutePath();
    QFile::setPermissions(iniPath(), QFile::ReadOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() == 0) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    {
        frmMain m;
        applyKnownState(m);
        SaveStuff(&m);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fileBytes(iniPath()), before);
}

TEST_F(RegistrySettingsTest, SoundsKeyKeepsItsTrailingSpace)
{
    seed(u"Settings\\allow download"_s, u"allow_download_sounds"_s, u"0"_s);
    {
        frmMain m;
        LoadStuff(&m);
        EXPECT_EQ(allow_download_sounds, 1);
    }
    seed(u"Settings\\allow download"_s, u"allow_download_sounds "_s, u"0"_s);
    frmMain m;
    LoadStuff(&m);
    EXPECT_EQ(allow_download_sounds, 0);
}

struct BadValue {
    const char *name;
    QString section;
    QString key;
    QString value;
    bool cdLetterLoaded; // row 5, "CDLetter"
    bool filterbanLoaded; // row 36, "filterban"
    bool historyLoaded; // after the table
};

class BadStoredValueTest : public RegistrySettingsTest, public ::testing::WithParamInterface<BadValue> { };

TEST_P(BadStoredValueTest, StopsLoadingWithMessage)
{
    const BadValue &c = GetParam();
    seed(u"Settings"_s, u"CDLetter"_s, u"X:"_s);
    seed(u"Settings"_s, u"filterban"_s, u"0"_s);
    seed(u"cboHostName"_s, u"Host 0"_s, u"h1"_s);
    seed(u"UserMenu"_s, u"Item 0"_s, u"+set a 1"_s);
    seed(c.section, c.key, c.value);
    dialogs.answer(platform::Answer::OK);

    frmMain m;
    LoadStuff(&m);

    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto msg = dialogs.messages().first();
    EXPECT_EQ(msg.text, u"Error loading data from regisity"_s);
    EXPECT_EQ(msg.title, u"Error Loading!"_s);
    EXPECT_EQ(msg.icon, platform::Icon::Error);
    EXPECT_EQ(msg.buttons, platform::Buttons::OK);
    EXPECT_EQ(CDLetter, c.cdLetterLoaded ? u"X:"_s : u"D:"_s);
    EXPECT_EQ(filterban, c.filterbanLoaded ? 0 : 1);
    // The histories come after the table, the custom commands last of all.
    EXPECT_EQ(combo(m, u"cboHostName"_s)->count(), c.historyLoaded ? 1 : 0);
    EXPECT_EQ(CustomCommandCount, 0);
    EXPECT_FALSE(userCom(m, 0)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStoredValueTest,
    ::testing::Values(
        BadValue { "LettersInSpacedNumber", u"Settings"_s, u"AlwaysSave"_s, u"abc"_s, false, false, false },
        BadValue { "LettersAfterDigits", u"Settings"_s, u"AutoJoin"_s, u"-1x"_s, true, false, false },
        BadValue {
            "LettersInPlainNumber", u"Settings\\flood"_s, u"flood_msgs"_s, u"ten"_s, true, false, false },
        BadValue { "TooWideFor16Bits", u"Settings"_s, u"CheckForMaps"_s, u"40000"_s, true, false, false },
        BadValue { "EmptyNumber", u"Settings"_s, u"FirstRun"_s, u""_s, true, false, false },
        BadValue { "CheckStateSeven", u"DMFlags"_s, u"Flag3"_s, u" 7"_s, true, false, false },
        BadValue { "CheckStateNegative", u"Settings"_s, u"Multiplayer"_s, u"-1"_s, true, false, false },
        BadValue {
            "ForgivingCheckStateSeven", u"Settings"_s, u"UsePassword"_s, u"7 players"_s, true, false, false },
        BadValue { "PlainCheckStateLetters", u"Settings"_s, u"Use Port"_s, u"yes"_s, true, false, false },
        BadValue { "TruthNonsense", u"Settings"_s, u"ServerType"_s, u"maybe"_s, true, false, false },
        BadValue { "HostTypeNonsense", u"Settings"_s, u"HostType"_s, u"host"_s, true, true, false },
        BadValue { "CustomCount500", u"UserMenu"_s, u"Number"_s, u"500"_s, true, true, true },
        BadValue { "CustomCount22", u"UserMenu"_s, u"Number"_s, u" 22"_s, true, true, true },
        BadValue { "CustomCountNegative", u"UserMenu"_s, u"Number"_s, u"-2"_s, true, true, true }),
    [](const auto &info) { return std::string(info.param.name); });

struct LenientValue {
    const char *name;
    QString section;
    QString key;
    QString value;
    std::function<bool(frmMain &)> holds;
};

class LenientStoredValueTest : public RegistrySettingsTest,
                               public ::testing::WithParamInterface<LenientValue> { };

TEST_P(LenientStoredValueTest, Reads)
{
    const LenientValue &c = GetParam();
    seed(c.section, c.key, c.value);
    frmMain m;
    LoadStuff(&m);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_TRUE(c.holds(m));
}

bool ticked(frmMain &m, const QString &name)
{
    return m.findChild<QCheckBox *>(name)->isChecked();
}
bool selected(frmMain &m, const QString &name)
{
    return m.findChild<QRadioButton *>(name)->isChecked();
}

INSTANTIATE_TEST_SUITE_P(Cases, LenientStoredValueTest,
    ::testing::Values(LenientValue { "SpacedStateWithBlanksAround", u"Settings"_s, u"CloseOnRun"_s, u" 0 "_s,
                          [](frmMain &m) { return !ticked(m, u"chkCloseOnRun"_s); } },
        LenientValue { "PlainKeyInSpacedForm", u"Settings"_s, u"Use Port"_s, u" 1"_s,
            [](frmMain &m) { return ticked(m, u"chkPort"_s); } },
        LenientValue { "GrayedStateCountsAsTicked", u"DMFlags"_s, u"Flag4"_s, u" 2"_s,
            [](frmMain &m) { return ticked(m, u"chkDMFlag(4)"_s); } },
        LenientValue { "ForgivingLeadingNumber", u"Settings"_s, u"UsePassword"_s, u"1abc"_s,
            [](frmMain &m) { return ticked(m, u"chkPassword"_s); } },
        LenientValue { "ForgivingNoNumber", u"Settings"_s, u"UsePassword"_s, u"abc"_s,
            [](frmMain &m) { return !ticked(m, u"chkPassword"_s); } },
        LenientValue { "TruthFromNumber", u"Settings"_s, u"ServerType"_s, u"-1"_s,
            [](frmMain &m) { return selected(m, u"DedicatedServer"_s); } },
        LenientValue { "TruthAnyCase", u"Settings"_s, u"ServerType"_s, u"true"_s,
            [](frmMain &m) { return selected(m, u"DedicatedServer"_s); } },
        LenientValue { "JoinWhenHostTypeFalse", u"Settings"_s, u"HostType"_s, u"False"_s,
            [](frmMain &m) { return selected(m, u"optHost(1)"_s) && !selected(m, u"optHost(0)"_s); } },
        LenientValue { "AutoCreateFromZero", u"Settings"_s, u"AutoCreate autoexec.cfg"_s, u"0"_s,
            [](frmMain &) { return !AutoCreateAutoexec; } },
        LenientValue { "OptionFlagOff", u"Settings"_s, u"AlwaysSave"_s, u" 0"_s,
            [](frmMain &) { return AlwaysSave == 0; } },
        LenientValue { "FractionRoundsToEven", u"Settings\\flood"_s, u"flood_msgs"_s, u"2.5"_s,
            [](frmMain &) { return flood_msgs == 2; } },
        LenientValue { "CustomCountWithText", u"UserMenu"_s, u"Number"_s, u" 2 commands"_s,
            [](frmMain &m) {
                return CustomCommandCount == 2
                    && !m.findChild<QAction *>(u"mnuRMB_UserCom(0)"_s)->isVisible();
            } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegistrySettingsTest, CustomEntriesNamedUserCommandStayHidden)
{
    seed(u"UserMenu"_s, u"Number"_s, u" 3"_s);
    seed(u"UserMenu"_s, u"Item 0"_s, u"UserCommand"_s);
    seed(u"UserMenu"_s, u"Item 2"_s, u"+set g 1"_s);
    frmMain m;
    LoadStuff(&m);
    EXPECT_FALSE(userCom(m, 0)->isVisible());
    EXPECT_FALSE(userCom(m, 1)->isVisible());
    EXPECT_TRUE(userCom(m, 2)->isVisible());
    EXPECT_EQ(userCom(m, 2)->text(), u"+set g 1"_s);
}

} // namespace
