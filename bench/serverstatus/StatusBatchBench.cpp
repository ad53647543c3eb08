// tarvex-bench-status: a full address book of 127 servers on loopback, every
// other one silent, queried by the batch the address book window runs; the
// time until the last answer and until the last entry is done (bound: 4 s).
#include "launcher/serverstatus/StatusBatch.h"
#include "tests/support/StatusServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

namespace {

// Starts a set of local servers in a second thread, then runs the status batch against all of them
// five times in the main thread. runOnce turns the batch's signals into a Timing, and main judges
// the slowest run and the completeness of every run. The servers stay up between runs, so their
// start is not part of the times. The exit code is 0 when the bound is kept, 1 when it is not and
// 2 when the servers could not be set up.
constexpr int kServers = 127;
// The larger half is silent: 64 of them.
constexpr int kSilent = (kServers + 1) / 2;
constexpr double kBoundMs = 4000.0;

// The servers live in a thread of their own, as other hosts would.
class ServerFarm {
public:
    // The servers are children of m_owner, and a child must be created in its parent's thread, so
    // the loop runs there. The blocking call also means that m_addresses is complete when the
    // constructor returns and needs no lock.
    ServerFarm()
    {
        m_thread.start();
        m_owner.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_owner,
            [this] {
                for (int i = 0; i < kServers; ++i) {
                    // Even numbers are silent: 0 to 126 makes 64, which leaves 63 that answer.
                    auto *server = new StatusServer(
                        i % 2 ? StatusReplyKind::Normal : StatusReplyKind::Silent, &m_owner);
                    // A server that cannot listen is left out; main notices by the number of
                    // addresses.
                    if (server->listen()) m_addresses << server->address();
                }
            },
            Qt::BlockingQueuedConnection);
    }
    // The servers are deleted in their own thread while its event loop still runs. Only then is
    // the thread stopped and awaited, since destroying a running QThread ends the program.
    ~ServerFarm()
    {
        QMetaObject::invokeMethod(
            &m_owner, [this] { qDeleteAll(m_owner.children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    const QStringList &addresses() const { return m_addresses; }

private:
    QThread m_thread;
    QObject m_owner;
    QStringList m_addresses;
};

// entries counts finished servers, answering or not, while online counts those that answered.
// lastAnswerMs stays 0 if none did.
struct Timing {
    double lastAnswerMs = 0;
    double allDoneMs = 0;
    int online = 0;
    int entries = 0;
};

Timing runOnce(const QStringList &addresses, const StatusLimits &limits)
{
    Timing t;
    StatusBatch batch;
    batch.setLimits(limits);
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(
        &batch, &StatusBatch::entryFinished, &loop, [&](int, const QString &, const ServerStatus &s) {
            ++t.entries;
            if (s.online) {
                ++t.online;
                // Overwritten at each answer, so the last one remains.
                t.lastAnswerMs = double(clock.nsecsElapsed()) / 1e6;
            }
        });
    QObject::connect(&batch, &StatusBatch::finished, &loop, &QEventLoop::quit);
    // Ends a batch that never finishes; its entries then fall short and the run counts as
    // incomplete. With the loop as its context, the timer dies with this run and cannot interrupt
    // the next.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    batch.start(addresses);
    loop.exec();
    t.allDoneMs = double(clock.nsecsElapsed()) / 1e6;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool alsoSixteen = app.arguments().contains(u"--also-16"_s);
    ServerFarm farm;
    if (farm.addresses().size() != kServers) {
        std::fprintf(stderr, "could not bind %d servers on 127.0.0.1\n", kServers);
        return 2;
    }
    const StatusLimits limits;
    std::printf("%d servers on 127.0.0.1, %d silent; %d in flight, %d ms a try, %d tries\n", kServers,
        kSilent, limits.maxInFlight, limits.attemptTimeoutMs, limits.attempts);
    std::vector<double> done;
    bool complete = true;
    for (int run = 0; run < 5; ++run) {
        const Timing t = runOnce(farm.addresses(), limits);
        std::printf("run %d: %d/%d online, last answer %.1f ms, all done %.1f ms\n", run + 1, t.online,
            t.entries, t.lastAnswerMs, t.allDoneMs);
        // Each run must finish all 127 entries with exactly 63 online, so a fast run that lost
        // answers does not pass.
        complete = complete && t.entries == kServers && t.online == kServers - kSilent;
        done.push_back(t.allDoneMs);
    }
    std::sort(done.begin(), done.end());
    // The bound is held against the slowest of the five runs; the median is printed for
    // information.
    const double worst = done.back();
    std::printf("all done: median %.1f ms, worst %.1f ms (bound %.0f ms): %s\n", done[done.size() / 2], worst,
        kBoundMs, worst < kBoundMs && complete ? "ok" : "OVER");

    // An extra run with a different number in flight, for comparison; it has no effect on the exit
    // code.
    if (alsoSixteen) {
        StatusLimits sixteen = limits;
        sixteen.maxInFlight = 16;
        const Timing t = runOnce(farm.addresses(), sixteen);
        std::printf("for comparison, 16 in flight: %d/%d online, last answer %.1f ms, all done %.1f ms\n",
            t.online, t.entries, t.lastAnswerMs, t.allDoneMs);
    }
    return worst < kBoundMs && complete ? 0 : 1;
}
