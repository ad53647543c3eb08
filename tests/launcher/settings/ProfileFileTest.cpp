// Profiles written from and read into the main window, their dialogs and errors.
#include "launcher/settings/ProfileFile.h"

#include "launcher/launch/DMFlags.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "tests/launcher/settings/ProfileTestFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QString kRevertText = u"Error loading some settings from file.\r\n"
                            "Do you want to revert to the settings stored in the registry?"_s;
const QString kRevertTitle = u"Error Loading, Revert To Registry Settings?"_s;

} // namespace

class ProfileFileTest : public ProfileTestFixture {
protected:
    // Everything a profile carries, away from the defaults.
    void setKnownState()
    {
        AlwaysSave = -1;
        CheckAllErrors = 0;
        AlwaysIncCommand = u"echo \"hi\""_s;
        AlwaysExecCFG = u"my.cfg"_s;
        CDLetter = u"E:"_s;
        CheckForMaps = -1;
        AutoJoin = 0;
        DelAllMapFiles = 0;
        AddIDMaps = -1;
        AutoCreateAutoexec = false;
        allow_download = 1, allow_download_players = 0, allow_download_models = 1;
        allow_download_sounds = 0, allow_download_maps = 1;
        flood_msgs = 5, flood_persecond = 2, flood_waitdelay = 3, filterban = 0;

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
        for (int i = 0; i < 15; ++i)
            s << u"flag%1="_s.arg(i) + (flag(i)->isChecked() ? u"on"_s : u"off"_s);
        s << u"options=%1 %2 %3 %4 %5 %6 %7"_s.arg(AlwaysSave)
                 .arg(CheckAllErrors)
                 .arg(CheckForMaps)
                 .arg(AutoJoin)
                 .arg(DelAllMapFiles)
                 .arg(AddIDMaps)
                 .arg(AutoCreateAutoexec);
        s << u"texts="_s + AlwaysIncCommand + u"|"_s + AlwaysExecCFG + u"|"_s + CDLetter;
        s << u"downloads=%1 %2 %3 %4 %5"_s.arg(allow_download)
                 .arg(allow_download_players)
                 .arg(allow_download_models)
                 .arg(allow_download_sounds)
                 .arg(allow_download_maps);
        s << u"flood=%1 %2 %3 %4"_s.arg(flood_msgs).arg(flood_persecond).arg(flood_waitdelay).arg(filterban);
        return s;
    }

    // A different state to load over.
    void setOtherState()
    {
        options.restore();
        combo("cboMapName")->setEditText(u"other"_s);
        combo("cboMODName")->setEditText(QString());
        button("optHost(0)")->setChecked(true);
        button("ListenServer")->setChecked(true);
        for (int i = 0; i < 15; ++i)
            flag(i)->setChecked(i % 2 == 0);
        button("chkExtraDMFlag")->setChecked(false);
        edit("txtExtraDMFlag")->setText(u"0"_s);
        button("chkPort")->setChecked(false);
        edit("txtPort")->setText(u"22450"_s);
        combo("cboHostName")->setEditText(QString());
        combo("cboAddidCommand")->setEditText(QString());
        edit("txtMaxPlayers")->setText(u"8"_s);
    }

    QString golden() const
    {
        return QStringLiteral(TARVEX_SOURCE_DIR)
            + u"/tests/launcher/settings/golden/profile_known_state.tvp"_s;
    }
};

TEST_F(ProfileFileTest, WritesTheGoldenFileFromAKnownState)
{
    setKnownState();
    const QString file = path(u"known.tvp"_s);
    ASSERT_TRUE(PutSettingsInFile(form.get(), file));
    EXPECT_EQ(readBytes(file), readBytes(golden()));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ProfileFileTest, RoundTripRestoresEverySettingAndTheFlagBoxes)
{
    setKnownState();
    // The extra value shares bits with the boxes; the boxes must not take them.
    edit("txtExtraDMFlag")->setText(u"3"_s);
    const QStringList before = windowState();
    const QString file = path(u"round.tvp"_s);
    ASSERT_TRUE(PutSettingsInFile(form.get(), file));
    const double flags = DMFlags(form.get());

    setOtherState();
    ASSERT_NE(windowState(), before);
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(DMFlags(form.get()), flags);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Extra texts the classic reading takes differently from a plain number parse:
// the part taken off the flags number must be the part DMFlags added.
class ProfileExtraFlagRoundTrip : public ProfileFileTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(ProfileExtraFlagRoundTrip, KeepsTheBoxesOutOfTheExtraValue)
{
    setKnownState();
    edit("txtExtraDMFlag")->setText(QString::fromLatin1(GetParam()));
    const QStringList before = windowState();
    const double flags = DMFlags(form.get());
    const QString file = path(u"extra.tvp"_s);
    ASSERT_TRUE(PutSettingsInFile(form.get(), file));

    setOtherState();
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(DMFlags(form.get()), flags);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProfileExtraFlagRoundTrip, ::testing::Values("&H10", "1 6", "1d2"));

TEST_F(ProfileFileTest, PasswordIsStoredProtectedAndPlainValuesStillRead)
{
    button("chkPassword")->setChecked(true);
    edit("txtPassword")->setText(u"s3cret"_s);
    const QString file = path(u"pw.tvp"_s);
    ASSERT_TRUE(PutSettingsInFile(form.get(), file));
    const QString text = platform::readText1252(file).value_or(QString());
    EXPECT_FALSE(text.contains(u"s3cret"_s));
    const QString field = text.section(u"\r\n"_s, 0, 0).section(u","_s, 18, 18);
    ASSERT_TRUE(field.startsWith(u"\""_s) && field.size() > 2) << qPrintable(field);
    EXPECT_EQ(platform::unprotectText(field.mid(1, field.size() - 2)), std::optional<QString>(u"s3cret"_s));

    edit("txtPassword")->setText(QString());
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(edit("txtPassword")->text(), u"s3cret"_s);

    // A hand-made profile with the password in the clear.
    QString plain = text;
    plain.replace(field, u"\"plainpw\""_s);
    ASSERT_TRUE(platform::writeText1252(file, plain));
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(edit("txtPassword")->text(), u"plainpw"_s);

    // A protected value sealed with a key this user does not have is no password.
    QString foreign = text;
    foreign.replace(field, u"\"tvx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\""_s);
    ASSERT_TRUE(platform::writeText1252(file, foreign));
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(edit("txtPassword")->text(), QString());
}

TEST_F(ProfileFileTest, SixLinesKeepTheCurrentPortAndTheExtraFlagOfLineTwo)
{
    setKnownState();
    QStringList lines = platform::readText1252(golden()).value_or(QString()).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 8);
    lines[1] = u"49157,1,\"555\""_s;
    const QString file = path(u"six.tvp"_s);
    ASSERT_TRUE(platform::writeText1252(file, lines.mid(0, 6).join(u"\r\n"_s) + u"\r\n"_s));
    button("chkPort")->setChecked(false);
    edit("txtPort")->setText(u"1111"_s);

    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(edit("txtExtraDMFlag")->text(), u"555"_s);
    EXPECT_TRUE(button("chkExtraDMFlag")->isChecked());
    EXPECT_FALSE(button("chkPort")->isChecked());
    EXPECT_EQ(edit("txtPort")->text(), u"1111"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

class ProfileModFolder : public ProfileFileTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(ProfileModFolder, OutsideOrMissingLoadsWithAnEmptyModBox)
{
    QString text = platform::readText1252(golden()).value_or(QString());
    text.replace(u",\"ctf\","_s, u",\""_s + QString::fromUtf8(GetParam()) + u"\","_s);
    const QString file = path(u"mod.tvp"_s);
    ASSERT_TRUE(platform::writeText1252(file, text));
    combo("cboMODName")->setEditText(u"ctf"_s);
    EXPECT_TRUE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(combo("cboMODName")->currentText(), QString());
    EXPECT_EQ(combo("cboMapName")->currentText(), u"dm1"_s) << "the rest of the profile still loads";
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProfileModFolder, ::testing::Values("..", "/tmp", "../ctf", "ctf/..", "*", "nomod"));

TEST_F(ProfileFileTest, TruncatedAtAnyByteAsksAboutRevertingUnlessWholeRecordsRemain)
{
    const QByteArray good = readBytes(golden());
    // Cutting right after record 6, 7 or 8 (with or without its line end) leaves a whole profile.
    QList<qsizetype> wholeAt;
    qsizetype pos = -1;
    for (int line = 1; line <= 8; ++line) {
        pos = good.indexOf("\r\n", pos + 1);
        if (line >= 6) wholeAt << pos << pos + 1 << pos + 2;
    }
    const QString file = path(u"cut.tvp"_s);
    for (qsizetype n = 0; n < good.size(); ++n) {
        writeBytes(file, good.left(n));
        const bool whole = wholeAt.contains(n);
        if (!whole) dialogs.answer(Answer::No);
        EXPECT_EQ(GetSettingsFromFile(form.get(), file), whole) << "cut at " << n;
        ASSERT_EQ(dialogs.pending(), 0) << "cut at " << n;
        if (!whole) {
            ASSERT_EQ(dialogs.calls().size(), 1) << "cut at " << n;
            EXPECT_EQ(dialogs.calls().last().text, kRevertText);
            EXPECT_EQ(dialogs.calls().last().title, kRevertTitle);
            EXPECT_EQ(dialogs.calls().last().icon, Icon::Error);
            EXPECT_EQ(dialogs.calls().last().buttons, Buttons::YesNo);
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty()) << "cut at " << n;
        }
        EXPECT_TRUE(form->isEnabled());
        dialogs.clearCalls();
    }
}

TEST_F(ProfileFileTest, BrokenFilesAskAndNoKeepsWhatWasRead)
{
    setOtherState();
    QByteArray broken = readBytes(golden());
    broken.replace("1,0,1,0,1", "1,0,x,0,1"); // record 3
    const QString file = path(u"broken.tvp"_s);
    writeBytes(file, broken);
    dialogs.answer(Answer::No);
    EXPECT_FALSE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(combo("cboMapName")->currentText(), u"dm1"_s) << "record 1 was read";
    EXPECT_TRUE(button("chkExtraDMFlag")->isChecked()) << "record 2 was read";
    EXPECT_EQ(allow_download_players, 1) << "record 3 was not";

    for (const QByteArray &bytes :
        { QByteArray(), QByteArray(1024 * 1024 + 10, 'x'), QByteArray("\0\0\0", 3) }) {
        writeBytes(file, bytes);
        dialogs.answer(Answer::No);
        EXPECT_FALSE(GetSettingsFromFile(form.get(), file));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // The next load works.
    EXPECT_TRUE(GetSettingsFromFile(form.get(), golden()));
}

TEST_F(ProfileFileTest, YesRevertsToTheStoredSettings)
{
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"stored"_s));
    const QString file = path(u"bad.tvp"_s);
    QByteArray bytes = readBytes(golden());
    writeBytes(file, bytes.left(bytes.indexOf("\r\n") + 2)); // record 1 only
    dialogs.answer(Answer::Yes);
    EXPECT_FALSE(GetSettingsFromFile(form.get(), file));
    EXPECT_EQ(combo("cboMapName")->currentText(), u"stored"_s);
}

TEST_F(ProfileFileTest, AMissingFileChangesNothingAndAsksNothing)
{
    combo("cboMapName")->setEditText(u"keep"_s);
    EXPECT_FALSE(GetSettingsFromFile(form.get(), path(u"none.tvp"_s)));
    EXPECT_EQ(combo("cboMapName")->currentText(), u"keep"_s);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(ProfileFileTest, AWriteErrorIsReportedAndTheNextSaveWorks)
{
    const QString bad = path(u"no/such/folder/p.tvp"_s);
    dialogs.answer(Answer::OK);
    EXPECT_FALSE(PutSettingsInFile(form.get(), bad));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error saving to '"_s + bad + u"'\r\nPlease check that the disk is not full or write protected"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::None);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::OK);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(PutSettingsInFile(form.get(), path(u"good.tvp"_s)));
}

TEST_F(ProfileFileTest, SaveDialogTitlesFilterOverwriteAndCancel)
{
    const QString gameDir = QDir::currentPath();
    const QString file = path(u"saved.tvp"_s);
    // Cancelled: nothing written, still in the game folder.
    dialogs.saveFileName(QString());
    SaveToFile(form.get());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].title, u"Save Tarvex Profile"_s);
    EXPECT_EQ(dialogs.calls()[0].filter, u"Tarvex Profiles (*.tvp);;All files (*.*)"_s);
    EXPECT_EQ(dialogs.calls()[0].folder, gameDir);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(QDir::currentPath(), gameDir);

    // A name without extension gets ".tvp".
    dialogs.saveFileName(path(u"saved"_s));
    SaveToFile(form.get());
    ASSERT_TRUE(QFileInfo::exists(file));

    // Existing file, answered No: untouched.
    writeBytes(file, "old");
    dialogs.clearCalls();
    dialogs.saveFileName(file).answer(Answer::No);
    SaveToFile(form.get());
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, u"The file '"_s + file + u"' already exists\r\nOverwrite it?"_s);
    EXPECT_EQ(dialogs.calls()[1].title, u"File Already Exists, Overwrite?"_s);
    EXPECT_EQ(dialogs.calls()[1].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(readBytes(file), QByteArray("old"));

    dialogs.saveFileName(file).answer(Answer::Yes);
    SaveToFile(form.get());
    EXPECT_TRUE(readBytes(file).startsWith("-1,-1,"));
    EXPECT_EQ(QDir::currentPath(), gameDir);
}

TEST_F(ProfileFileTest, DialogsOpenInTheOtherToolsProfilesFolderWhenItExists)
{
    const QString gameDir = QDir::currentPath();
    QTemporaryDir profiles;
    const QString file = profiles.path() + u"/p.tvp"_s;
    setKnownState();
    ASSERT_TRUE(PutSettingsInFile(form.get(), file));
    setOtherState();

    ASSERT_TRUE(
        platform::SettingsStore::set(u"Brennhold"_s, u"Settings"_s, u"TarvexProfilesDir"_s, profiles.path()));
    dialogs.openFileName(file);
    LoadFromFile(form.get());
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.calls()[0].title, u"Load Tarvex Profile"_s);
    EXPECT_EQ(dialogs.calls()[0].filter, u"Tarvex Profiles (*.tvp);;All files (*.*)"_s);
    EXPECT_EQ(dialogs.calls()[0].folder, profiles.path());
    EXPECT_EQ(combo("cboMapName")->currentText(), u"dm1"_s);
    EXPECT_EQ(QDir::currentPath(), gameDir);
    EXPECT_TRUE(QFileInfo::exists(u"base"_s));

    // A folder that is gone: the game folder.
    ASSERT_TRUE(platform::SettingsStore::set(
        u"Brennhold"_s, u"Settings"_s, u"TarvexProfilesDir"_s, profiles.path() + u"/gone"_s));
    dialogs.clearCalls();
    dialogs.openFileName(QString());
    combo("cboMapName")->setEditText(u"unchanged"_s);
    LoadFromFile(form.get());
    EXPECT_EQ(dialogs.calls()[0].folder, gameDir);
    EXPECT_EQ(combo("cboMapName")->currentText(), u"unchanged"_s);
}
