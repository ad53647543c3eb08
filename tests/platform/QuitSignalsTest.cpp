// A quit signal ends the program even while start-up is stuck in a read.
#include "platform/QuitSignals.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int g_watcherPipe[2] = { -1, -1 };

// As the launcher's signal watcher does: hand the signal to an event loop that,
// during a blocked start-up, never reads it.
extern "C" void watcherHandler(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] ssize_t n = ::write(g_watcherPipe[0], &byte, 1);
    n = ::write(STDOUT_FILENO, "forwarded\n", 10);
}

int blockedStartupChild(const QStringList &args)
{
    const QByteArray fifo = QFile::encodeName(args.value(0));
    const int grace = args.value(1).toInt();
    if (args.value(2) == u"watcher"_s) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_watcherPipe) != 0) return 2;
        for (int s : { SIGTERM, SIGINT, SIGHUP }) {
            struct sigaction action = {};
            action.sa_handler = watcherHandler;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(s, &action, nullptr);
        }
    }
    platform::installQuitSignalsFallback(std::chrono::seconds(grace));
    printf("ready\n");
    fflush(stdout);
    // A FIFO that no one ever writes: the open waits for good.
    const int fd = ::open(fifo.constData(), O_RDONLY);
    printf("the open returned %d\n", fd);
    return 3;
}
const testsupport::ChildMode blockedMode("quit-blocked-startup", &blockedStartupChild);

struct SignalRow {
    const char *label;
    int signalNumber;
    int graceSeconds;
    bool watcher; // a handler was installed before the fallback
    int signalsSent;
};

void PrintTo(const SignalRow &r, std::ostream *os)
{
    *os << r.label;
}

class QuitDuringBlockedStartup : public ::testing::TestWithParam<SignalRow> { };

TEST_P(QuitDuringBlockedStartup, EndsTheProcessAsTheSignalWould)
{
    const SignalRow &row = GetParam();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"pak0.sin"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { u"--tarvex-child"_s, u"quit-blocked-startup"_s, fifo, QString::number(row.graceSeconds),
            row.watcher ? u"watcher"_s : u"none"_s });
    ASSERT_TRUE(child.waitForReadyRead(20000));
    QByteArray out = child.readAllStandardOutput();
    ASSERT_TRUE(out.startsWith("ready")) << out.constData();
    // The signal comes while the child sleeps in the open, as a stuck start-up does.
    ASSERT_TRUE(testsupport::waitUntilBlockedInFifoOpen(child.processId(), 10000))
        << "the child never reached the open";
    for (int i = 0; i < row.signalsSent; ++i) {
        // Two signals sent at once arrive as one: the second follows once the watcher has forwarded the
        // first.
        if (i > 0) {
            while (!out.contains("forwarded") && child.waitForReadyRead(10000))
                out += child.readAllStandardOutput();
            ASSERT_TRUE(out.contains("forwarded")) << "the first signal was never handled";
        }
        ::kill(pid_t(child.processId()), row.signalNumber);
    }
    const bool ended = child.waitForFinished(15000);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the process outlived the signal";
    out += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << out.constData();
    EXPECT_EQ(child.exitCode(), row.signalNumber);
    EXPECT_FALSE(out.contains("the open returned"));
    EXPECT_EQ(out.contains("forwarded"), row.watcher) << "the watcher hears the signal first";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitDuringBlockedStartup,
    ::testing::Values(SignalRow { "term_after_the_grace", SIGTERM, 1, true, 1 },
        SignalRow { "interrupt_after_the_grace", SIGINT, 1, true, 1 },
        SignalRow { "hangup_after_the_grace", SIGHUP, 1, true, 1 },
        SignalRow { "second_term_at_once", SIGTERM, 600, true, 2 },
        SignalRow { "no_watcher_at_once", SIGTERM, 600, false, 1 }),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
