// The debug log file (place, bytes, mode, only in debug mode) and the switch test.
#include "shared/DebugLog.h"

#include "shared/AppInfo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

int modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Points XDG_STATE_HOME at a fresh folder and leaves DebugMode and the command line as found.
class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        oldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome()));
        oldMode = DebugMode;
        oldCommandLine = LauncherCommandLine();
    }
    void TearDown() override
    {
        DebugMode = oldMode;
        SetLauncherCommandLine(oldCommandLine);
        if (hadState)
            qputenv("XDG_STATE_HOME", oldState);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    QString stateHome() const { return dir.path() + u"/state"_s; }
    QString logPath() const { return stateHome() + u"/Tarvex/Tarvex.log"_s; }
    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    bool hadState = false;
    QByteArray oldState;
    bool oldMode = false;
    QString oldCommandLine;
};

TEST_F(DebugLogTest, LivesUnderTheStateHome)
{
    EXPECT_EQ(DebugLogPath(), logPath());
}

TEST_F(DebugLogTest, WithoutDebugModeNothingIsCreated)
{
    DebugMode = false;
    WriteLog(u"loading settings from registry"_s);
    WriteLog(QString());
    EXPECT_FALSE(QFileInfo::exists(stateHome()));
}

TEST_F(DebugLogTest, AppendsEachLineWithCrLfInTheSingleByteCodePage)
{
    DebugMode = true;
    WriteLog(u"Listing maps..."_s);
    WriteLog(u"\tSave settings disabled..."_s);
    WriteLog(QString());
    WriteLog(u"caf\u00e9 \u2013 \u4e2d"_s);
    EXPECT_EQ(
        logBytes(), QByteArray("Listing maps...\r\n\tSave settings disabled...\r\n\r\ncaf\xe9 \x96 ?\r\n"));
}

TEST_F(DebugLogTest, FileIsPrivateToTheUser)
{
    DebugMode = true;
    WriteLog(u"x"_s);
    EXPECT_EQ(modeOf(logPath()), 0600);
    EXPECT_EQ(modeOf(stateHome() + u"/Tarvex"_s), 0700);
}

TEST_F(DebugLogTest, ASecondRunAppendsBelowTheFirst)
{
    DebugMode = true;
    const QString closing = u"Closing "_s + app::kTitle + u" - 01/02/2024 10:00:00"_s;
    WriteLog(closing);
    WriteLog(QString(closing.size(), QLatin1Char('=')));
    WriteLog(u"Entering debug mode - Tarvex 1.2.3 - 01/02/2024 10:05:00"_s);
    const QByteArray rule(closing.size(), '=');
    EXPECT_EQ(logBytes(),
        "Closing Tarvex - 01/02/2024 10:00:00\r\n" + rule
            + "\r\nEntering debug mode - Tarvex 1.2.3 - 01/02/2024 10:05:00\r\n");
}

TEST_F(DebugLogTest, ALineThatCannotBeWrittenIsDropped)
{
    DebugMode = true;
    // The log's place is taken by a folder, so it cannot be opened.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    WriteLog(u"lost"_s);
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
}

struct SwitchCase {
    const char16_t *commandLine;
    const char16_t *switchText;
    bool expected;
};

class CommandLineHasTest : public ::testing::TestWithParam<SwitchCase> { };

TEST_P(CommandLineHasTest, IgnoresCaseAndFindsTheSwitchAnywhere)
{
    const QString old = LauncherCommandLine();
    SetLauncherCommandLine(QString::fromUtf16(GetParam().commandLine));
    EXPECT_EQ(CommandLineHas(QString::fromUtf16(GetParam().switchText)), GetParam().expected);
    SetLauncherCommandLine(old);
}

INSTANTIATE_TEST_SUITE_P(Switches, CommandLineHasTest,
    ::testing::Values(SwitchCase { u"/map:dm1 /NOIO /go:now", u"/noio", true },
        SwitchCase { u"/map:dm1 /NoIo", u"/NOIO", true }, SwitchCase { u"", u"/noio", false },
        SwitchCase { u"/DEBUG", u"/debug", true }, SwitchCase { u"/debugger", u"/debug", true },
        SwitchCase { u"/path:\"c:\\x/nosin\"", u"/nosin", true },
        SwitchCase { u"/map:dm1", u"/debug", false }, SwitchCase { u"/go:later now", u"/go:*now", true },
        SwitchCase { u"", u"", true }));

} // namespace
