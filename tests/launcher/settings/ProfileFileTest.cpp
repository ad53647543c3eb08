// Profiles written from and read into the window's state, their dialogs and errors.
#include "launcher/settings/ProfileFile.h"

#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/DMFlags.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "shared/DebugLog.h"
#include "tests/launcher/settings/ProfileCases.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeShell.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testsupport::FakeDialogs;
using testsupport::FakeShell;
using namespace profiletest;

namespace {

// Truncates, so nothing of a longer earlier file stays behind, as when an empty profile follows a
// broken one under the same name. The bytes go out as given, without passing through the text
// codec.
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

// The profile rules on a state and the window double.
class ProfileFileTest : public ::testing::Test {
protected:
    // The game folder needs "ctf" because the golden profile names that mod, and a mod whose
    // folder is missing loads as an empty box. No folder is passed to the profile rules, so the
    // game folder has to be the current one.
    ProfileFileTest()
    {
        QDir().mkpath(game.path() + u"/base/maps"_s);
        QDir().mkpath(game.path() + u"/ctf"_s);
        QDir::setCurrent(game.path());
    }

    QString path(const QString &name) const { return game.path() + QLatin1Char('/') + name; }

    // As "&Save Profile..." does once the name is chosen.
    bool save(const QString &file)
    {
        // The rule gets a copy, since saving can change the state (an extra value that is too
        // large goes back to "0"). Handing the copy back shows that in the window, whether or not
        // the write worked.
        MainState state = shell.state();
        const bool ok = PutSettingsInFile(state, options, nullptr, file, &shell);
        shell.applyState(state);
        return ok;
    }
    // As "&Load Profile..." does once the name is chosen; what the rule hands
    // back must be what the window shows.
    bool load(const QString &file)
    {
        MainState state = shell.state();
        const bool ok = GetSettingsFromFile(state, options, nullptr, shell, file);
        EXPECT_EQ(state, shell.current);
        return ok;
    }

    // Everything a profile carries, away from the defaults.
    void setKnownState()
    {
        // These values and the golden file belong together: after a change to one of them, the
        // byte comparison in WritesTheGoldenFileFromAKnownState fails until the other matches.
        setKnownOptions(options);
        MainState &s = shell.current;
        s.mapName = u"dm1"_s;
        s.maxClients = u"16"_s;
        s.fragLimit = u"20"_s;
        s.timeLimit = u"15"_s;
        s.modName = u"ctf"_s;
        s.multiplayer = true;
        s.closeOnRun = false;
        s.dedicated = true;
        s.usePassword = false;
        s.password.clear();
        s.flags = DMFlagState();
        s.flags.ticked[0] = false; // +1
        s.flags.ticked[2] = true; // +4
        s.flags.ticked[14] = true; // +32768
        s.flags.extraTicked = true;
        s.flags.extraText = u"16384"_s;
        s.host = false;
        s.hostName = u"my server"_s;
        s.extraParams = u"+set cheats 1"_s;
        s.usePort = true;
        s.port = u"27910"_s;
    }

    // A different state to load over.
    void setOtherState()
    {
        options = Options();
        MainState &s = shell.current;
        s.mapName = u"other"_s;
        s.modName.clear();
        s.host = true;
        s.dedicated = false;
        // Ticks the even boxes, so box 0 is on here and off in the known state; a load that left
        // the boxes alone would be noticed.
        for (int i = 0; i < kDMFlagCount; ++i)
            s.flags.ticked[static_cast<size_t>(i)] = i % 2 == 0;
        s.flags.extraTicked = false;
        s.flags.extraText = u"0"_s;
        s.usePort = false;
        s.port = u"22450"_s;
        s.hostName.clear();
        s.extraParams.clear();
        s.maxClients = u"8"_s;
    }

    // Members are built in this order, so the temporary environment and the folder guard exist
    // before the constructor body changes the current folder, and the dialogs before a rule can
    // raise a message.
    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir game;
    // Not handed to the code under test, so it takes effect by existing. Replies are queued ahead
    // with answer(), openFileName() and saveFileName(), and calls() lists what was shown since the
    // last clearCalls().
    FakeDialogs dialogs;
    FakeShell shell;
    Options options;
};

TEST_F(ProfileFileTest, WritesTheGoldenFileFromAKnownState)
{
    setKnownState();
    const MainState before = shell.current;
    const QString file = path(u"known.tvp"_s);
    ASSERT_TRUE(save(file));
    EXPECT_EQ(readBytes(file), readBytes(golden()));
    // Saving hands a state back to the window; with nothing to correct it must be the one it was
    // given.
    EXPECT_EQ(shell.current, before);
    EXPECT_TRUE(shell.enabled);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ProfileFileTest, RoundTripRestoresEverySettingAndTheFlagBoxes)
{
    setKnownState();
    // The extra value shares bits with the boxes; the boxes must not take them.
    shell.current.flags.extraText = u"3"_s;
    const MainState before = shell.current;
    const QStringList optionsBefore = optionsCarried(options);
    const QString file = path(u"round.tvp"_s);
    ASSERT_TRUE(save(file));
    const double flags = DMFlags(shell.current, nullptr);

    setOtherState();
    // Without these two checks a load that did nothing could still pass, as the state would
    // already match.
    ASSERT_NE(shell.current, before);
    ASSERT_NE(optionsCarried(options), optionsBefore);
    // The window takes no input until the loaded state is in it.
    shell.onStateLoaded = [this] { EXPECT_FALSE(shell.enabled); };
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current, before);
    EXPECT_EQ(optionsCarried(options), optionsBefore);
    EXPECT_EQ(DMFlags(shell.current, nullptr), flags);
    EXPECT_EQ(shell.stateLoadedCalls, 1);
    EXPECT_TRUE(shell.enabled);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Extra texts the classic reading takes differently from a plain number parse:
// the part taken off the flags number must be the part DMFlags added.
class ProfileExtraFlagRoundTrip : public ProfileFileTest,
                                  public ::testing::WithParamInterface<const char *> { };

// A plain number parse of "&H10" or "1 6" fails and gives 0. If the loader took off 0 where
// DMFlags had added a real number, the difference would remain in the flags number and be read as
// ticked boxes.
TEST_P(ProfileExtraFlagRoundTrip, KeepsTheBoxesOutOfTheExtraValue)
{
    setKnownState();
    shell.current.flags.extraText = QString::fromLatin1(GetParam());
    const MainState before = shell.current;
    const double flags = DMFlags(shell.current, nullptr);
    const QString file = path(u"extra.tvp"_s);
    ASSERT_TRUE(save(file));

    setOtherState();
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current, before);
    EXPECT_EQ(DMFlags(shell.current, nullptr), flags);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProfileExtraFlagRoundTrip, ::testing::Values("&H10", "1 6", "1d2"));

TEST_F(ProfileFileTest, AnExtraValueTooLargeIsResetInTheWindowWhenSaved)
{
    shell.current.flags.extraTicked = true;
    // 1e400 is beyond the largest double, about 1.8e308, so it cannot be added to the flags
    // number.
    shell.current.flags.extraText = u"1e400"_s;
    const QString file = path(u"big.tvp"_s);
    dialogs.saveFileName(file).answer(Answer::OK);
    SaveToFile(shell, options, nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, ValueToBigText());
    EXPECT_EQ(dialogs.messages()[0].title, u"Value To Big"_s);
    EXPECT_EQ(shell.current.flags.extraText, u"0"_s);
    const QString text = platform::readText1252(file).value_or(QString());
    // Section 1 is the second record: the flags total 0, the extra box's tick as 1 and the
    // corrected text "0". The tick stays although the value is gone.
    EXPECT_EQ(text.section(u"\r\n"_s, 1, 1), u"0,1,\"0\""_s) << "the value adds nothing";
}

TEST_F(ProfileFileTest, PasswordIsStoredProtectedAndPlainValuesStillRead)
{
    shell.current.usePassword = true;
    shell.current.password = u"s3cret"_s;
    const QString file = path(u"pw.tvp"_s);
    ASSERT_TRUE(save(file));
    const QString text = platform::readText1252(file).value_or(QString());
    EXPECT_FALSE(text.contains(u"s3cret"_s));
    // Field 18 counts from 0, so it is the nineteenth of the first record. Splitting at commas
    // needs the fields before it to hold none of their own.
    const QString field = text.section(u"\r\n"_s, 0, 0).section(u","_s, 18, 18);
    ASSERT_TRUE(field.startsWith(u"\""_s) && field.size() > 2) << qPrintable(field);
    EXPECT_EQ(platform::unprotectText(field.mid(1, field.size() - 2)), std::optional<QString>(u"s3cret"_s));

    // Emptied so that the password checked below must have come from the file.
    shell.current.password.clear();
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current.password, u"s3cret"_s);

    // A hand-made profile with the password in the clear.
    QString plain = text;
    plain.replace(field, u"\"plainpw\""_s);
    ASSERT_TRUE(platform::writeText1252(file, plain));
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current.password, u"plainpw"_s);

    // A protected value sealed with a key this user does not have is no password,
    // and the user is told once that it must be typed again.
    QString foreign = text;
    foreign.replace(field, u"\"tvx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\""_s);
    ASSERT_TRUE(platform::writeText1252(file, foreign));
    dialogs.answer(Answer::OK);
    // A password that cannot be opened does not fail the load: the result is true, the box is
    // empty and the tick for using a password stays.
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current.password, QString());
    EXPECT_TRUE(shell.current.usePassword);
    // The list has not been cleared in this test, so a count of one also shows that the two
    // earlier loads raised no message.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"The password in the profile '"_s + file
            + u"' cannot be opened on this account:\r\nit was sealed for another user, or with a key that is "
              u"gone.\r\n\r\nThe password box is left empty; type the password again before you run SiN."_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Password Not Loaded"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(shell.enabled);
}

// Only a password that was there and is lost is told: a profile that broke off
// before it, or whose stored settings replace it, says nothing about it.
TEST_F(ProfileFileTest, ALostPasswordIsNotToldWhenTheStoredSettingsReplaceIt)
{
    QStringList lines = platform::readText1252(golden()).value_or(QString()).split(u"\r\n"_s);
    QStringList first = lines[0].split(u","_s);
    first[18] = u"\"tvx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\""_s;
    lines[0] = first.join(u","_s);
    const QString file = path(u"broken.tvp"_s);
    // Three records include the password, which is in the first, but fall short of the six a whole
    // profile needs, so the load has to ask about reverting.
    ASSERT_TRUE(platform::writeText1252(file, lines.mid(0, 3).join(u"\r\n"_s)));
    dialogs.answer(Answer::Yes);
    EXPECT_FALSE(load(file));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].title, kRevertTitle);

    dialogs.clearCalls();
    // The answers are queued in the order of the messages: No to reverting, which keeps the
    // records already read and with them the lost password, then OK to the message about it.
    dialogs.answer(Answer::No).answer(Answer::OK);
    EXPECT_FALSE(load(file));
    ASSERT_EQ(dialogs.calls().size(), 2) << "kept from the file: it is told";
    EXPECT_EQ(dialogs.calls()[1].title, u"Password Not Loaded"_s);
}

TEST_F(ProfileFileTest, AFifoInTheProfilesPlaceIsNeverOpened)
{
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // one could hang the window. It is treated like an unreadable profile, with the usual
    // question.
    testsupport::StuckFifo fifo(path(u"fifo.tvp"_s));
    ASSERT_TRUE(fifo.isValid());
    dialogs.answer(Answer::No);
    EXPECT_FALSE(load(path(u"fifo.tvp"_s)));
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, kRevertText);
}

// As "/use:" does, the load dialog's typed name without ".tvp" finds the profile.
TEST_F(ProfileFileTest, ANameTypedWithoutTheExtensionLoadsTheProfile)
{
    setKnownState();
    ASSERT_TRUE(save(path(u"lan party.tvp"_s)));
    setOtherState();
    dialogs.openFileName(path(u"lan party"_s));
    LoadFromFile(shell, options, nullptr);
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
    EXPECT_EQ(shell.current.hostName, u"my server"_s);

    // A file of exactly the typed name is that file.
    setKnownState();
    // From here on both "lan party" and "lan party.tvp" exist. The map name "plain" tells this one
    // from the "dm1" saved first, and so shows that the exact name wins over the added extension.
    shell.current.mapName = u"plain"_s;
    ASSERT_TRUE(save(path(u"lan party"_s)));
    setOtherState();
    dialogs.openFileName(path(u"lan party"_s));
    LoadFromFile(shell, options, nullptr);
    EXPECT_EQ(shell.current.mapName, u"plain"_s);
    EXPECT_EQ(dialogs.messages().size(), 0);
}

TEST_F(ProfileFileTest, SixLinesKeepTheCurrentPortAndTheExtraFlagOfLineTwo)
{
    setKnownState();
    QStringList lines = platform::readText1252(golden()).value_or(QString()).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 8);
    lines[1] = u"49157,1,\"555\""_s;
    const QString file = path(u"six.tvp"_s);
    ASSERT_TRUE(platform::writeText1252(file, lines.mid(0, 6).join(u"\r\n"_s) + u"\r\n"_s));
    // These differ from the port settings in the golden profile, so the checks below show that the
    // port was left alone, neither read from the file nor reset.
    shell.current.usePort = false;
    shell.current.port = u"1111"_s;

    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current.flags.extraText, u"555"_s);
    EXPECT_TRUE(shell.current.flags.extraTicked);
    EXPECT_FALSE(shell.current.usePort);
    EXPECT_EQ(shell.current.port, u"1111"_s);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

class ProfileModFolder : public ProfileFileTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(ProfileModFolder, OutsideOrMissingLoadsWithAnEmptyModBox)
{
    QString text = platform::readText1252(golden()).value_or(QString());
    text.replace(u",\"ctf\","_s, u",\""_s + QString::fromUtf8(GetParam()) + u"\","_s);
    const QString file = path(u"mod.tvp"_s);
    ASSERT_TRUE(platform::writeText1252(file, text));
    // The game folder has a real "ctf", so an empty box afterwards comes from the name in the
    // profile being refused.
    shell.current.modName = u"ctf"_s;
    EXPECT_TRUE(load(file));
    EXPECT_EQ(shell.current.modName, QString());
    EXPECT_EQ(shell.current.mapName, u"dm1"_s) << "the rest of the profile still loads";
}

// "..", "/tmp" and "../ctf" point outside the game folder, and "ctf/.." leads back to the game
// folder itself although its first part exists. "*" must not be taken as a pattern that matches
// some folder, and "nomod" is a plain name with no folder behind it.
INSTANTIATE_TEST_SUITE_P(
    Names, ProfileModFolder, ::testing::Values("..", "/tmp", "../ctf", "ctf/..", "*", "nomod"));

TEST_F(ProfileFileTest, TruncatedAtAnyByteAsksAboutRevertingUnlessWholeRecordsRemain)
{
    const QByteArray good = readBytes(golden());
    // Cutting right after record 6, 7 or 8 (with or without its line end) leaves a whole profile.
    QList<qsizetype> wholeAt;
    qsizetype pos = -1;
    for (int line = 1; line <= 8; ++line) {
        // pos is where a line end starts, which equals the number of bytes before it. Were record
        // 6 to end at byte 200, cuts to 200, 201 and 202 bytes would load: without the line end,
        // with half of it and with the whole.
        pos = good.indexOf("\r\n", pos + 1);
        if (line >= 6) wholeAt << pos << pos + 1 << pos + 2;
    }
    const QString file = path(u"cut.tvp"_s);
    for (qsizetype n = 0; n < good.size(); ++n) {
        writeBytes(file, good.left(n));
        const bool whole = wholeAt.contains(n);
        if (!whole) dialogs.answer(Answer::No);
        EXPECT_EQ(load(file), whole) << "cut at " << n;
        // An answer left in the queue means the question did not come, and a later cut would use
        // it up and hide the mistake; hence the test stops here.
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
        EXPECT_TRUE(shell.enabled);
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
    EXPECT_FALSE(load(file));
    EXPECT_EQ(shell.current.mapName, u"dm1"_s) << "record 1 was read";
    EXPECT_TRUE(shell.current.flags.extraTicked) << "record 2 was read";
    // The second field of record 3 is a valid 0 and stands before the faulty third one, yet the
    // option keeps its default of 1: a record is taken over whole or not at all.
    EXPECT_EQ(options.allow_download_players, 1) << "record 3 was not";
    EXPECT_EQ(shell.stateLoadedCalls, 1) << "what was read is shown";

    // An empty file, one ten bytes over a mebibyte and one of three null bytes: each brings the
    // question, and none may leave the loader unable to read a good profile afterwards.
    for (const QByteArray &bytes :
        { QByteArray(), QByteArray(1024 * 1024 + 10, 'x'), QByteArray("\0\0\0", 3) }) {
        writeBytes(file, bytes);
        dialogs.answer(Answer::No);
        EXPECT_FALSE(load(file));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // The next load works.
    EXPECT_TRUE(load(golden()));
}

TEST_F(ProfileFileTest, YesRevertsToTheStoredSettings)
{
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"stored"_s));
    const QString file = path(u"bad.tvp"_s);
    QByteArray bytes = readBytes(golden());
    writeBytes(file, bytes.left(bytes.indexOf("\r\n") + 2)); // record 1 only
    dialogs.answer(Answer::Yes);
    EXPECT_FALSE(load(file));
    EXPECT_EQ(shell.current.mapName, u"stored"_s);
    // The profile's first record holds "E:". This test stores no drive letter, so after Yes it is
    // the default "D:" that comes in, not what was just read.
    EXPECT_EQ(options.CDLetter, u"D:"_s) << "the stored options replace the profile's";
}

TEST_F(ProfileFileTest, AMissingFileChangesNothingAndAsksNothing)
{
    shell.current.mapName = u"keep"_s;
    const MainState before = shell.current;
    // No answer is queued because none is needed: an absent file gives false without a question,
    // unlike an empty or broken one.
    EXPECT_FALSE(load(path(u"none.tvp"_s)));
    EXPECT_EQ(shell.current, before);
    EXPECT_TRUE(shell.enabled);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ProfileFileTest, AWriteErrorIsReportedAndTheNextSaveWorks)
{
    // The folders in this path do not exist and saving does not create them, so the write fails.
    const QString bad = path(u"no/such/folder/p.tvp"_s);
    dialogs.answer(Answer::OK);
    // The window is given its input back before the message comes.
    EXPECT_FALSE(save(bad));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
        u"Error saving to '"_s + bad + u"'\r\nPlease check that the disk is not full or write protected"_s);
    EXPECT_EQ(dialogs.calls()[0].title, u"Tarvex"_s);
    EXPECT_EQ(dialogs.calls()[0].icon, Icon::None);
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::OK);
    EXPECT_TRUE(shell.enabled);
    EXPECT_TRUE(save(path(u"good.tvp"_s)));
}

TEST_F(ProfileFileTest, SaveDialogTitlesFilterOverwriteAndCancel)
{
    const QString gameDir = QDir::currentPath();
    const QString file = path(u"saved.tvp"_s);
    // Cancelled: nothing written, still in the game folder.
    dialogs.saveFileName(QString());
    SaveToFile(shell, options, nullptr);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].title, u"Save Tarvex Profile"_s);
    EXPECT_EQ(dialogs.calls()[0].filter, u"Tarvex Profiles (*.tvp);;All files (*.*)"_s);
    EXPECT_EQ(dialogs.calls()[0].folder, gameDir);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(QDir::currentPath(), gameDir);
    // The game folder is looked for even when the dialog is cancelled; the four dialogs of this
    // test bring the count to 4 at the end.
    EXPECT_EQ(shell.findGameCalls, 1);

    // A name without extension gets ".tvp".
    dialogs.saveFileName(path(u"saved"_s));
    SaveToFile(shell, options, nullptr);
    ASSERT_TRUE(QFileInfo::exists(file));

    // Existing file, answered No: untouched.
    writeBytes(file, "old");
    dialogs.clearCalls();
    dialogs.saveFileName(file).answer(Answer::No);
    SaveToFile(shell, options, nullptr);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, u"The file '"_s + file + u"' already exists\r\nOverwrite it?"_s);
    EXPECT_EQ(dialogs.calls()[1].title, u"File Already Exists, Overwrite?"_s);
    EXPECT_EQ(dialogs.calls()[1].icon, Icon::Question);
    EXPECT_EQ(dialogs.calls()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(readBytes(file), QByteArray("old"));

    dialogs.saveFileName(file).answer(Answer::Yes);
    SaveToFile(shell, options, nullptr);
    EXPECT_TRUE(readBytes(file).startsWith("-1,-1,"));
    EXPECT_EQ(QDir::currentPath(), gameDir);
    EXPECT_EQ(shell.findGameCalls, 4);
}

TEST_F(ProfileFileTest, DialogsOpenInTheOtherToolsProfilesFolderWhenItExists)
{
    const QString gameDir = QDir::currentPath();
    QTemporaryDir profiles;
    const QString file = profiles.path() + u"/p.tvp"_s;
    setKnownState();
    ASSERT_TRUE(save(file));
    setOtherState();

    ASSERT_TRUE(
        platform::SettingsStore::set(u"Brennhold"_s, u"Settings"_s, u"TarvexProfilesDir"_s, profiles.path()));
    dialogs.openFileName(file);
    LoadFromFile(shell, options, nullptr);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, FakeDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.calls()[0].title, u"Load Tarvex Profile"_s);
    EXPECT_EQ(dialogs.calls()[0].filter, u"Tarvex Profiles (*.tvp);;All files (*.*)"_s);
    EXPECT_EQ(dialogs.calls()[0].folder, profiles.path());
    EXPECT_EQ(shell.current.mapName, u"dm1"_s);
    // The dialog's folder must not stay behind as the current one: relative paths such as "base"
    // in the next check resolve just from the game folder.
    EXPECT_EQ(QDir::currentPath(), gameDir);
    EXPECT_TRUE(QFileInfo::exists(u"base"_s));
    EXPECT_EQ(shell.findGameCalls, 1);

    // A folder that is gone: the game folder.
    ASSERT_TRUE(platform::SettingsStore::set(
        u"Brennhold"_s, u"Settings"_s, u"TarvexProfilesDir"_s, profiles.path() + u"/gone"_s));
    dialogs.clearCalls();
    dialogs.openFileName(QString());
    shell.current.mapName = u"unchanged"_s;
    LoadFromFile(shell, options, nullptr);
    EXPECT_EQ(dialogs.calls()[0].folder, gameDir);
    EXPECT_EQ(shell.current.mapName, u"unchanged"_s);
    EXPECT_EQ(shell.stateLoadedCalls, 1) << "a cancelled dialog loads nothing";
}
