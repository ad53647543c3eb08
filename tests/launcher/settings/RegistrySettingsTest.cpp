// The stored settings: defaults of an empty store, a save read back, the file's bytes, bad values.
#include "launcher/settings/RegistrySettings.h"

#include "launcher/commands/CustomCommands.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/DMFlags.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "shared/DebugLog.h"
#include "tests/launcher/settings/RegistrySettingsFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using settingstest::kApp;

// Gives the whole file as raw bytes. A file that is missing or cannot be opened gives an empty
// array, just as an empty file does, so a test that goes on to compare the bytes must first make
// sure that they are not empty: two failed reads would compare equal.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// Opening for writing cuts the file to nothing first, so the bytes replace the old content instead
// of being added to it. The file is closed when the function returns, so a load that follows reads
// the new bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The source folder is built in as a string literal, so the golden file is found whatever the
// current folder of the test run is.
QString goldenPath(const char *name)
{
    return QStringLiteral(TARVEX_SOURCE_DIR) + u"/tests/launcher/settings/golden/"_s
        + QString::fromLatin1(name);
}

// One stored text and what each of the three readers must make of it. An empty optional means that
// the reader refuses the text, which is not the same as reading 0 or false.
struct NumberCase {
    QString text;
    // Expected from ReadStoredNumber, which takes blanks around the number and a fraction but no
    // other text.
    std::optional<int16_t> strict;
    // Expected from ReadForgivingNumber, which reads the number at the front and gives 0 when
    // there is none.
    std::optional<int16_t> forgiving;
    // Expected from ReadTruthText, which takes the words true and false in any case as well as
    // numbers.
    std::optional<bool> truth;
};

// GoogleTest finds this through the type's namespace and prints the readable text on a failure;
// without it the parameter would be shown as raw bytes.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.text);
}

class StoredNumberTest : public ::testing::TestWithParam<NumberCase> { };

// Puts the same text through all three readers, so that one row shows where they part. For "12abc"
// the strict reader refuses, the forgiving one gives 12 and the truth reader refuses.
TEST_P(StoredNumberTest, Converts)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(ReadStoredNumber(c.text), c.strict) << c.text.toStdString();
    EXPECT_EQ(ReadForgivingNumber(c.text), c.forgiving) << c.text.toStdString();
    EXPECT_EQ(ReadTruthText(c.text), c.truth) << c.text.toStdString();
}

using O16 = std::optional<int16_t>;
using OB = std::optional<bool>;
// The rows cover the edges of 16 bits: -32768 still fits, while 32768 is refused by both number
// readers, and the truth reader still takes it as true because it is not zero. "2.5" gives 2, the
// even neighbour. "True" is a word, so the strict reader refuses it and the forgiving one finds no
// leading number and gives 0.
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

// The blank stands where a minus sign would be: 21 becomes " 21" and -1 stays "-1". The stored
// values carry this form, so a change here would change the bytes of the settings file.
TEST(StoredForms, SpacedNumberHasBlankUnlessNegative)
{
    EXPECT_EQ(SpacedNumber(0), u" 0"_s);
    EXPECT_EQ(SpacedNumber(21), u" 21"_s);
    EXPECT_EQ(SpacedNumber(-1), u"-1"_s);
}

using settingstest::RegistrySettingsTest;

// A key that is not there must count as "use the default" and not as a bad value, so the load
// succeeds and shows no message.
TEST_F(RegistrySettingsTest, EmptyStoreGivesTheDefaults)
{
    EXPECT_TRUE(load());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    expectStoreDefaults(state, options, commands);
    EXPECT_FALSE(QFileInfo::exists(iniPath())); // loading writes nothing
}

// Saves from objects that end with the inner block and loads into the fixture's own, untouched
// ones. What is found there afterwards can therefore have come from the stores alone, the password
// included.
TEST_F(RegistrySettingsTest, SaveThenLoadRestoresEveryRow)
{
    {
        MainState first;
        Options firstOptions;
        CustomCommands firstCommands;
        applyKnownState(first, firstOptions, firstCommands);
        save(first, firstOptions, firstCommands);
    }
    EXPECT_TRUE(load());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    expectKnownState(state, options, commands);
}

// Compares the saved file byte for byte with a stored copy, so a change in key order, spacing or
// escaping shows up, which a save read back by the same code could miss.
TEST_F(RegistrySettingsTest, SavedFileMatchesGoldenBytes)
{
    applyKnownState(state, options, commands);
    save(state, options, commands);

    QByteArray bytes = fileBytes(iniPath());
    // Stops here when nothing was written, since the comparison below would then say little about
    // the cause.
    ASSERT_FALSE(bytes.isEmpty());
    // The executable's own path depends on the build folder.
    const QByteArray exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toUtf8();
    // If the path were not in the file in this form, the replacement below would do nothing and
    // the golden comparison would fail with a less telling message.
    ASSERT_TRUE(bytes.contains(exe));
    bytes.replace(exe, "@EXE_PATH@");
    // Compared as std::string, so that a failure prints the text of both sides.
    EXPECT_EQ(bytes.toStdString(), fileBytes(goldenPath("registry_save.ini")).toStdString());
    // The password of the known state belongs in the secret store, so its text may not turn up
    // anywhere in the file.
    EXPECT_FALSE(bytes.contains("pa55word"));
}

// A shorter list must not leave the tail of the longer one behind. The slots count from 0, so h4
// and h5 stood in "Host 3" and "Host 4"; if the second save left them alone, the load would give
// n1, n2, n3, h4, h5.
TEST_F(RegistrySettingsTest, HostHistoryOfFiveThenThreeReadsBackThree)
{
    MainState first;
    first.hostHistory = { u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"h5"_s };
    save(first);
    MainState second;
    second.hostHistory = { u"n1"_s, u"n2"_s, u"n3"_s };
    save(second);
    // The slot is blanked and not removed: for a key that is not there, stored() gives "<missing>"
    // and this would fail.
    EXPECT_EQ(stored(u"cboHostName"_s, u"Host 3"_s), QString());
    EXPECT_EQ(stored(u"cboHostName"_s, u"Host 4"_s), QString());
    EXPECT_TRUE(load());
    EXPECT_EQ(state.hostHistory, QStringList({ u"n1"_s, u"n2"_s, u"n3"_s }));
}

// The same rule as for the host names, at its limit: saving an empty list over five entries must
// blank them all, or the cleared commands would be back at the next start.
TEST_F(RegistrySettingsTest, ClearedCommandHistoryReadsBackEmpty)
{
    MainState first;
    first.commandHistory = { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s };
    save(first);
    save(MainState());
    // Looks at six slots, 0 to 5, although five entries were saved, so the slot after the last
    // entry must be present and blank too.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(stored(u"AddidComand"_s, u"Com %1"_s.arg(i)), QString()) << i;
    EXPECT_TRUE(load());
    EXPECT_TRUE(state.commandHistory.isEmpty());
}

// Both loads fill the same state, so a load has to replace the lists. If it added to them, h1 and
// the command would each be there twice after the second call.
TEST_F(RegistrySettingsTest, SecondLoadDoesNotRepeatHistories)
{
    seed(u"cboHostName"_s, u"Host 0"_s, u"h1"_s);
    seed(u"AddidComand"_s, u"Com 0"_s, u"+set a 1"_s);
    EXPECT_TRUE(load());
    EXPECT_TRUE(load());
    EXPECT_EQ(state.hostHistory, QStringList({ u"h1"_s }));
    EXPECT_EQ(state.commandHistory, QStringList({ u"+set a 1"_s }));
}

// Fills the list to its limit of 21 commands, stored as "Item 0" to "Item 20". This guards both
// ends of an off-by-one: the last item has to come back, and no "Item 21" may be written.
TEST_F(RegistrySettingsTest, LargestCustomCommandListRoundTrips)
{
    {
        Options first;
        CustomCommands firstCommands;
        QStringList list;
        for (int i = 0; i < kMaxCustomCommands; ++i)
            list << u"+cmd%1"_s.arg(i);
        firstCommands.setCommands(first, list);
        save(MainState(), first, firstCommands);
    }
    // The count is stored in the spaced form, with a blank in the place of the sign.
    EXPECT_EQ(stored(u"UserMenu"_s, u"Number"_s), u" 21"_s);
    EXPECT_FALSE(platform::SettingsStore::contains(kApp, u"UserMenu"_s, u"Item 21"_s));
    EXPECT_TRUE(load());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(options.CustomCommandCount, kMaxCustomCommands);
    for (int i = 0; i < kMaxCustomCommands; ++i) {
        EXPECT_EQ(commands.caption[static_cast<size_t>(i)], u"+cmd%1"_s.arg(i));
        EXPECT_TRUE(commands.shown[static_cast<size_t>(i)]) << i;
    }
}

// Each parameter is a command line that must turn saving off.
class SaveDisabledTest : public RegistrySettingsTest, public ::testing::WithParamInterface<const char *> { };

// Saves once without a switch, then again with one and with changed values. Both stores must still
// hold what the first save left.
TEST_P(SaveDisabledTest, LeavesStoreUntouched)
{
    {
        MainState first;
        first.password = u"first"_s;
        save(first);
    }
    const QByteArray before = fileBytes(iniPath());
    // An empty array here would let the comparison at the end pass without a file.
    ASSERT_FALSE(before.isEmpty());

    // Set after the first save, so that the switch can affect the second one alone.
    run = RunContext::FromCommandLine(QString::fromLatin1(GetParam()));
    applyKnownState(state, options, commands);
    // With AlwaysSave off, the untouched file could be put down to that option instead of the
    // switch.
    ASSERT_NE(options.AlwaysSave, 0);
    save(state, options, commands);
    EXPECT_EQ(fileBytes(iniPath()), before);
    // The password lies outside the file, so the byte comparison does not cover it; the switch has
    // to hold back this write as well.
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::optional<QString>(u"first"_s));
}

// The switches are taken in any letter case and also when they follow another switch.
INSTANTIATE_TEST_SUITE_P(Switches, SaveDisabledTest,
    ::testing::Values("/dontsave", "/noio", "/map:dm1 /DontSave", "/go:now /NOIO"));

// Starts with a password in the plain store, as the save has to do two things: write the new one
// to the secret store and remove the old plain entry. Checking just the new text would miss an old
// password left lying in the file.
TEST_F(RegistrySettingsTest, PasswordGoesToSecretStoreAndLeavesPlainStore)
{
    seed(u"Settings"_s, u"Password"_s, u"oldplain"_s);
    state.password = u"s3cret"_s;
    save(state);
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::optional<QString>(u"s3cret"_s));
    EXPECT_FALSE(platform::SettingsStore::contains(kApp, u"Settings"_s, u"Password"_s));
    EXPECT_FALSE(fileBytes(iniPath()).contains("s3cret"));
    EXPECT_FALSE(fileBytes(iniPath()).contains("oldplain"));
}

// The secret store is asked first and the plain entry is used when it holds nothing. The first
// load therefore gives the plain password; once a secret is written, the second load gives that
// one, although the plain entry is still there.
TEST_F(RegistrySettingsTest, PasswordFallsBackToPlainStore)
{
    seed(u"Settings"_s, u"Password"_s, u"plainpw"_s);
    EXPECT_TRUE(load());
    EXPECT_EQ(state.password, u"plainpw"_s);
    ASSERT_TRUE(platform::SecretStore::write(kApp, u"Password"_s, u"secretpw"_s));
    MainState second;
    // Loads into a fresh MainState, so the password checked below cannot be left over from the
    // first load.
    ASSERT_TRUE(LoadStuff(DebugLog(), second, options, nullptr, &commands));
    EXPECT_EQ(second.password, u"secretpw"_s);
}

// The plain entry may be removed just when the secret has been written. Here that write fails, so
// the old plain password stays as the last stored copy, and the new one must not be put into the
// readable file instead.
TEST_F(RegistrySettingsTest, PlainPasswordKeptWhenSecretStoreFails)
{
    seed(u"Settings"_s, u"Password"_s, u"plainpw"_s);
    // A folder where the fallback file should be: the secret cannot be written.
    ASSERT_TRUE(QDir().mkpath(env.configHome() + u"/Tarvex/secrets.ini"_s));
    state.password = u"newpw"_s;
    save(state);
    EXPECT_EQ(stored(u"Settings"_s, u"Password"_s), u"plainpw"_s);
    EXPECT_FALSE(fileBytes(iniPath()).contains("newpw"));
    EXPECT_EQ(stored(u"Settings"_s, u"MaxPlayers"_s), u"8"_s); // the rest is saved
}

// A save that fails has to leave the old file whole and tell the user once, with the path and the
// system's reason.
TEST_F(RegistrySettingsTest, UnwritableConfigFolderLosesNothing)
{
    // The superuser is not held back by permission bits, so under that account the save below
    // would succeed and the test would fail.
    TARVEX_RUN_UNPRIVILEGED();
    // Puts a file in place first, so that there is something a failed save could damage.
    save(MainState());
    const QByteArray before = fileBytes(iniPath());
    const QString folder = QFileInfo(iniPath()).absolutePath();
    // Both the file and its folder lose the right to write. Replacing a file by renaming a new one
    // over it needs rights on the folder and not on the old file, so locking the file alone would
    // not stop such a save.
    QFile::setPermissions(iniPath(), QFile::ReadOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    applyKnownState(state, options, commands);
    dialogs.answer(platform::Answer::OK);
    save(state, options, commands);
    // The rights come back before the checks, so that a failing assertion cannot leave behind a
    // folder whose content cannot be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fileBytes(iniPath()), before);
    // Must stop the test when it fails, because the lines below take the first message by index.
    ASSERT_EQ(dialogs.messages().size(), 1) << "told once";
    EXPECT_EQ(dialogs.messages()[0].text, SettingsNotSavedText(iniPath(), u"Permission denied"_s));
    EXPECT_EQ(dialogs.messages()[0].title, u"Settings Not Saved"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Error);
}

// Another way for a save to fail, this time with full rights: the path is taken by a folder. The
// save has to report the system's reason and may not clear the folder away to make room.
TEST_F(RegistrySettingsTest, AFolderInTheSettingsFilesPlaceIsToldOnceAndStays)
{
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    applyKnownState(state, options, commands);
    dialogs.answer(platform::Answer::OK);
    save(state, options, commands);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, SettingsNotSavedText(iniPath(), u"Is a directory"_s));
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

// Pins both texts word for word, with the path and the reason put in. They make different
// promises: the first says that the file keeps what was saved before, the second that nothing will
// be saved over a file that could not be read.
TEST(SettingsMessages, NameTheFileTheReasonAndWhatToDo)
{
    EXPECT_EQ(SettingsNotSavedText(u"/home/u/.config/Tarvex/Tarvex.ini"_s, u"No space left on device"_s),
        u"The settings could not be saved to:\r\n/home/u/.config/Tarvex/Tarvex.ini\r\n\r\n"
        "Reason: No space left on device\r\n\r\n"
        "The file still holds the settings saved before; the changes of this run were not kept. Make sure "
        "you may write to the file and its folder and that the disk has room, so that Tarvex can save its "
        "settings the next time."_s);
    EXPECT_EQ(SettingsUnreadableText(u"/c/Tarvex.ini"_s, u"Permission denied"_s),
        u"The settings could not be read from:\r\n/c/Tarvex.ini\r\n\r\nReason: Permission denied\r\n\r\n"
        "Tarvex will not save over this file when it closes, so nothing in it is lost; settings changed in "
        "this run are not kept. Make the file readable again, or move it away to start afresh."_s);
}

// A settings file that is there but cannot be read is said once at start-up
// and then kept as it is: no save at exit writes over what it may hold.
struct UnreadableCase {
    // Becomes part of the test's name, where GoogleTest allows just letters, digits and
    // underscores.
    const char *name;
    // Makes what lies at the file's path; the bytes it holds, if any.
    std::function<QByteArray(const QString &iniPath)> make;
    // The reason as the message must show it: the system's own error text, or the launcher's
    // wording when the file opens but does not parse.
    const char *reason;
};

void PrintTo(const UnreadableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableSettingsTest : public RegistrySettingsTest,
                               public ::testing::WithParamInterface<UnreadableCase> { };

// Follows a whole run over an unreadable file: the check at start-up speaks up and sets
// SettingsUnreadable, then a load, changed values and a save at exit pass without another message
// or a write.
TEST_P(UnreadableSettingsTest, IsToldOnceAndNotSavedOver)
{
    TARVEX_RUN_UNPRIVILEGED();
    // Nothing has been saved yet, so the folder that is to hold the file has to be made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iniPath()).absolutePath()));
    const QByteArray bytes = GetParam().make(iniPath());
    const QFileInfo before(iniPath());

    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(CheckSettingsReadable(options, DebugLog()));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
        SettingsUnreadableText(iniPath(), QString::fromLatin1(GetParam().reason)));
    EXPECT_EQ(dialogs.messages()[0].title, u"Settings Not Read"_s);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(options.SettingsUnreadable);

    // The result is left unchecked, since what counts here is that the load adds no second message
    // and that the save after it writes nothing.
    load();
    applyKnownState(state, options, commands);
    save(state, options, commands);
    EXPECT_EQ(dialogs.messages().size(), 1) << "nothing more is said at exit";
    const QFileInfo after(iniPath());
    EXPECT_EQ(after.isDir(), before.isDir());
    if (before.isFile()) {
        // One case took away the right to read, and without giving it back fileBytes would return
        // an empty array and not the content.
        QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(fileBytes(iniPath()), bytes);
    }
    // The known state has a password, so an empty secret store shows that the save was held back
    // as a whole and not just for the file.
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::nullopt);
}

// Three ways to be unreadable: a folder in the file's place, a good file without the right to read
// it, and a file that opens but has a broken section header.
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettingsTest,
    ::testing::Values(UnreadableCase { "AFolder",
                          [](const QString &p) {
                              EXPECT_TRUE(QDir().mkpath(p));
                              return QByteArray();
                          },
                          "Is a directory" },
        UnreadableCase { "NoRightToRead",
            [](const QString &p) {
                const QByteArray bytes = "[Settings]\nMapName=dm1\n";
                writeFile(p, bytes);
                // Taken away after the writing, and the content is well formed, so the missing
                // right is the one thing wrong with this file.
                QFile::setPermissions(p, QFile::WriteOwner);
                return bytes;
            },
            "Permission denied" },
        UnreadableCase { "NotSettings",
            [](const QString &p) {
                // The closing bracket of the section is left out on purpose, which makes this a
                // format error and not a read error.
                const QByteArray bytes = "[Settings\nMapName=dm1\n";
                writeFile(p, bytes);
                return bytes;
            },
            "the file is not in the settings format" }),
    [](const auto &info) { return std::string(info.param.name); });

// Covers both harmless cases in turn: before the save there is no file at all, after it a good
// one. A missing file is a normal first start and must not set the flag, or that run could not
// save its settings.
TEST_F(RegistrySettingsTest, AReadableOrMissingSettingsFileSaysNothing)
{
    EXPECT_TRUE(CheckSettingsReadable(options, DebugLog()));
    save(MainState());
    EXPECT_TRUE(CheckSettingsReadable(options, DebugLog()));
    EXPECT_FALSE(options.SettingsUnreadable);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Every key and value of the settings file.
QMap<QString, QString> storedValues(const QString &path)
{
    // Keys come out as "section/key", for example "Settings/Frag", the form the tests use when
    // they change a single expected value.
    QMap<QString, QString> values;
    QSettings s(path, QSettings::IniFormat);
    for (const QString &key : s.allKeys())
        values.insert(key, s.value(key).toString());
    return values;
}

// A load that stops at a value it cannot read has not read what comes after it;
// the save at exit must leave that as it is stored, instead of writing back the
// defaults the window was left with.
TEST_F(RegistrySettingsTest, ALoadThatStopsKeepsWhatItDidNotReadWhenSaved)
{
    {
        MainState first;
        Options firstOptions;
        CustomCommands firstCommands;
        applyKnownState(first, firstOptions, firstCommands);
        // Set apart from the shared known state, so that the test can follow these two:
        // CheckAllErrors gets the bad value below, and Runner has to come through the stopped load
        // and the save.
        firstOptions.CheckAllErrors = -1;
        firstOptions.Runner = u"wine64"_s;
        save(first, firstOptions, firstCommands);
    }
    seed(u"Settings"_s, u"CheckAllErrors"_s, u"abc"_s);
    // Taken after the bad value is in place, so it is the exact content the stopped load finds.
    QMap<QString, QString> expected = storedValues(iniPath());
    // Makes sure that the loop below has a full settings file to compare; with a near empty one it
    // would pass without proving much.
    ASSERT_GT(expected.size(), 60);

    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(load());
    EXPECT_EQ(state.mapName, QString()) << "read after the bad value: not loaded";
    save(state, options, commands);

    // Only the bad value is replaced, by the one the run used.
    expected[u"Settings/CheckAllErrors"_s] = u"-1"_s;
    const QMap<QString, QString> after = storedValues(iniPath());
    // The fallback "<gone>" tells a key that has vanished from one that is stored with an empty
    // value. With the equal sizes checked after the loop, no key can have been added either.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(after.value(it.key(), u"<gone>"_s).toStdString(), it.value().toStdString())
            << it.key().toStdString();
    EXPECT_EQ(after.size(), expected.size());
    // The stopped run never got as far as the password, so saving its empty one would have wiped
    // the stored secret.
    EXPECT_EQ(platform::SecretStore::read(kApp, u"Password"_s), std::optional<QString>(u"pa55word"_s));

    // The next start reads it all.
    MainState next;
    Options nextOptions;
    CustomCommands nextCommands;
    // Fresh objects stand for a new start, so nothing from the stopped run can make the values
    // look right.
    EXPECT_TRUE(LoadStuff(DebugLog(), next, nextOptions, nullptr, &nextCommands));
    EXPECT_EQ(next.mapName, u"ctf/castle"_s);
    EXPECT_EQ(next.hostHistory.size(), 3);
    EXPECT_EQ(nextOptions.Runner, u"wine64"_s);
    EXPECT_EQ(nextCommands.caption[1], u"+exec bots.cfg"_s);
}

// A value typed with a stray quote (or a closing backslash) ran on through the
// lines after it: those keys were gone after a normal exit. Now it is a bad
// value of its own line, and the save keeps every other key as it stood.
struct StrayValue {
    // Names the case in the test's output, so it is kept to letters.
    const char *name;
    QByteArray line; // what replaces the key's line
    QString section;
    QString key;
    bool loads; // false: "Error Loading!", as for any bad value of that key
    QString saved; // the key's value after the save: what the run held for it
};

void PrintTo(const StrayValue &c, std::ostream *os)
{
    *os << c.name;
}

class StrayValueTest : public RegistrySettingsTest, public ::testing::WithParamInterface<StrayValue> { };

// Saves a full file, types over one line of it as a user would, then loads and saves again. Every
// other key has to come out with the value it had before the edit.
TEST_P(StrayValueTest, CostsNoOtherKey)
{
    const StrayValue &c = GetParam();
    {
        MainState first;
        Options firstOptions;
        CustomCommands firstCommands;
        applyKnownState(first, firstOptions, firstCommands);
        save(first, firstOptions, firstCommands);
    }
    // Taken before the line is damaged, because it holds what the other keys must still have at
    // the end.
    QMap<QString, QString> expected = storedValues(iniPath());
    ASSERT_GT(expected.size(), 60);
    // The key's line, typed over by hand.
    QByteArray bytes = fileBytes(iniPath());
    // The line break in front ties the match to the start of a line, so "Frag" cannot match inside
    // a longer key. Blanks in keys are written as %20 in the file, so "Use Port" would be looked
    // for as "Use%20Port=".
    const QByteArray start = "\n" + c.key.toUtf8().replace(' ', "%20") + '=';
    const qsizetype at = bytes.indexOf(start);
    ASSERT_GE(at, 0) << start.constData();
    // Replaces the line but keeps the breaks on both sides. In "\nFrag=10\n" with at = 0 the next
    // break is at 8, so 8 - 0 - 1 = 7 characters go, which is "Frag=10".
    bytes.replace(at + 1, bytes.indexOf('\n', at + 1) - at - 1, c.line);
    writeFile(iniPath(), bytes);

    // An answer is lined up just for the cases in which a message is due.
    if (!c.loads) dialogs.answer(platform::Answer::OK);
    EXPECT_EQ(load(), c.loads);
    if (!c.loads) {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].title, u"Error Loading!"_s);
    }
    save(state, options, commands);

    expected[c.section + u"/"_s + c.key] = c.saved;
    const QMap<QString, QString> after = storedValues(iniPath());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(after.value(it.key(), u"<gone>"_s).toStdString(), it.value().toStdString())
            << it.key().toStdString();
    EXPECT_EQ(after.size(), expected.size());
}

// The first three rows are text keys, where the odd character is kept as part of the value and the
// load goes on. In the last one the number cannot be read, so the run keeps 0 for it and the save
// writes that back in the spaced form, " 0".
INSTANTIATE_TEST_SUITE_P(Lines, StrayValueTest,
    ::testing::Values(
        // A text key: the quote is its value, as "abc" would be.
        StrayValue { "FragLimit", "Frag=\"", u"Settings"_s, u"Frag"_s, true, u"\""_s },
        StrayValue { "CurrentHost", "CurrentHost=\"my server", u"cboHostName"_s, u"CurrentHost"_s, true,
            u"\"my server"_s },
        StrayValue {
            "MapNameEndingInABackslash", "MapName=maps\\", u"Settings"_s, u"MapName"_s, true, u"maps\\"_s },
        // A number key: the load stops there, and the keys after it stay as stored.
        StrayValue { "ExtraFlag", "ExraFlag=\"", u"DMFlags"_s, u"ExraFlag"_s, false, u" 0"_s }),
    [](const auto &info) { return std::string(info.param.name); });

// What a stopped load did read is saved as the run left it.
TEST_F(RegistrySettingsTest, ALoadThatStopsStillSavesWhatItRead)
{
    // "ten" stops the load at flood_msgs. The map name and the CD letter are read before it,
    // flood_persecond and the histories after it, and that decides below what the save may write.
    seed(u"Settings\\flood"_s, u"flood_msgs"_s, u"ten"_s);
    dialogs.answer(platform::Answer::OK);
    EXPECT_FALSE(load());
    state.mapName = u"dm3"_s;
    options.CDLetter = u"F:"_s;
    state.hostHistory = { u"new host"_s };
    save(state, options, commands);
    EXPECT_EQ(stored(u"Settings"_s, u"MapName"_s), u"dm3"_s);
    EXPECT_EQ(stored(u"Settings"_s, u"CDLetter"_s), u"F:"_s);
    // The key the load stopped at is itself written, with the default the run used in place of the
    // bad text.
    EXPECT_EQ(stored(u"Settings\\flood"_s, u"flood_msgs"_s), u"10"_s);
    // These two come after the stop and were never in the store. They stay absent, even the host
    // history that the run did change.
    EXPECT_EQ(stored(u"Settings\\flood"_s, u"flood_persecond"_s), u"<missing>"_s);
    EXPECT_EQ(stored(u"cboHostName"_s, u"Host 0"_s), u"<missing>"_s);
}

// The key's name ends in a blank, and that is part of it. A value under the name without the blank
// is not seen, so the first load keeps the default 1; the second finds the right key and gives 0.
TEST_F(RegistrySettingsTest, SoundsKeyKeepsItsTrailingSpace)
{
    seed(u"Settings\\allow download"_s, u"allow_download_sounds"_s, u"0"_s);
    EXPECT_TRUE(load());
    EXPECT_EQ(options.allow_download_sounds, 1);
    seed(u"Settings\\allow download"_s, u"allow_download_sounds "_s, u"0"_s);
    EXPECT_TRUE(load());
    EXPECT_EQ(options.allow_download_sounds, 0);
}

// One bad value and how far the load gets before it. The three flags are markers along the reading
// order, so they show that the values before the bad one are kept and those after it are not
// touched.
struct BadValue {
    const char *name;
    QString section;
    QString key;
    QString value;
    bool cdLetterLoaded; // row 5, "CDLetter"
    bool filterbanLoaded; // row 36, "filterban"
    bool historyLoaded; // after the table
};

void PrintTo(const BadValue &c, std::ostream *os)
{
    *os << c.name;
}

class BadStoredValueTest : public RegistrySettingsTest, public ::testing::WithParamInterface<BadValue> { };

// Seeds a value unlike the default at each marker, so that "loaded" and "left alone" can be told
// apart: CDLetter is X: or the default D:, filterban is 0 or the default 1.
TEST_P(BadStoredValueTest, StopsLoadingWithMessage)
{
    const BadValue &c = GetParam();
    seed(u"Settings"_s, u"CDLetter"_s, u"X:"_s);
    seed(u"Settings"_s, u"filterban"_s, u"0"_s);
    seed(u"cboHostName"_s, u"Host 0"_s, u"h1"_s);
    seed(u"UserMenu"_s, u"Item 0"_s, u"+set a 1"_s);
    seed(c.section, c.key, c.value);
    dialogs.answer(platform::Answer::OK);

    EXPECT_FALSE(load());

    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto msg = dialogs.messages().first();
    EXPECT_EQ(msg.text, u"Error loading data from regisity"_s);
    EXPECT_EQ(msg.title, u"Error Loading!"_s);
    EXPECT_EQ(msg.icon, platform::Icon::Error);
    EXPECT_EQ(msg.buttons, platform::Buttons::OK);
    EXPECT_EQ(options.CDLetter, c.cdLetterLoaded ? u"X:"_s : u"D:"_s);
    EXPECT_EQ(options.filterban, c.filterbanLoaded ? 0 : 1);
    // The histories come after the table, the custom commands last of all.
    EXPECT_EQ(state.hostHistory.size(), c.historyLoaded ? 1 : 0);
    // Holds for every row, because the custom commands are read last and a bad count stops the
    // load before any of them is shown.
    EXPECT_EQ(options.CustomCommandCount, 0);
    EXPECT_FALSE(commands.shown[0]);
}

// AlwaysSave is read before CDLetter, so none of the markers is reached; HostType comes after
// filterban; the custom count comes after the histories. Values can also be bad by range: 40000 is
// above 32767, a check state of 7 or -1 is outside 0 to 2, and a count of 22 is one more than the
// list holds. "7 players" shows that even a forgiving key, which reads 7, still has its range
// checked.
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

// A value that looks wrong but has to load without a message, with a test of what it must lead to.
struct LenientValue {
    const char *name;
    QString section;
    QString key;
    QString value;
    // Gets all three objects, so that a row can look at whichever of them its key ends up in.
    std::function<bool(const MainState &, const Options &, const CustomCommands &)> holds;
};

void PrintTo(const LenientValue &c, std::ostream *os)
{
    *os << c.name;
}

class LenientStoredValueTest : public RegistrySettingsTest,
                               public ::testing::WithParamInterface<LenientValue> { };

TEST_P(LenientStoredValueTest, Reads)
{
    const LenientValue &c = GetParam();
    seed(c.section, c.key, c.value);
    EXPECT_TRUE(load());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_TRUE(c.holds(state, options, commands));
}

using S = const MainState &;
using O = const Options &;
using C = const CustomCommands &;

// The counterpart to the bad values: text that is accepted because of the kind of key it stands
// under. "abc" under UsePassword reads as 0 and so as off, while under AlwaysSave it stops the
// load. A grayed check state of 2 counts as ticked, and " 2 commands" gives a count of 2 with
// nothing shown, because no items are stored.
INSTANTIATE_TEST_SUITE_P(Cases, LenientStoredValueTest,
    ::testing::Values(LenientValue { "SpacedStateWithBlanksAround", u"Settings"_s, u"CloseOnRun"_s, u" 0 "_s,
                          [](S s, O, C) { return !s.closeOnRun; } },
        LenientValue { "PlainKeyInSpacedForm", u"Settings"_s, u"Use Port"_s, u" 1"_s,
            [](S s, O, C) { return s.usePort; } },
        LenientValue { "GrayedStateCountsAsTicked", u"DMFlags"_s, u"Flag4"_s, u" 2"_s,
            [](S s, O, C) { return s.flags.ticked[4]; } },
        LenientValue { "ForgivingLeadingNumber", u"Settings"_s, u"UsePassword"_s, u"1abc"_s,
            [](S s, O, C) { return s.usePassword; } },
        LenientValue { "ForgivingNoNumber", u"Settings"_s, u"UsePassword"_s, u"abc"_s,
            [](S s, O, C) { return !s.usePassword; } },
        LenientValue { "TruthFromNumber", u"Settings"_s, u"ServerType"_s, u"-1"_s,
            [](S s, O, C) { return s.dedicated; } },
        LenientValue { "TruthAnyCase", u"Settings"_s, u"ServerType"_s, u"true"_s,
            [](S s, O, C) { return s.dedicated; } },
        LenientValue { "JoinWhenHostTypeFalse", u"Settings"_s, u"HostType"_s, u"False"_s,
            [](S s, O, C) { return !s.host; } },
        LenientValue { "AutoCreateFromZero", u"Settings"_s, u"AutoCreate autoexec.cfg"_s, u"0"_s,
            [](S, O o, C) { return !o.AutoCreateAutoexec; } },
        LenientValue { "OptionFlagOff", u"Settings"_s, u"AlwaysSave"_s, u" 0"_s,
            [](S, O o, C) { return o.AlwaysSave == 0; } },
        LenientValue { "FractionRoundsToEven", u"Settings\\flood"_s, u"flood_msgs"_s, u"2.5"_s,
            [](S, O o, C) { return o.flood_msgs == 2; } },
        LenientValue { "CustomCountWithText", u"UserMenu"_s, u"Number"_s, u" 2 commands"_s,
            [](S, O o, C c) { return o.CustomCommandCount == 2 && !c.shown[0]; } }),
    [](const auto &info) { return std::string(info.param.name); });

// Three entries are announced: the first holds the text "UserCommand", the second is not stored,
// the third is real. The first two stay hidden but keep their places, so the real one is still at
// index 2, while commands() leaves the hidden ones out and returns a list of one.
TEST_F(RegistrySettingsTest, CustomEntriesNamedUserCommandStayHidden)
{
    seed(u"UserMenu"_s, u"Number"_s, u" 3"_s);
    seed(u"UserMenu"_s, u"Item 0"_s, u"UserCommand"_s);
    seed(u"UserMenu"_s, u"Item 2"_s, u"+set g 1"_s);
    EXPECT_TRUE(load());
    EXPECT_FALSE(commands.shown[0]);
    EXPECT_FALSE(commands.shown[1]);
    EXPECT_TRUE(commands.shown[2]);
    EXPECT_EQ(commands.caption[2], u"+set g 1"_s);
    EXPECT_EQ(commands.commands(options), QStringList({ u"+set g 1"_s }));
}

} // namespace
