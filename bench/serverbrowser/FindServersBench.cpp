// tarvex-bench-find: the "Find Servers" window against a stand-in master that
// lists 1,000 servers on loopback, half of them silent. The figures: the time
// until every server answered or timed out (bound 4 s), the longest stall of
// the window's event loop (bound 50 ms), and the memory over several searches
// (bounded: no growth from one search to the next).
#include "launcher/addressbook/AddressBook.h"
#include "launcher/core/Options.h"
#include "launcher/serverbrowser/ui/frmFindServers.h"
#include "tests/support/FakeShell.h"
#include "tests/support/MasterServer.h"
#include "tests/support/StatusServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Drives the real search window through four searches and compares the worst figures with fixed
// bounds. Farm sets up 500 answering servers, one socket for the 500 silent ones and the master
// that lists them all. main then starts each search and processes events until it ends, while a 5
// ms timer in the same event loop notes stalls and the time of the latest answer. The exit code is
// 0 within the bounds, 1 when one is exceeded or a search is incomplete, and 2 when the farm could
// not be set up.
constexpr int kServers = 1000;
constexpr int kSilent = kServers / 2;
constexpr double kDoneBoundMs = 4000.0;
constexpr double kStallBoundMs = 50.0;
constexpr int kRuns = 4;

// The servers and the master live in a thread of their own, as other hosts would.
class Farm {
public:
    Farm()
    {
        // The thread has to run before the blocking call below, which waits for its event loop.
        // m_owner is moved there first, because the sockets become its children and a child must
        // live in its parent's thread.
        m_thread.start();
        m_owner.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_owner,
            [this] {
                QList<testsupport::ListedServer> listed;
                for (int i = 0; i < kServers - kSilent; ++i) {
                    auto *server
                        = new testsupport::StatusServer(testsupport::StatusReplyKind::Normal, &m_owner);
                    server->setReply(testsupport::variedStatusReply(i + 1));
                    // Any failure leaves m_listed at 0, which main notices by comparing it with
                    // kServers.
                    if (!server->listen()) return;
                    listed.append({ QHostAddress(QHostAddress::LocalHost), server->port() });
                }
                // One socket on every address swallows the requests to all the silent ones.
                auto *sink = new QUdpSocket(&m_owner);
                // Port 0 lets the system choose a free port, which localPort() gives when the
                // silent servers are listed.
                if (!sink->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) return;
                QObject::connect(sink, &QUdpSocket::readyRead, sink, [sink] {
                    while (sink->hasPendingDatagrams())
                        sink->receiveDatagram();
                });
                // Each silent server gets a loopback address of its own, while all share the
                // sink's port. The last two bytes run from 1.1 for i = 0 to 2.250 for i = 499, so
                // no address occurs twice.
                for (int i = 0; i < kSilent; ++i)
                    listed.append({ QHostAddress((127u << 24) | ((1u + quint32(i / 250)) << 8)
                                        | (1u + quint32(i % 250))),
                        sink->localPort() });
                // Silent and answering ones mixed, as a real list is.
                std::sort(listed.begin(), listed.end(), [](const auto &a, const auto &b) {
                    return (a.port * 7919u) % 1009u < (b.port * 7919u) % 1009u;
                });
                auto *master = new testsupport::MasterServer(testsupport::MasterReplyKind::Normal, &m_owner);
                if (!master->listen()) return;
                master->setServers(listed);
                m_master = master->address();
                // Set last, so the full count also means that every socket is listening. The
                // blocking call lets main read it and m_master without a lock.
                m_listed = int(listed.size());
            },
            Qt::BlockingQueuedConnection);
    }
    // The sockets are deleted in the thread they belong to, while its event loop still runs. Only
    // then is the thread stopped and waited for, as a QThread must not be destroyed while running.
    ~Farm()
    {
        QMetaObject::invokeMethod(
            &m_owner, [this] { qDeleteAll(m_owner.children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    const QString &master() const { return m_master; }
    int listed() const { return m_listed; }

private:
    QThread m_thread;
    QObject m_owner;
    QString m_master;
    int m_listed = 0;
};

// Reads the resident memory from the kernel's status text, which gives it in kB: "51200 kB"
// becomes 50.0. The result is 0 when the file or the line is missing.
double residentMb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Many sockets are open at once in this one process, the farm's as well as the window's. A process
// may raise its soft limit up to the hard one without special rights; if that fails, the run goes
// on with the old limit.
void raiseFileLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The figures of one search, with times in milliseconds from its start. ended counts the silent
// servers too, so it should reach kServers while answered stops at half of that.
struct Round {
    double lastAnswerMs = 0;
    double doneMs = 0;
    double stallMs = 0;
    double residentMb = 0;
    int lines = 0;
    int answered = 0;
    int ended = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller or an existing display is respected; otherwise the window is
    // drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This has to come before the farm, which opens its sockets in its constructor.
    raiseFileLimit();
    QApplication app(argc, argv);
    Farm farm;
    if (farm.listed() != kServers) {
        std::fprintf(stderr, "could not set up %d servers on 127.0.0.1\n", kServers);
        return 2;
    }
    AddressBook book;
    testsupport::FakeShell shell;
    Options options;
    options.Masters = farm.master();
    // No local network: the master's list alone, which is what is measured.
    options.LanBroadcast = { u"127.255.255.255"_s };
    options.LanPorts = u"1"_s;
    frmFindServers window(book, shell, options);
    const SweepLimits sweep;
    std::printf(
        "%d servers listed by a stand-in master on 127.0.0.1, %d of them silent; %d a burst every %d ms, "
        "%d tries of %d ms\n",
        kServers, kSilent, sweep.burst, sweep.tickMs, sweep.status.attempts, sweep.status.attemptTimeoutMs);

    // The event loop's heartbeat: any gap past its interval is a stall.
    QElapsedTimer beat;
    QElapsedTimer clock;
    double stall = 0;
    double lastAnswer = 0;
    int answered = 0;
    QTimer heart;
    heart.setTimerType(Qt::PreciseTimer);
    heart.setInterval(5);
    QObject::connect(&heart, &QTimer::timeout, &heart, [&] {
        // The timer's own interval is taken off: a gap of 30 ms between two beats counts as a
        // stall of 25 ms.
        stall = std::max(stall, double(beat.nsecsElapsed()) / 1e6 - 5.0);
        beat.restart();
        // An answer is noticed at the next beat, so its time is exact only to about one interval,
        // or longer during a stall.
        if (window.finder().answered() > answered) {
            answered = window.finder().answered();
            lastAnswer = double(clock.nsecsElapsed()) / 1e6;
        }
    });

    QList<Round> rounds;
    bool complete = true;
    for (int run = 0; run < kRuns; ++run) {
        clock.start();
        beat.start();
        stall = 0;
        // Without this reset a later search, which reaches the same count as the one before, would
        // never exceed the old value and no time would be recorded.
        answered = 0;
        heart.start();
        if (run == 0)
            window.show();
        else
            window.cmdRefresh_Click();
        // The limit of 30 seconds keeps a search that never finishes from hanging the run.
        while (window.searching() && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        Round r;
        // Read first, so that collecting the other figures does not add to the time.
        r.doneMs = double(clock.nsecsElapsed()) / 1e6;
        r.lastAnswerMs = lastAnswer;
        heart.stop();
        r.stallMs = stall;
        r.residentMb = residentMb();
        r.lines = int(window.finder().servers().size());
        r.answered = window.finder().answered();
        r.ended = window.finder().ended();
        rounds.append(r);
        // A search that loses servers could look fast, so the exact counts are required in every
        // run.
        complete = complete && r.lines == kServers && r.answered == kServers - kSilent && r.ended == kServers;
        std::printf("run %d: %d listed, %d answered, %d ended; last answer %.1f ms, all done %.1f ms, "
                    "longest stall %.1f ms, resident %.1f MB\n",
            run + 1, r.lines, r.answered, r.ended, r.lastAnswerMs, r.doneMs, r.stallMs, r.residentMb);
    }
    // The worst run is judged and not the median, so a single slow search or long stall is enough
    // to fail.
    double worstDone = 0;
    double worstStall = 0;
    for (const Round &r : rounds) {
        worstDone = std::max(worstDone, r.doneMs);
        worstStall = std::max(worstStall, r.stallMs);
    }
    // After the first search has set everything up, later ones must not grow.
    const double growth = rounds.last().residentMb - rounds.at(1).residentMb;
    const bool ok = complete && worstDone < kDoneBoundMs && worstStall < kStallBoundMs && growth < 5.0;
    std::printf(
        "worst: all done %.1f ms (bound %.0f), stall %.1f ms (bound %.0f); resident from run 2 to %d: "
        "%+.1f MB (bound +5): %s\n",
        worstDone, kDoneBoundMs, worstStall, kStallBoundMs, kRuns, growth, ok ? "ok" : "OVER");
    return ok ? 0 : 1;
}
