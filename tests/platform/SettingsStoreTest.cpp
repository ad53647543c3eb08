// The INI settings store: file places, byte-exact round trips, hand edits, deletion, write failures.
#include "platform/SettingsStore.h"

#include "platform/Paths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::SettingsStore;
using testsupport::TempEnv;

namespace {

// One value to store and read back. The rows feed both the parameterized test and the test with a
// fresh process.
struct RoundTrip {
    // Serves as the suffix of the gtest name and as the key for findRow(), so it must be unique
    // and consist of letters, digits and underscores.
    const char *name;
    QString section;
    QString key;
    QString value;
};
// gtest finds this through the type's namespace and shows the row's name in its messages instead
// of a dump of its bytes.
void PrintTo(const RoundTrip &row, std::ostream *os)
{
    *os << row.name;
}

// The letters a to z repeat over 5000 characters: 192 full rounds and 8 more, so the text ends in
// 'h'. A cut or shifted value differs from it, which a run of one letter would not show as well.
QString longValue()
{
    QString s;
    for (int i = 0; i < 5000; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

// The list is built at the first call and lives until the program ends. findRow() hands out
// pointers into it, and the test with the fresh process depends on its order.
const QList<RoundTrip> &roundTrips()
{
    // Each row carries something an INI file could spoil. The two allow_download_sounds keys
    // differ by one trailing blank and hold 0 and 1, so merging them shows. The percent row looks
    // like the escapes used for keys, and the last one starts like the form in which QSettings
    // stores variants; both must come back as plain text.
    static const QList<RoundTrip> rows = {
        { "spaced_number", u"Settings"_s, u"AlwaysSave"_s, u" 1"_s },
        { "negative", u"Settings"_s, u"CheckAllErrors"_s, u"-1"_s },
        { "truth", u"Settings"_s, u"HostType"_s, u"True"_s },
        { "key_with_trailing_space", u"Settings\\allow download"_s, u"allow_download_sounds "_s, u"0"_s },
        { "same_key_without_space", u"Settings\\allow download"_s, u"allow_download_sounds"_s, u"1"_s },
        { "key_with_blank", u"Settings"_s, u"AutoCreate autoexec.cfg"_s, u"False"_s },
        { "commas", u"Settings"_s, u"MapList"_s, u"dm1,dm2, dm3,"_s },
        { "double_quotes", u"AddidComand"_s, u"Com 0"_s, u"+set hostname \"My Server\""_s },
        { "backslashes", u"Settings"_s, u"SiN Dir"_s, u"C:\\Games\\SiN\\"_s },
        { "equals_semicolon_hash", u"UserMenu"_s, u"Item 0"_s, u"a=b;c #d ;e"_s },
        { "leading_and_trailing_blanks", u"cboHostName"_s, u"Host 0"_s, u"  spaced out  "_s },
        { "empty", u"cboHostName"_s, u"Host 1"_s, QString() },
        { "long", u"Settings"_s, u"AlwaysIncCommand"_s, longValue() },
        { "non_ascii", u"Settings"_s, u"MapName"_s, u"d\u00e9j\u00e0 \u2013 \u65e5\u672c \U0001F600"_s },
        { "percent_and_brackets", u"Export\\HTML"_s, u"Title [x] 100%"_s, u"%20 [y] %U0041"_s },
        { "line_breaks", u"Settings"_s, u"Notes"_s, u"one\r\ntwo\nthree\tend"_s },
        { "only_blank", u"Settings"_s, u"Blank"_s, u" "_s },
        { "at_sign", u"Settings"_s, u"At"_s, u"@Variant(\\0\\0\\0\\x7f)"_s },
    };
    return rows;
}

// Gives nullptr for an unknown name; otherwise the pointer stays valid, since the list does not
// change.
const RoundTrip *findRow(const QString &name)
{
    for (const RoundTrip &r : roundTrips()) {
        if (QString::fromLatin1(r.name) == name) return &r;
    }
    return nullptr;
}

// Child mode: reads the named rows in a process of its own and prints each as hex.
int readRowsChild(const QStringList &names)
{
    for (const QString &n : names) {
        const RoundTrip *r = findRow(n);
        // Exit code 3 tells an unknown row name from a value that was read wrongly.
        if (!r) return 3;
        // The default differs from every stored value, so a lost key is not confused with the row
        // whose value is empty.
        const QString got = SettingsStore::get(u"Tarvex"_s, r->section, r->key, u"<missing>"_s);
        // Hex keeps one row on one line although some values contain line breaks; an empty value
        // gives an empty line.
        printf("%s\n", got.toUtf8().toHex().constData());
    }
    return 0;
}
const testsupport::ChildMode readRowsMode("settings-read-rows", &readRowsChild);

class SettingsRoundTrip : public ::testing::TestWithParam<RoundTrip> { };

TEST_P(SettingsRoundTrip, ValueComesBackByteForByte)
{
    // A new environment for each row, so no value depends on what another row has written.
    TempEnv env;
    const RoundTrip &r = GetParam();
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, r.section, r.key, r.value));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, r.section, r.key, u"<missing>"_s), r.value);
    // Checked on its own because an empty value must still count as a stored key.
    EXPECT_TRUE(SettingsStore::contains(u"Tarvex"_s, r.section, r.key));
}

// The rows' names replace gtest's running numbers, so a failing case can be picked by name.
INSTANTIATE_TEST_SUITE_P(Values, SettingsRoundTrip, ::testing::ValuesIn(roundTrips()),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsStore, AllValuesTogetherSurviveAFreshProcess)
{
    TempEnv env;
    QStringList names;
    for (const RoundTrip &r : roundTrips()) {
        // The rows are saved one after another into the same file, so a later save that damages an
        // earlier value is caught.
        ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, r.section, r.key, r.value)) << r.name;
        names.append(QString::fromLatin1(r.name));
    }
    // A new process has nothing in memory from the saves and must take the values from the file.
    const testsupport::ChildResult child
        = testsupport::runChild(u"settings-read-rows"_s, names, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    ASSERT_EQ(child.exitCode, 0) << child.err.constData();
    // trimmed() drops empty lines at the ends. The row with the empty value has to stay in the
    // middle of the list, or its line would be lost and the count would not match.
    const QList<QByteArray> lines = child.out.trimmed().split('\n');
    // The loop below uses the line number as the row number, so a wrong count has to end the test
    // here.
    ASSERT_EQ(lines.size(), roundTrips().size()) << child.out.constData();
    for (int i = 0; i < lines.size(); ++i) {
        const RoundTrip &r = roundTrips().at(i);
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromHex(lines.at(i))), r.value) << r.name;
    }
    // Keys that differ only by a trailing space stay two keys in the file: Qt escapes the blank.
    QFile ini(SettingsStore::filePath(u"Tarvex"_s));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    // The part of the section before the first backslash is the [Settings] header; the rest goes
    // in front of the key, with blanks written as %20.
    EXPECT_TRUE(bytes.contains("\nallow%20download\\allow_download_sounds%20=0\n")) << bytes.constData();
    // The quotes keep the leading blank of " 1", which reading would otherwise trim.
    EXPECT_TRUE(bytes.contains("\nAlwaysSave=\" 1\"\n"));
    EXPECT_EQ(
        SettingsStore::get(u"Tarvex"_s, u"Settings\\allow download"_s, u"allow_download_sounds "_s), u"0"_s);
    EXPECT_EQ(
        SettingsStore::get(u"Tarvex"_s, u"Settings\\allow download"_s, u"allow_download_sounds"_s), u"1"_s);
}

TEST(SettingsStore, FilePerApplicationPath)
{
    TempEnv env;
    const QString base = env.configHome();
    // A plain name serves twice, as the folder and as the file name.
    EXPECT_EQ(SettingsStore::filePath(u"Tarvex"_s), base + u"/Tarvex/Tarvex.ini"_s);
    // Backslashes separate folders and the last part names the file: "Tarvex\Addin\Redemption"
    // becomes Tarvex/Addin/Redemption.ini.
    EXPECT_EQ(
        SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s), base + u"/Tarvex/Addin/Redemption.ini"_s);
    EXPECT_EQ(SettingsStore::filePath(u"Brennhold"_s), base + u"/Brennhold/Brennhold.ini"_s);
    // A ".." part would lead out of the config folder. It gives an empty path, and set() with such
    // a name fails.
    EXPECT_TRUE(SettingsStore::filePath(u"..\\x"_s).isEmpty());
    EXPECT_FALSE(SettingsStore::set(u"Tarvex\\..\\..\\evil"_s, u"S"_s, u"k"_s, u"v"_s));

    ASSERT_TRUE(SettingsStore::set(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Number"_s, u"4"_s));
    EXPECT_TRUE(QFileInfo::exists(base + u"/Tarvex/Addin/Redemption.ini"_s));
    // Saving for a nested application must not create its parent's file.
    EXPECT_FALSE(QFileInfo::exists(base + u"/Tarvex/Tarvex.ini"_s));
}

TEST(SettingsStore, FollowsConfigHomeOnEveryCall)
{
    TempEnv first;
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    {
        // The inner environment takes over the config folder and gives it back at the end of the
        // block. A path or value remembered from the first call would show in one of the two
        // reads.
        TempEnv second;
        EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"none"_s), u"none"_s);
    }
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"MapName"_s), u"dm1"_s);
}

TEST(SettingsStore, MissingKeyGivesDefaultAndRemoveDeletesOneKey)
{
    TempEnv env;
    // Reading with a default must not store it, which the contains() check on the next line
    // confirms.
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Port"_s, u"22450"_s), u"22450"_s);
    EXPECT_FALSE(SettingsStore::contains(u"Tarvex"_s, u"Settings"_s, u"Port"_s));
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Password"_s, u"x"_s));
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Port"_s, u"1"_s));
    EXPECT_TRUE(SettingsStore::remove(u"Tarvex"_s, u"Settings"_s, u"Password"_s));
    EXPECT_FALSE(SettingsStore::contains(u"Tarvex"_s, u"Settings"_s, u"Password"_s));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Port"_s), u"1"_s);
    // A key that is not there counts as removed, so the call still succeeds.
    EXPECT_TRUE(SettingsStore::remove(u"Tarvex"_s, u"Settings"_s, u"Nothing"_s));
}

TEST(SettingsStore, SetAllStoresEveryValueInOrder)
{
    TempEnv env;
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"cboHostName"_s, u"Host 0"_s, u"old"_s));
    // Host 0 is stored as "old" and appears twice in the batch. The entries apply in order, so
    // "last wins" remains.
    ASSERT_TRUE(SettingsStore::setAll(u"Tarvex"_s,
        { { u"cboHostName"_s, u"Host 0"_s, u"first"_s }, { u"cboHostName"_s, u"Host 1"_s, QString() },
            { u"Settings\\flood"_s, u"flood_msgs"_s, u"10"_s },
            { u"cboHostName"_s, u"Host 0"_s, u"last wins"_s } }));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"cboHostName"_s, u"Host 0"_s), u"last wins"_s);
    EXPECT_TRUE(SettingsStore::contains(u"Tarvex"_s, u"cboHostName"_s, u"Host 1"_s));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings\\flood"_s, u"flood_msgs"_s), u"10"_s);
    // The second entry has an empty key, which is not allowed. The whole batch is refused, and the
    // valid entry before it must not be stored either.
    EXPECT_FALSE(
        SettingsStore::setAll(u"Tarvex"_s, { { u"S"_s, u"k"_s, u"v"_s }, { u"S"_s, QString(), u"v"_s } }));
    EXPECT_FALSE(SettingsStore::contains(u"Tarvex"_s, u"S"_s, u"k"_s));
}

TEST(SettingsStore, DeleteAppTakesNestedApplicationsAlong)
{
    TempEnv env;
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    ASSERT_TRUE(SettingsStore::set(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Number"_s, u"4"_s));
    ASSERT_TRUE(SettingsStore::set(u"Brennhold"_s, u"Settings"_s, u"Dir"_s, u"/x"_s));

    EXPECT_TRUE(SettingsStore::deleteApp(u"Tarvex"_s));
    // The whole folder goes, and with it the files of the applications nested below it.
    EXPECT_FALSE(QFileInfo::exists(env.configHome() + u"/Tarvex"_s));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"1"_s), u"1"_s);
    EXPECT_EQ(SettingsStore::get(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Number"_s, u"0"_s), u"0"_s);
    // An application beside the deleted one keeps its settings.
    EXPECT_EQ(SettingsStore::get(u"Brennhold"_s, u"Settings"_s, u"Dir"_s), u"/x"_s);
    EXPECT_TRUE(SettingsStore::deleteApp(u"Tarvex"_s)); // nothing left is still success
}

TEST(SettingsStore, DeleteNestedAppKeepsItsParent)
{
    TempEnv env;
    ASSERT_TRUE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    ASSERT_TRUE(SettingsStore::set(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Number"_s, u"4"_s));
    // In the other direction the nested application's file goes and the parent's value stays.
    EXPECT_TRUE(SettingsStore::deleteApp(u"Tarvex\\Addin\\Redemption"_s));
    EXPECT_FALSE(SettingsStore::contains(u"Tarvex\\Addin\\Redemption"_s, u"Bots"_s, u"Number"_s));
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s), u"0"_s);
}

// A line written by hand and the text the store must read from it. Value is the key that is looked
// up.
struct HandEdit {
    const char *name;
    QByteArray line; // as a user would type it after "[Settings]"
    QString expected;
};
// Lets gtest show the row's name in its messages, as for RoundTrip.
void PrintTo(const HandEdit &row, std::ostream *os)
{
    *os << row.name;
}

class SettingsHandEdited : public ::testing::TestWithParam<HandEdit> { };

TEST_P(SettingsHandEdited, ReadsAsText)
{
    TempEnv env;
    const QString path = SettingsStore::filePath(u"Tarvex"_s);
    // The file is written past the store, so the test has to create the folder itself.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second key shows that an odd line does not swallow the one after it. For the Windows row
    // the value's own "\r" lands before the "\n" and forms the line end.
    f.write("[Settings]\n" + GetParam().line + "\nOther=1\n");
    f.close();
    EXPECT_EQ(
        SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Value"_s, u"<missing>"_s), GetParam().expected);
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Other"_s), u"1"_s);
}

// QSettings takes an unquoted comma for a list separator, yet the store must return the line as
// one text with its blanks. Outside quotes, blanks at the ends and text from a semicolon on are
// dropped; inside quotes both are kept.
INSTANTIATE_TEST_SUITE_P(Lines, SettingsHandEdited,
    ::testing::Values(HandEdit { "comma_list", "Value=dm1, dm2,dm3", u"dm1, dm2, dm3"_s },
        HandEdit { "blanks_trimmed", "Value =   8   ", u"8"_s },
        HandEdit { "semicolon_starts_comment", "Value=abc ; note", u"abc"_s },
        HandEdit { "quoted_keeps_all", "Value=\" a, b ; c \"", u" a, b ; c "_s },
        HandEdit { "windows_line_end", "Value=22450\r", u"22450"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsStore, WriteFailsWhenTheFolderCannotBeMade)
{
    TempEnv env;
    // The config folder is a plain file, so nothing can be created under it.
    QFile blocker(env.root() + u"/blocked"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.set("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_FALSE(SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    // Reading from a place that cannot exist gives the default, not an error.
    EXPECT_EQ(SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"none"_s), u"none"_s);
}

// Empty when a refused write kept the stored value; otherwise what went wrong.
QString refusedWriteKeepsValue(const QString &configHome)
{
    // Changes the variable for the whole process; a caller that goes on afterwards has to set it
    // back.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    if (!SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm1"_s))
        return u"first write failed"_s;
    const QString path = SettingsStore::filePath(u"Tarvex"_s);
    const QString dir = QFileInfo(path).absolutePath();
    // File and folder both lose write permission, so neither writing in place nor replacing the
    // file by a new one can work.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool wrote = SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"MapName"_s, u"dm2"_s);
    // setAll() is reached only if set() was refused, which is the expected course; one success of
    // either is enough to report a problem.
    const bool added = SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Port"_s, u"1"_s)
        || SettingsStore::setAll(
            u"Tarvex"_s, { { u"Settings"_s, u"Port"_s, u"2"_s }, { u"Settings"_s, u"MapName"_s, u"dm3"_s } });
    const bool removed = SettingsStore::remove(u"Tarvex"_s, u"Settings"_s, u"MapName"_s);
    // Read while the permissions are still withdrawn, so the value comes from the untouched file.
    const QString kept = SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"MapName"_s);
    const bool portThere = SettingsStore::contains(u"Tarvex"_s, u"Settings"_s, u"Port"_s);
    // The permissions come back before the first return below, so a failed check leaves no folder
    // that cannot be cleaned up.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (wrote) return u"the write into a read-only folder reported success"_s;
    if (added || removed) return u"a new key or a removal in a read-only folder reported success"_s;
    if (portThere) return u"the refused new key reads back"_s;
    if (kept != u"dm1"_s) return u"stored value now reads "_s + kept;
    return QString();
}

// Runs the same check in a process of another user and turns the result into text and an exit
// code, both of which the parent compares.
int refusedWriteChild(const QStringList &args)
{
    const QString problem = refusedWriteKeepsValue(args.value(0));
    printf("%s\n", problem.isEmpty() ? "ok" : problem.toUtf8().constData());
    return problem.isEmpty() ? 0 : 1;
}
const testsupport::ChildMode refusedWriteMode("settings-refused-write", &refusedWriteChild);

TEST(SettingsStore, FailedWriteKeepsWhatIsStored)
{
    TempEnv env;
    const QString config = env.root() + u"/cfg"_s;
    ASSERT_TRUE(QDir().mkpath(config));
    // An ordinary user can run the check directly in this process.
    if (geteuid() != 0) {
        EXPECT_EQ(refusedWriteKeepsValue(config), QString());
        // Puts back the config folder that the check has replaced.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(env.configHome()));
        return;
    }
    // Permissions do not stop root, so the check runs as "nobody".
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
    if (setpriv.isEmpty())
        TARVEX_SKIP_OR_FAIL_IN_CI("running as root without setpriv to drop to another user");
    const passwd *nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // The folders were created by root, and chown() does not descend, so both must be handed over
    // before "nobody" can write in them.
    ASSERT_EQ(chown(QFile::encodeName(env.root()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chown(QFile::encodeName(config).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    // The group goes in as a number from the password entry, because its name differs between
    // systems. Clearing the extra groups keeps root's memberships from granting access.
    const testsupport::ChildResult child = testsupport::runWrapped(setpriv,
        { u"--reuid=nobody"_s, u"--regid=%1"_s.arg(nobody->pw_gid), u"--clear-groups"_s, u"{self}"_s,
            u"--tarvex-child"_s, u"settings-refused-write"_s, config },
        QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.out.constData() << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok"));
}

} // namespace
