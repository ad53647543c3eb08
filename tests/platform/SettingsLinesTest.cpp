// A settings file typed by hand: a stray quote or a closing backslash is a bad
// value of its own line, never the end of the file; lines that hold no setting
// are kept in a copy beside the file before anything is saved over it.
#include "platform/IniLines.h"
#include "platform/SettingsStore.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

const QString kApp = u"Tarvex"_s;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The fatal assertions require a function returning void. They end this helper only, so a test
// goes on after a failure here, though it is still marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct HandTyped {
    const char *name;
    QByteArray file;
    // Line numbers counted from 1 of the lines whose open quote or closing backslash would draw in
    // the line after them.
    QList<int> runOn;
    // Line numbers, also from 1, of the lines that hold no setting and would be lost in a save. A
    // line can be in both lists, as in the row "ARunOnLineThatIsNoSetting".
    QList<int> unkept;
    // Every key ("Section/Key") as the store reads it; keys not listed are absent.
    QMap<QString, QString> values;
};

void PrintTo(const HandTyped &c, std::ostream *os)
{
    *os << c.name;
}

class SettingsLines : public ::testing::TestWithParam<HandTyped> {
protected:
    QString file() const { return SettingsStore::filePath(kApp); }
    // What the store reads for a key given as "Section/Key" (or "Key" at the top).
    static QString read(const QString &name)
    {
        // Splits at the last slash: "Settings/Time" gives section "Settings" and key "Time".
        // Without a slash the index is -1, so the section is empty and mid(0) takes the whole name
        // as the key.
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : name.left(slash);
        return SettingsStore::get(kApp, section, name.mid(slash + 1), u"<missing>"_s);
    }
    // A member, so it is in place before a test body first asks for the path of the settings file.
    testsupport::TempEnv env;
};

TEST_P(SettingsLines, EachLineStandsForItself)
{
    const HandTyped &c = GetParam();
    // Works on the bytes alone, before a file exists; the reads further down then test the same
    // rules through the store.
    const platform::IniLineCheck check = platform::checkIniLines(c.file);
    EXPECT_EQ(check.runOn, c.runOn);
    EXPECT_EQ(check.unkept, c.unkept);
    if (c.runOn.isEmpty() && c.unkept.isEmpty()) {
        // With nothing to mend, the result has to be the input byte for byte, including comments
        // and spacing.
        EXPECT_EQ(check.sound, c.file) << "a sound file was changed";
    }
    writeFile(file(), c.file);
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
        EXPECT_EQ(read(it.key()), it.value()) << it.key().toStdString();
}

// A save leaves every key as it read (the one written aside), and what it leaves
// is a file without a stray line: read again, nothing changes.
TEST_P(SettingsLines, ASaveKeepsEveryKeyItRead)
{
    const HandTyped &c = GetParam();
    writeFile(file(), c.file);
    // No row uses this section and key, so the write must leave the values of the row as they were
    // while the whole file is saved anew.
    ASSERT_TRUE(SettingsStore::set(kApp, u"Other"_s, u"Written"_s, u"1"_s));
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
        EXPECT_EQ(read(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(SettingsStore::get(kApp, u"Other"_s, u"Written"_s), u"1"_s);
    // Looks at the saved bytes and not at what the store reads, since the store would get by with
    // a stray line as well.
    const platform::IniLineCheck after = platform::checkIniLines(bytesOf(file()));
    EXPECT_TRUE(after.runOn.isEmpty());
    EXPECT_TRUE(after.unkept.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsLines,
    ::testing::Values(
        // The reproduction: Time, MaxPlayers and the host history went into Frag.
        HandTyped { "AQuoteOpensAValue",
            "[Settings]\nFrag=\"\nTime=5\nMaxPlayers=8\n[cboHostName]\nCurrentHost=a\nHost 0=b\n", { 2 }, {},
            { { u"Settings/Frag"_s, u"\""_s }, { u"Settings/Time"_s, u"5"_s },
                { u"Settings/MaxPlayers"_s, u"8"_s }, { u"cboHostName/CurrentHost"_s, u"a"_s },
                { u"cboHostName/Host 0"_s, u"b"_s } } },
        HandTyped { "AQuoteInsideAValue", "[Settings]\nMapName=dm\"1\nGameDir=ctf\n", { 2 }, {},
            { { u"Settings/MapName"_s, u"dm\"1"_s }, { u"Settings/GameDir"_s, u"ctf"_s } } },
        HandTyped { "ThreeQuotes", "[Settings]\nB=\"a\"b\"c\nC=3\n", { 2 }, {},
            { { u"Settings/B"_s, u"\"a\"b\"c"_s }, { u"Settings/C"_s, u"3"_s } } },
        HandTyped { "AQuotedSemicolonAndComma", "[Settings]\nE=\"a,b;c\nF=1\n", { 2 }, {},
            { { u"Settings/E"_s, u"\"a,b;c"_s }, { u"Settings/F"_s, u"1"_s } } },
        HandTyped { "ABackslashJoinsTheNextLine", "[Settings]\nB=C:\\Games\\\nTime=5\n", { 2 }, {},
            { { u"Settings/B"_s, u"C:\\Games\\"_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "AnAtThatWouldNameAType", "[Settings]\nA=@Invalid()\"\nB=2\n", { 2 }, {},
            { { u"Settings/A"_s, u"@Invalid()\""_s }, { u"Settings/B"_s, u"2"_s } } },
        HandTyped { "AQuoteInTheKey", "[Settings]\n\"Fr=ag\nTime=5\n", { 2 }, {},
            { { u"Settings/\"Fr"_s, u"ag"_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "AQuoteInASectionName", "[Sett\"ings]\nA=1\nTime=5\n", { 1 }, {},
            { { u"Sett\"ings/A"_s, u"1"_s }, { u"Sett\"ings/Time"_s, u"5"_s } } },
        HandTyped { "WindowsLineEnds", "[Settings]\r\nFrag=\"\r\nTime=5\r\n", { 2 }, {},
            { { u"Settings/Frag"_s, u"\""_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "ALineThatIsNoSetting", "[Settings]\nA=1\nFrag 10\nTime=5\n", {}, { 3 },
            { { u"Settings/A"_s, u"1"_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "ARunOnLineThatIsNoSetting", "[Settings]\nsome \"text\nTime=5\n", { 2 }, { 2 },
            { { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "NothingBeforeTheEquals", "[Settings]\n=value\nTime=5\n", {}, { 2 },
            { { u"Settings/Time"_s, u"5"_s } } },
        // As Qt reads them: nothing runs on.
        HandTyped { "BalancedQuotes", "[Settings]\nValue=\" a, b ; c \"\nTime=5\n", {}, {},
            { { u"Settings/Value"_s, u" a, b ; c "_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "AnEscapedQuote", "[Settings]\nValue=a\\\"b\nTime=5\n", {}, {},
            { { u"Settings/Value"_s, u"a\"b"_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "AQuoteAfterAComment", "[Settings]\nValue=abc ; it\"s\nTime=5\n", {}, {},
            { { u"Settings/Value"_s, u"abc"_s }, { u"Settings/Time"_s, u"5"_s } } },
        HandTyped { "ACommentLineWithAQuote", "[Settings]\n; it\"s mine\nTime=5\n", {}, {},
            { { u"Settings/Time"_s, u"5"_s } } },
        // Nothing follows to be swallowed.
        HandTyped { "AnOpenQuoteOnTheLastLine", "[Settings]\nTime=5\nMapName=\"dm1", {}, {},
            { { u"Settings/Time"_s, u"5"_s }, { u"Settings/MapName"_s, u"dm1"_s } } }),
    [](const auto &info) { return std::string(info.param.name); });

class DamagedSettings : public ::testing::Test {
protected:
    QString file() const { return SettingsStore::filePath(kApp); }
    QStringList copies() const
    {
        // Gives bare file names without their folder, so a caller has to join them to the folder
        // before opening one.
        return QFileInfo(file()).absoluteDir().entryList({ u"Tarvex.ini.damaged-*"_s }, QDir::Files);
    }
    testsupport::TempEnv env;
    // The third line has no equals sign and so holds no setting; the tests expect exactly that
    // line to be reported.
    const QByteArray damaged = "[Settings]\nA=1\nFrag 10\nTime=5\n";
};

TEST_F(DamagedSettings, TheOriginalIsKeptOnceBeforeTheFirstSave)
{
    writeFile(file(), damaged);
    SettingsStore::Kept kept;
    // Fatal, because the checks below read what this call filled in.
    ASSERT_EQ(SettingsStore::keepDamaged(kApp, &kept), SettingsStore::Damage::KeptNow);
    EXPECT_EQ(kept.file, file());
    EXPECT_EQ(kept.lines, QList<int> { 3 });
    EXPECT_TRUE(kept.copy.startsWith(file() + u".damaged-"_s)) << kept.copy.toStdString();
    EXPECT_EQ(bytesOf(kept.copy), damaged);
    EXPECT_EQ(bytesOf(file()), damaged) << "keeping a copy changed the file";
    // Once: the same bytes kept already count, at the next start too.
    EXPECT_EQ(SettingsStore::keepDamaged(kApp, &kept), SettingsStore::Damage::KeptBefore);
    EXPECT_EQ(copies().size(), 1);
    // This save writes the file without its stray line. The original is already kept, so no second
    // copy appears, and the next check finds no damage.
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"A"_s, u"2"_s));
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(SettingsStore::keepDamaged(kApp), SettingsStore::Damage::None);
    EXPECT_EQ(SettingsStore::get(kApp, u"Settings"_s, u"Time"_s), u"5"_s);
}

TEST_F(DamagedSettings, AWriteNoOneAskedAboutKeepsTheCopyToo)
{
    writeFile(file(), damaged);
    // Nothing has called keepDamaged here: set() must make the copy by itself before it writes.
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"A"_s, u"2"_s));
    ASSERT_EQ(copies().size(), 1);
    EXPECT_EQ(bytesOf(QFileInfo(file()).absoluteDir().filePath(copies().first())), damaged);
}

TEST_F(DamagedSettings, AnotherDamageOnTheSameDayGetsAName)
{
    writeFile(file(), damaged);
    SettingsStore::Kept first;
    ASSERT_EQ(SettingsStore::keepDamaged(kApp, &first), SettingsStore::Damage::KeptNow);
    // The added line makes the bytes differ from the copy already kept, so that copy does not
    // count for this file. Its name is taken, though, and the new one gets "-2" at the end; the
    // first must stay as it was.
    const QByteArray other = damaged + "more junk\n";
    writeFile(file(), other);
    SettingsStore::Kept second;
    ASSERT_EQ(SettingsStore::keepDamaged(kApp, &second), SettingsStore::Damage::KeptNow);
    EXPECT_EQ(second.copy, first.copy + u"-2"_s);
    EXPECT_EQ(bytesOf(first.copy), damaged);
    EXPECT_EQ(bytesOf(second.copy), other);
}

// Where the copy cannot be made, the file is not saved over: its lines would go.
TEST_F(DamagedSettings, WithoutACopyNothingIsSavedOverIt)
{
    // Root is not held back by permission bits, so the read-only folder below would not stop the
    // copy from being made.
    TARVEX_RUN_UNPRIVILEGED();
    writeFile(file(), damaged);
    const QString folder = QFileInfo(file()).absolutePath();
    // Without the write bit no new file can be created in the folder, while the settings file in
    // it can still be read.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    SettingsStore::Failure failure;
    SettingsStore::Kept kept;
    const SettingsStore::Damage damage = SettingsStore::keepDamaged(kApp, &kept, &failure);
    const bool saved = SettingsStore::set(kApp, u"Settings"_s, u"A"_s, u"2"_s);
    // The rights are given back before anything is checked, so the temporary folder can be removed
    // even if a check fails. The two results are held in variables for that reason.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(damage, SettingsStore::Damage::NotKept);
    // kept.copy is filled in even though no copy was made: it names the place where the copy
    // should have gone, so the message can tell the user.
    const QString expected = u"some of its lines hold no setting, and the file could not be kept in "_s
        + kept.copy + u" before saving over it: Permission denied"_s;
    EXPECT_EQ(failure.file, file());
    EXPECT_EQ(failure.reason.toStdString(), expected.toStdString());
    EXPECT_FALSE(saved);
    // The refused save must leave the file as it was, stray line included, and the failed copy
    // must leave nothing behind in the folder.
    EXPECT_EQ(bytesOf(file()), damaged);
    EXPECT_TRUE(copies().isEmpty());
}

} // namespace
