// Showing a folder through xdg-open, with stand-ins for it: what it is given, and a
// desktop with nothing that shows folders told apart from one that shows it.
#include "platform/Process.h"
#include "tests/support/TempEnv.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct OpenerCase {
    const char *name;
    const char *script; // the stand-in xdg-open; nullptr: none on the path
    bool shown;
    const char *why;
};

// Has to stay in the namespace of OpenerCase for GoogleTest to find it.
void PrintTo(const OpenerCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShowFolder : public ::testing::TestWithParam<OpenerCase> { };

TEST_P(ShowFolder, AnswersOnceWithWhatTheOpenerSaid)
{
    const OpenerCase c = GetParam();
    testsupport::TempEnv env;
    QTemporaryDir bin;
    QTemporaryDir folder;
    ASSERT_TRUE(bin.isValid() && folder.isValid());
    if (c.script) {
        QFile f(bin.filePath(u"xdg-open"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n") + c.script);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The path holds nothing but this folder, so an xdg-open installed on the machine is not
    // found. The script still runs: it names /bin/sh in full and uses only shell built-ins.
    env.set("PATH", QFile::encodeName(bin.path()));

    QObject context;
    int answers = 0;
    std::optional<std::pair<bool, QString>> answer;
    platform::showFolder(folder.path(), &context, [&](bool shown, const QString &why) {
        ++answers;
        answer = { shown, why };
    });
    // Runs the event loop while it waits, so that the answer can arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer->first, c.shown);
    EXPECT_EQ(answer->second, QString::fromUtf8(c.why));
    if (c.script) {
        QFile args(bin.filePath(u"xdg-open.args"_s));
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        // One line means one argument: the folder's path, unchanged.
        EXPECT_EQ(args.readAll(), QFile::encodeName(folder.path()) + "\n");
    }
    // One more turn of the event loop lets a second answer already queued be counted.
    QTest::qWait(0);
    EXPECT_EQ(answers, 1);
}

// Exit code 3 leads to the advice to install a file manager, while 4 is only reported with its
// number. The nullptr case leaves the folder on the path empty.
INSTANTIATE_TEST_SUITE_P(Openers, ShowFolder,
    ::testing::Values(OpenerCase { "Shown", "exit 0\n", true, "" },
        OpenerCase { "NothingShowsFolders",
            "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", false,
            "No program that shows folders (a file manager) is installed. Install one, for example on "
            "Debian: "
            "sudo apt-get install pcmanfm" },
        OpenerCase { "TheFileManagerFailed", "exit 4\n", false, "xdg-open could not show it (exit code 4)." },
        OpenerCase { "NoXdgOpen", nullptr, false,
            "xdg-open, which shows folders in the desktop's file manager, is not installed (on Debian: sudo "
            "apt-get install xdg-utils)." }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
