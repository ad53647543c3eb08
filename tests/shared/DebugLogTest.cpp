// The debug log file (place, bytes, mode, only in debug mode) and the switch test.
#include "shared/DebugLog.h"

#include "shared/AppInfo.h"
#include "shared/RunContext.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the nine permission bits alone, without the file type, so a result compares directly with
// 0600 or 0700. A failed stat gives -1, which no real mode can equal.
int modeOf(const QString &path)
{
    // The word struct is needed here, because the function stat hides the type of the same name.
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Points XDG_STATE_HOME at a fresh folder.
class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept apart from the value, since qgetenv gives an empty array both for an unset variable
        // and for one set to nothing. TearDown needs the difference to restore the environment
        // exactly.
        hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        oldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome()));
    }
    void TearDown() override
    {
        if (hadState)
            qputenv("XDG_STATE_HOME", oldState);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    // Names a folder below the temporary one that the fixture never creates. A test can therefore
    // take its mere existence as proof that the log wrote something.
    QString stateHome() const { return dir.path() + u"/state"_s; }
    QString logPath() const { return stateHome() + u"/Tarvex/Tarvex.log"_s; }
    // The marker text keeps a log that cannot be opened distinct from one that is there but empty.
    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    bool hadState = false;
    QByteArray oldState;
};

TEST_F(DebugLogTest, LivesUnderTheStateHome)
{
    EXPECT_EQ(DebugLogPath(), logPath());
}

TEST_F(DebugLogTest, WithoutDebugModeNothingIsCreated)
{
    // A default log is off. Text, an empty line and both run markers must leave no trace, not even
    // the folder.
    const DebugLog log;
    log.write(u"loading settings from registry"_s);
    log.write(QString());
    log.opening();
    log.closing();
    EXPECT_FALSE(QFileInfo::exists(stateHome()));
}

TEST_F(DebugLogTest, AppendsEachLineWithCrLfInTheSingleByteCodePage)
{
    const DebugLog log = DebugLog::On();
    log.write(u"Listing maps..."_s);
    log.write(u"\tSave settings disabled..."_s);
    log.write(QString());
    // Three cases in one line: in Windows-1252 the accented e is byte E9 and the en dash is 96,
    // while the Chinese character has no place there and becomes a question mark.
    log.write(u"caf\u00e9 \u2013 \u4e2d"_s);
    EXPECT_EQ(
        logBytes(), QByteArray("Listing maps...\r\n\tSave settings disabled...\r\n\r\ncaf\xe9 \x96 ?\r\n"));
}

TEST_F(DebugLogTest, FileIsPrivateToTheUser)
{
    const DebugLog log = DebugLog::On();
    log.write(u"x"_s);
    // Owner-only access is checked on the file and on its folder, both of which the first write
    // has to create.
    EXPECT_EQ(modeOf(logPath()), 0600);
    EXPECT_EQ(modeOf(stateHome() + u"/Tarvex"_s), 0700);
}

TEST_F(DebugLogTest, ASecondRunAppendsBelowTheFirst)
{
    const DebugLog log = DebugLog::On();
    const QString closing = u"Closing "_s + app::kTitle + u" - 01/02/2024 10:00:00"_s;
    log.write(closing);
    // The rule matches the closing line in length: 36 characters with the title Tarvex and this
    // date.
    log.write(QString(closing.size(), QLatin1Char('=')));
    log.write(u"Entering debug mode - Tarvex 1.2.3 - 01/02/2024 10:05:00"_s);
    const QByteArray rule(closing.size(), '=');
    EXPECT_EQ(logBytes(),
        "Closing Tarvex - 01/02/2024 10:00:00\r\n" + rule
            + "\r\nEntering debug mode - Tarvex 1.2.3 - 01/02/2024 10:05:00\r\n");
}

TEST_F(DebugLogTest, ALineThatCannotBeWrittenIsDropped)
{
    const DebugLog log = DebugLog::On();
    // The log's place is taken by a folder, so it cannot be opened.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    // The failed open must neither end the run nor replace the folder that stands in the way.
    log.write(u"lost"_s);
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
}

TEST_F(DebugLogTest, OpensAndClosesARunWithTheMomentAndARuleAsLong)
{
    // Fixed moments keep the clock out of the test. The expected text formats them with
    // LogDateTime too, so it holds in whatever region the test runs.
    const QDateTime opened(QDate(2024, 2, 1), QTime(10, 5, 0));
    const QDateTime closed(QDate(2024, 2, 1), QTime(11, 0, 0));
    const DebugLog log = DebugLog::On();
    log.opening(opened);
    log.closing(closed);
    const QByteArray closing = "Closing Tarvex - " + LogDateTime(closed).toLatin1();
    EXPECT_EQ(logBytes(),
        "Entering debug mode - Tarvex " + app::kVersion.toLatin1() + " - " + LogDateTime(opened).toLatin1()
            + "\r\n" + closing + "\r\n" + QByteArray(closing.size(), '=') + "\r\n");
}

// The run's log follows "/debug" among its arguments, in any case; another
// start's switches applied in this run write to this run's log, whatever they say.
TEST_F(DebugLogTest, TheRunsLogIsOnWithDebugAmongItsArguments)
{
    const RunContext debugged = RunContext::FromArguments({ u"/map:dm1"_s, u"/DeBuG"_s });
    EXPECT_EQ(debugged.commandLine(), u"/map:dm1 /DeBuG"_s);
    EXPECT_TRUE(debugged.debugMode());
    const RunContext plain = RunContext::FromArguments({ u"/map:dm1"_s });
    EXPECT_FALSE(plain.debugMode());
    EXPECT_FALSE(RunContext().debugMode());

    // The debug state comes from the run and not from the new text: the plain run stays off when
    // handed "/debug", and the debugged one stays on with an empty line.
    const RunContext handed = plain.withCommandLine(u"/debug /go:now"_s);
    EXPECT_EQ(handed.commandLine(), u"/debug /go:now"_s);
    EXPECT_FALSE(handed.debugMode());
    EXPECT_TRUE(debugged.withCommandLine(QString()).debugMode());

    // This has to come before the debugged run writes, as that write creates the state folder
    // whose absence is checked here.
    plain.log().write(u"not written"_s);
    EXPECT_FALSE(QFileInfo::exists(stateHome()));
    debugged.log().write(u"written"_s);
    EXPECT_EQ(logBytes(), QByteArray("written\r\n"));
}

struct SwitchCase {
    const char16_t *commandLine;
    const char16_t *switchText;
    bool expected;
};

void PrintTo(const SwitchCase &c, std::ostream *os)
{
    *os << testsupport::CaseName({ QString::fromUtf16(c.commandLine), QString::fromUtf16(c.switchText) });
}

class CommandLineHasTest : public ::testing::TestWithParam<SwitchCase> { };

// The rows show a search within the whole text, not a comparison of separate words: "/debug" is
// found in "/debugger", and "/nosin" inside a quoted path. A star stands for any run of
// characters, so "/go:*now" fits "/go:later now".
TEST_P(CommandLineHasTest, IgnoresCaseAndFindsTheSwitchAnywhere)
{
    const RunContext run = RunContext::FromCommandLine(QString::fromUtf16(GetParam().commandLine));
    EXPECT_EQ(run.has(QString::fromUtf16(GetParam().switchText)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Switches, CommandLineHasTest,
    ::testing::Values(SwitchCase { u"/map:dm1 /NOIO /go:now", u"/noio", true },
        SwitchCase { u"/map:dm1 /NoIo", u"/NOIO", true }, SwitchCase { u"", u"/noio", false },
        SwitchCase { u"/DEBUG", u"/debug", true }, SwitchCase { u"/debugger", u"/debug", true },
        SwitchCase { u"/path:\"c:\\x/nosin\"", u"/nosin", true },
        SwitchCase { u"/map:dm1", u"/debug", false }, SwitchCase { u"/go:later now", u"/go:*now", true },
        SwitchCase { u"", u"", true }));

} // namespace

namespace {

struct DateRow {
    const char *locale;
    const char *expected;
};

void PrintTo(const DateRow &r, std::ostream *os)
{
    *os << r.locale;
}

class LogDateTimeTest : public ::testing::TestWithParam<DateRow> { };

// The regional short date and long time, as the start and closing lines carry them.
TEST_P(LogDateTimeTest, IsTheRegionalShortDateAndLongTime)
{
    // The values expose the format: 1 February tells day-first from month-first, 22 hours tells a
    // 12-hour clock from a 24-hour one, and the single digits show the padding.
    const QDateTime moment(QDate(2024, 2, 1), QTime(22, 5, 3));
    EXPECT_EQ(LogDateTime(moment, QLocale(QString::fromLatin1(GetParam().locale))).toStdString(),
        std::string(GetParam().expected));
}

// The locale also becomes the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Locales, LogDateTimeTest,
    ::testing::Values(DateRow { "en_US", "2/1/24 10:05:03 PM" }, DateRow { "en_GB", "01/02/2024 22:05:03" },
        DateRow { "de_DE", "01.02.24 22:05:03" }, DateRow { "fr_FR", "01/02/2024 22:05:03" },
        DateRow { "C", "1 Feb 2024 22:05:03" }),
    [](const auto &info) { return std::string(info.param.locale); });

// Runs in a child process and passes no locale, so the printed text shows the region that
// LogDateTime picks by itself.
int logDateChild(const QStringList &)
{
    printf("%s\n", LogDateTime(QDateTime(QDate(2024, 2, 1), QTime(22, 5, 3))).toUtf8().constData());
    return 0;
}
// The name must stay the same as the one given to runChild below.
const testsupport::ChildMode logDateMode("log-date-time", &logDateChild);

TEST(LogDateTime, FollowsTheSystemsRegion)
{
    for (const auto &[region, expected] : { std::pair { "de_DE.UTF-8", "01.02.24 22:05:03" },
             std::pair { "en_US.UTF-8", "2/1/24 10:05:03 PM" } }) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and the other LC_ variables, so the machine's own settings cannot
        // decide the result. Only the child's copy of the environment changes.
        env.insert(u"LC_ALL"_s, QString::fromLatin1(region));
        const testsupport::ChildResult child = testsupport::runChild(u"log-date-time"_s, {}, env);
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.out.trimmed().toStdString(), std::string(expected)) << region;
    }
}

TEST(LogDateTime, CarriesNoTimeZone)
{
    const QDateTime moment(QDate(2024, 2, 1), QTime(22, 5, 3));
    const QString text = LogDateTime(moment, QLocale(u"ja_JP"_s));
    // The bytes are the UTF-8 signs for hour, minute and second, and nothing may follow the last.
    // The literal is split because a hex escape would otherwise take in the digits after it.
    EXPECT_EQ(text.toStdString(),
        "2024/02/01 22\xe6\x99\x82"
        "05\xe5\x88\x86"
        "03\xe7\xa7\x92");
}

} // namespace
