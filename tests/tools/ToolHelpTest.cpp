// The small programs' "--help": a usage text and nothing made, and an unknown
// option taken for no folder name.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Starts a program as a child process in a fresh temporary folder, then compares its exit code,
// the start of both output streams and what the folder holds afterwards. Each HelpCase in the
// table at the end makes one such run, and its name serves as both the test's suffix and its label
// in failure messages.
struct HelpCase {
    const char *name;
    const char *program;
    QStringList args;
    int exitCode;
    QByteArray outStart; // what stdout begins with
    QByteArray errStart; // what stderr begins with
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in HelpCase's namespace;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const HelpCase &c, std::ostream *os)
{
    *os << c.name;
}

class ToolHelp : public ::testing::TestWithParam<HelpCase> { };

TEST_P(ToolHelp, TellsAndMakesNothing)
{
    const HelpCase c = GetParam();
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    QProcess p;
    p.setWorkingDirectory(cwd.path());
    p.start(QStringLiteral(TARVEX_BIN_DIR "/") + QString::fromLatin1(c.program), c.args);
    // Also false when the program could not be started, which ends the test before any result is
    // read.
    ASSERT_TRUE(p.waitForFinished(20000));
    // The exit code means something only after a normal exit.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.exitCode);
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(out.startsWith(c.outStart)) << out.constData();
    EXPECT_TRUE(err.startsWith(c.errStart)) << err.constData();
    // Hidden is needed for dot files to count; a folder made from "--force" would show up here.
    EXPECT_EQ(
        QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Programs, ToolHelp,
    ::testing::Values(
        HelpCase { "SampleHelp", "tarvex-sample", { u"--help"_s }, 0, "usage: tarvex-sample <folder>\n", "" },
        HelpCase {
            "SampleShortHelp", "tarvex-sample", { u"-h"_s }, 0, "usage: tarvex-sample <folder>\n", "" },
        HelpCase { "SampleUnknownOption", "tarvex-sample", { u"--force"_s }, 2, "",
            "tarvex-sample: unknown option --force\nusage: tarvex-sample <folder>\n" },
        HelpCase { "SampleNoFolder", "tarvex-sample", {}, 2, "", "usage: tarvex-sample <folder>\n" },
        HelpCase { "StatusServerHelp", "tarvex-status-server", { u"--help"_s }, 0,
            "Usage: tarvex-status-server [option ...] [KIND | KIND@PORT ...]\n", "" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
