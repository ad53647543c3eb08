// Windows command-line splitting, the launcher's own command-line text, starting programs, shell open.
#include "platform/Process.h"

#include "UrlRecorder.h"
#include "platform/SettingsStore.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"
#include "tests/support/Wait.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One command line and the arguments it must split into, in order. An empty argument is written
// QString(), which compares equal to any other empty string.
struct SplitRow {
    const char *name;
    QString line;
    QStringList args;
};
void PrintTo(const SplitRow &row, std::ostream *os)
{
    *os << row.name;
}

class SplitCommandLine : public ::testing::TestWithParam<SplitRow> { };

TEST_P(SplitCommandLine, FollowsTheMsvcrtRules)
{
    EXPECT_EQ(platform::splitWindowsCommandLine(GetParam().line), GetParam().args);
}

// Before a quote, each pair of backslashes gives one backslash, and one left over makes the quote
// literal. Four before a quote give two, and the quote then opens "b c"; three give one backslash
// and a plain quote. Backslashes before anything else stay as they are. Inside quotes a doubled
// quote gives one quote, so in hi""" the first two make a character and the third closes.
INSTANTIATE_TEST_SUITE_P(Lines, SplitCommandLine,
    ::testing::Values(SplitRow { "empty", QString(), {} },
        SplitRow { "blanks_and_tabs_separate", u"  a b\t\tc  "_s, { u"a"_s, u"b"_s, u"c"_s } },
        SplitRow { "sin_line", u"+set game \"Red Mod\" +map dm1"_s,
            { u"+set"_s, u"game"_s, u"Red Mod"_s, u"+map"_s, u"dm1"_s } },
        SplitRow { "quotes_inside_an_argument", u"a\"b c\"d e"_s, { u"ab cd"_s, u"e"_s } },
        SplitRow { "unterminated_quote", u"x \"open to the end "_s, { u"x"_s, u"open to the end "_s } },
        SplitRow { "empty_quotes_are_an_argument", u"a \"\" b"_s, { u"a"_s, QString(), u"b"_s } },
        SplitRow { "only_empty_quotes", u"\"\""_s, { QString() } },
        SplitRow { "doubled_quote_inside_quotes", u"\"say \"\"hi\"\"\" x"_s, { u"say \"hi\""_s, u"x"_s } },
        SplitRow { "backslashes_not_before_quote", u"C:\\SiN\\base\\ \\\\srv\\share"_s,
            { u"C:\\SiN\\base\\"_s, u"\\\\srv\\share"_s } },
        SplitRow { "even_backslashes_then_quote", u"\"C:\\SiN\\base\\\\\" next"_s,
            { u"C:\\SiN\\base\\"_s, u"next"_s } },
        SplitRow { "odd_backslashes_then_quote", u"a\\\"b \\\\\\\"c"_s, { u"a\"b"_s, u"\\\"c"_s } },
        SplitRow { "four_backslashes_then_quote", u"a\\\\\\\\\"b c\""_s, { u"a\\\\b c"_s } },
        SplitRow { "shell_characters_are_plain", u"$(touch x) ;|&"_s, { u"$(touch"_s, u"x)"_s, u";|&"_s } }),
    [](const auto &info) { return std::string(info.param.name); });

// The opposite direction to SplitRow: a list of arguments and the single line made from it.
struct TextRow {
    const char *name;
    QStringList args;
    QString text;
};
void PrintTo(const TextRow &row, std::ostream *os)
{
    *os << row.name;
}

class CommandLineText : public ::testing::TestWithParam<TextRow> { };

TEST_P(CommandLineText, RebuildsTheLauncherLine)
{
    EXPECT_EQ(platform::commandLineText(GetParam().args), GetParam().text);
}

// Quotes are added only for a blank or an empty argument. In /path:/home/a b they go around the
// value after the colon, giving /path:"/home/a b". If the blank comes before the colon, as in /not
// a:key, the whole argument is quoted.
INSTANTIATE_TEST_SUITE_P(Args, CommandLineText,
    ::testing::Values(TextRow { "none", {}, QString() },
        TextRow { "plain", { u"/go:now"_s, u"/debug"_s }, u"/go:now /debug"_s },
        TextRow { "keyed_value_with_blank", { u"/path:/home/a b"_s }, u"/path:\"/home/a b\""_s },
        TextRow { "keyed_among_others", { u"/use:/x/my profile.tvp"_s, u"/map:dm1"_s },
            u"/use:\"/x/my profile.tvp\" /map:dm1"_s },
        TextRow { "blank_without_key", { u"two words"_s }, u"\"two words\""_s },
        TextRow { "blank_before_colon", { u"/not a:key"_s }, u"\"/not a:key\""_s },
        TextRow { "empty_argument", { u"/debug"_s, QString() }, u"/debug \"\""_s }),
    [](const auto &info) { return std::string(info.param.name); });

// arguments is the untouched rest of the line, including the blank or tab that ended the program
// word.
struct WordRow {
    const char *name;
    QString line;
    QString program;
    QString arguments;
};
void PrintTo(const WordRow &row, std::ostream *os)
{
    *os << row.name;
}

class ProgramWord : public ::testing::TestWithParam<WordRow> { };

TEST_P(ProgramWord, IsTheFirstWordAsWindowsReadsIt)
{
    const platform::ProgramWord word = platform::splitProgramWord(GetParam().line);
    EXPECT_EQ(word.program, GetParam().program);
    EXPECT_EQ(word.arguments, GetParam().arguments);
}

// A closing quote ends the program word at once: "a b"c d gives a b and leaves c d. The argument
// rules above differ, since there a"b c"d joins into ab cd.
INSTANTIATE_TEST_SUITE_P(Lines, ProgramWord,
    ::testing::Values(WordRow { "game_line", u"SiN.exe +map \"dm1\""_s, u"SiN.exe"_s, u" +map \"dm1\""_s },
        WordRow { "leading_blanks_and_tab", u" \tsin.EXE\t+set a 1"_s, u"sin.EXE"_s, u"\t+set a 1"_s },
        WordRow { "quoted_with_blank", u"\"My Game.exe\" +map x"_s, u"My Game.exe"_s, u" +map x"_s },
        WordRow { "quote_ends_the_word", u"\"a b\"c d"_s, u"a b"_s, u"c d"_s },
        WordRow { "unterminated_quote", u"\"open to the end"_s, u"open to the end"_s, QString() },
        WordRow { "no_program_typed", u"+set b 2"_s, u"+set"_s, u" b 2"_s },
        WordRow { "empty", QString(), QString(), QString() }),
    [](const auto &info) { return std::string(info.param.name); });

// A game folder with a recording script; the script writes what it got into a
// file next to it once it is done.
class StartProgram : public ::testing::Test {
protected:
    // The script writes its working folder on line one, LANG and LC_ALL on line two, then each
    // argument in brackets on its own line. It writes to a .tmp file and renames it, so a reader
    // that sees the .out file sees all of it. ${LANG-unset} prints "unset" only for a variable
    // that does not exist, not for an empty one.
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        recorder = game.filePath(u"record.sh"_s);
        writeFile(recorder,
            "#!/bin/sh\n"
            "{ pwd; printf 'LANG=%s LC_ALL=%s\\n' \"${LANG-unset}\" \"${LC_ALL-unset}\";\n"
            "  for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$0.tmp\"\n"
            "mv \"$0.tmp\" \"$0.out\"\n",
            true);
    }
    static void writeFile(const QString &path, const QByteArray &bytes, bool executable)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the bytes and drops the write handle; Linux can refuse to execute a file
        // that is still open for writing.
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // What the script recorded, waiting a bounded while for it to run.
    QStringList recorded(const QString &script) const
    {
        QFile out(script + u".out"_s);
        testsupport::waitUntil([&out] { return out.exists(); }, 20000);
        // A script that did not run gives one marker line, so the callers' size checks fail with
        // something readable.
        if (!out.open(QIODevice::ReadOnly)) return { u"<nothing recorded>"_s };
        // Skipping empty parts drops the piece after the last newline. An empty argument would
        // still show, as [].
        return QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    testsupport::TempEnv env;
    QTemporaryDir game;
    QString recorder;
};

TEST_F(StartProgram, RunsANativeProgramFoundIgnoringCaseWithSplitArguments)
{
    // The name differs from the file in case, and $(touch pwned) would create a file in the
    // working folder if a shell ever expanded the line.
    ASSERT_TRUE(platform::startProgram(
        u"RECORD.SH"_s, u"+set game \"Red Mod\" \"$(touch pwned)\" caf\u00e9"_s, game.path()));
    const QStringList got = recorded(recorder);
    ASSERT_GE(got.size(), 2);
    // Both sides are made canonical because pwd may report the temporary folder by another path
    // when a symbolic link leads to it.
    EXPECT_EQ(QFileInfo(got.at(0)).canonicalFilePath(), QFileInfo(game.path()).canonicalFilePath());
    // Skips the folder and locale lines, leaving only the arguments.
    EXPECT_EQ(got.mid(2),
        (QStringList { u"[+set]"_s, u"[game]"_s, u"[Red Mod]"_s, u"[$(touch pwned)]"_s, u"[caf\u00e9]"_s }));
    // Checked after recorded() has waited for the script, so the program has already had its
    // arguments by now.
    EXPECT_FALSE(QFile::exists(game.filePath(u"pwned"_s)));
}

TEST_F(StartProgram, BareNameNotInTheFolderIsFoundOnThePath)
{
    QTemporaryDir elsewhere;
    // The old PATH is kept behind the game folder because the script itself needs mv.
    env.set("PATH", QFile::encodeName(game.path()) + ":" + qgetenv("PATH"));
    ASSERT_TRUE(platform::startProgram(u"record.sh"_s, u"x.scr"_s, elsewhere.path()));
    const QStringList got = recorded(recorder);
    // Folder, locale and one argument. The record still lies beside the script, since its name
    // comes from $0, while the working folder is the one passed in.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(QFileInfo(got.at(0)).canonicalFilePath(), QFileInfo(elsewhere.path()).canonicalFilePath());
    EXPECT_EQ(got.at(2), u"[x.scr]"_s);
    EXPECT_FALSE(
        platform::startProgram(u"sub/record.sh"_s, QString(), elsewhere.path())); // a path is not searched
}

// The two variables as the launcher has them, std::nullopt meaning not set, and the locale line
// the started program must report.
struct LocaleRow {
    const char *name;
    std::optional<QByteArray> lang;
    std::optional<QByteArray> lcAll;
    QString seen;
};
void PrintTo(const LocaleRow &row, std::ostream *os)
{
    *os << row.name;
}

class StartWindowsProgram : public StartProgram, public ::testing::WithParamInterface<LocaleRow> { };

TEST_P(StartWindowsProgram, GoesThroughTheRunnerWithAUsableLocale)
{
    // The length is given because the bytes end in a zero, which a plain C string would lose.
    writeFile(game.filePath(u"SiN.exe"_s), QByteArray("MZ\x90\0", 4), false);
    // The recording script stands in as the runner, so it receives the Windows program as its
    // first argument.
    ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, recorder));
    env.set("LANG", GetParam().lang);
    env.set("LC_ALL", GetParam().lcAll);
    ASSERT_TRUE(platform::startProgram(u"sin.exe"_s, u"+map \"dm 1\""_s, game.path()));
    const QStringList got = recorded(recorder);
    // Folder, locale, program path and the two arguments; the recorded lines are printed if the
    // count is off.
    ASSERT_EQ(got.size(), 5) << got.join(u'|').toStdString();
    EXPECT_EQ(got.at(1), GetParam().seen);
    // The runner gets an absolute path in the spelling on disk, although sin.exe was asked for.
    EXPECT_EQ(got.at(2), u"["_s + QFileInfo(game.filePath(u"SiN.exe"_s)).absoluteFilePath() + u"]"_s);
    EXPECT_EQ(got.mid(3), (QStringList { u"[+map]"_s, u"[dm 1]"_s }));
}

// An unset locale, C and POSIX are replaced by C.UTF-8. LC_ALL overrides LANG, so with
// LC_ALL=POSIX the en_US.UTF-8 in LANG has no effect: LC_ALL is removed and LANG replaced. A real
// locale passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Locales, StartWindowsProgram,
    ::testing::Values(LocaleRow { "unset", std::nullopt, std::nullopt, u"LANG=C.UTF-8 LC_ALL=unset"_s },
        LocaleRow { "lang_c", QByteArray("C"), std::nullopt, u"LANG=C.UTF-8 LC_ALL=unset"_s },
        LocaleRow {
            "lc_all_posix", QByteArray("en_US.UTF-8"), QByteArray("POSIX"), u"LANG=C.UTF-8 LC_ALL=unset"_s },
        LocaleRow { "real_locale_kept", QByteArray("de_DE.UTF-8"), std::nullopt,
            u"LANG=de_DE.UTF-8 LC_ALL=unset"_s }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartProgram, ReportsWhatCannotStart)
{
    EXPECT_FALSE(platform::startProgram(u"SiN.exe"_s, QString(), game.path())); // missing
    EXPECT_FALSE(platform::startProgram(QString(), QString(), game.path()));
    writeFile(game.filePath(u"plain.txt"_s), "not a program", false);
    EXPECT_FALSE(platform::startProgram(u"plain.txt"_s, QString(), game.path())); // not executable
    // From here on the program file exists, so the two failures that follow come from the runner:
    // first an absolute path that is not there, then a bare name to be searched for.
    writeFile(game.filePath(u"SiN.exe"_s), "MZ", false);
    ASSERT_TRUE(
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, u"/nonexistent/wine"_s));
    EXPECT_FALSE(platform::startProgram(u"SiN.exe"_s, QString(), game.path())); // no runner
    ASSERT_TRUE(
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"Runner"_s, u"no-such-runner-xyz"_s));
    EXPECT_FALSE(platform::startProgram(u"SiN.exe"_s, QString(), game.path()));
}

class ShellOpen : public ::testing::Test {
protected:
    // With these handlers in place, QDesktopServices calls the recorder's open slot for the three
    // schemes instead of starting a desktop program.
    void SetUp() override
    {
        for (const char *scheme : { "file", "https", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        QFile f(dir.filePath(u"Readme.TXT"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The handlers are registered for the whole process, while the recorder lives only as long as
    // one test.
    void TearDown() override
    {
        for (const char *scheme : { "file", "https", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QTemporaryDir dir;
    UrlRecorder recorder;
};

TEST_F(ShellOpen, OpensFilesFoldersAndAddresses)
{
    const QString file = QFileInfo(dir.filePath(u"Readme.TXT"_s)).absoluteFilePath();
    // The surrounding quotes are stripped and the name is found despite its case. As with
    // ShellExecute on Windows, a result above 32 means success.
    EXPECT_EQ(platform::shellOpen(u"\""_s + dir.path() + u"/readme.txt\""_s), 33);
    EXPECT_EQ(platform::shellOpen(dir.path(), dir.path()), 33);
    EXPECT_EQ(platform::shellOpen(u"https://example.com/a b?x=1"_s), 33);
    EXPECT_EQ(platform::shellOpen(u"mailto:someone@example.com"_s), 33);
    // Stops the test here if a call is missing, since at() needs a valid index.
    ASSERT_EQ(recorder.urls.size(), 4);
    EXPECT_EQ(recorder.urls.at(0), QUrl::fromLocalFile(file));
    EXPECT_EQ(recorder.urls.at(1), QUrl::fromLocalFile(QFileInfo(dir.path()).absoluteFilePath()));
    EXPECT_EQ(recorder.urls.at(2).host(), u"example.com"_s);
    EXPECT_EQ(recorder.urls.at(2).path(), u"/a b"_s);
    EXPECT_EQ(recorder.urls.at(3).scheme(), u"mailto"_s);
}

TEST_F(ShellOpen, TheFolderIsTheWorkingFolderOfWhatTheShellStarts)
{
    QTemporaryDir game;
    ASSERT_TRUE(QDir(game.path()).mkpath(u"Base/Maps"_s));
    QFile note(game.filePath(u"Base/readme.txt"_s));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    const testsupport::CurrentDirGuard cwd(game.path());
    // Read back from the system instead of using game.path(), because the two can differ when a
    // symbolic link leads to the temporary folder.
    const QString here = QDir::currentPath();
    // The target is found from the game folder; the folder (ignoring case) is where the opener runs.
    EXPECT_EQ(platform::shellOpen(u"base\\readme.txt"_s, u"base\\maps"_s), 33);
    EXPECT_EQ(platform::shellOpen(u"https://example.com/"_s, dir.path()), 33);
    // A missing working folder does not make the call fail; the address is still opened, from the
    // folder that was current.
    EXPECT_EQ(platform::shellOpen(u"https://example.com/"_s, dir.filePath(u"missing"_s)), 33);
    EXPECT_EQ(platform::shellOpen(u"https://example.com/"_s), 33);
    ASSERT_EQ(recorder.folders.size(), 4);
    // The target is looked up from the current folder, not from the one passed as second argument,
    // where no Base/readme.txt exists.
    EXPECT_EQ(recorder.urls.at(0), QUrl::fromLocalFile(QDir(here).filePath(u"Base/readme.txt"_s)));
    EXPECT_EQ(recorder.folders.at(0), QDir(here).filePath(u"Base/Maps"_s));
    EXPECT_EQ(recorder.folders.at(1), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(recorder.folders.at(2), here) << "a folder that does not exist changes nothing";
    EXPECT_EQ(recorder.folders.at(3), here);
    EXPECT_EQ(QDir::currentPath(), here) << "the game folder is current again";
}

TEST_F(ShellOpen, MissingTargetIsAFailureCode)
{
    EXPECT_LE(platform::shellOpen(dir.filePath(u"missing.txt"_s)), 32);
    EXPECT_LE(platform::shellOpen(QString()), 32);
    // Two quotes with nothing between them count as an empty target.
    EXPECT_LE(platform::shellOpen(u"\"\""_s), 32);
    // A failed call must also leave the handlers alone, not just return a low code.
    EXPECT_TRUE(recorder.urls.isEmpty());
}

} // namespace
