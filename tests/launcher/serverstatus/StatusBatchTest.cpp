// A batch over a list of addresses: each entry reports once, under its own index,
// never more queries at a time than allowed, and a restart leaves nothing behind.
#include "tests/launcher/serverstatus/StatusTestSupport.h"
#include "tests/support/StatusServer.h"
#include "tests/support/Wait.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::StatusReplyKind;
using testsupport::StatusServer;

namespace {

TEST(StatusBatch, ReportsEveryEntryUnderItsOwnIndex)
{
    StatusServer normal(StatusReplyKind::Normal), silent(StatusReplyKind::Silent),
        empty(StatusReplyKind::Empty);
    ASSERT_TRUE(normal.listen() && silent.listen() && empty.listen());
    // The silent server comes first, so its entry is still waiting when later ones have answered;
    // a batch that numbered results by arrival would fail here.
    const QStringList addresses { silent.address(), normal.address(), u"not an address:x"_s, empty.address(),
        normal.address() };
    const statustest::BatchRun run = statustest::runBatch(addresses);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.entries, addresses.size());
    EXPECT_EQ(run.finishedSignals, 1);
    for (int i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(run.addresses.value(i), addresses.at(i));
    EXPECT_FALSE(run.results.value(0).online);
    EXPECT_EQ(run.results.value(1).hostName, u"Tarvex Test"_s);
    EXPECT_EQ(run.results.value(2).error, u"invalid address"_s);
    EXPECT_EQ(run.results.value(3).hostName, u"Empty Arena"_s);
    EXPECT_EQ(run.results.value(4).hostName, u"Tarvex Test"_s);
    // The address listed twice, at 1 and 4, is asked twice: duplicates are not merged.
    EXPECT_EQ(normal.requests().size(), 2);
}

TEST(StatusBatch, NeverRunsMoreQueriesThanAllowed)
{
    constexpr int kServers = 7;
    constexpr int kCap = 3;
    std::vector<std::unique_ptr<StatusServer>> servers;
    QStringList addresses;
    for (int i = 0; i < kServers; ++i) {
        servers.push_back(std::make_unique<StatusServer>(StatusReplyKind::Silent));
        ASSERT_TRUE(servers.back()->listen());
        addresses << servers.back()->address();
    }
    // Counts servers that have had at least one request, not requests, so a repeated ask to the
    // same server would not raise it.
    const auto asked = [&servers] {
        int n = 0;
        for (const auto &s : servers)
            n += s->requests().isEmpty() ? 0 : 1;
        return n;
    };
    StatusLimits limits = statustest::quickLimits();
    limits.maxInFlight = kCap;
    // One attempt per server keeps the timing simple: seven silent servers, three at a time, take
    // about three rounds of 600 ms, well inside the 10 second wait below.
    limits.attempts = 1;
    limits.attemptTimeoutMs = 600;

    StatusBatch batch;
    batch.setLimits(limits);
    int done = 0;
    int mostInFlight = 0;
    int mostAheadOfDone = 0;
    QObject::connect(
        &batch, &StatusBatch::entryFinished, &batch, [&](int, const QString &, const ServerStatus &) {
            // The entry being reported is added to those still in flight, so with a cap of 3 the
            // batch may count at most 2 others during the signal.
            mostInFlight = qMax(mostInFlight, batch.inFlight() + 1);
            // Taken before done goes up, so the entry being reported still holds its place. At the
            // first report 3 asked minus 0 done gives 3; a fourth server asked by then would give
            // 4 and break the cap.
            mostAheadOfDone = qMax(mostAheadOfDone, asked() - done);
            ++done;
        });
    batch.start(addresses);
    EXPECT_LE(batch.inFlight(), kCap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked() >= kCap; }, 2000));
    // Another ask could only come from work already on its way, until the first
    // query times out.
    ASSERT_TRUE(testsupport::runPendingEvents());
    EXPECT_EQ(asked(), kCap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !batch.isRunning(); }, 10000));
    EXPECT_EQ(done, kServers);
    EXPECT_EQ(asked(), kServers);
    EXPECT_LE(mostInFlight, kCap);
    EXPECT_LE(mostAheadOfDone, kCap);
}

TEST(StatusBatch, ARestartDropsTheRunningBatch)
{
    StatusServer silent(StatusReplyKind::Silent), normal(StatusReplyKind::Normal);
    ASSERT_TRUE(silent.listen() && normal.listen());
    StatusBatch batch;
    batch.setLimits(statustest::quickLimits());
    QStringList reported;
    int finished = 0;
    QObject::connect(&batch, &StatusBatch::entryFinished, &batch,
        [&](int, const QString &address, const ServerStatus &) { reported << address; });
    QObject::connect(&batch, &StatusBatch::finished, &batch, [&] { ++finished; });
    // A batch like the first, started with it, has ended by the time the first would have.
    StatusServer otherSilent(StatusReplyKind::Silent);
    ASSERT_TRUE(otherSilent.listen());
    StatusBatch alike;
    alike.setLimits(statustest::quickLimits());
    bool alikeEnded = false;
    QObject::connect(&alike, &StatusBatch::finished, &alike, [&] { alikeEnded = true; });
    // Both lists hold a silent server, which ends by timeout, and a bad address, which is reported
    // from the event loop, so the dropped batch has both kinds of result pending.
    alike.start({ otherSilent.address(), u"bad:address:x"_s });
    batch.start({ silent.address(), u"bad:address:x"_s });
    // Called without returning to the event loop, so nothing of the first list may have been
    // reported yet, and nothing of it may be later.
    batch.start({ normal.address() });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alikeEnded; }, 10000));
    ASSERT_TRUE(testsupport::runPendingEvents());
    EXPECT_EQ(reported, QStringList { normal.address() });
    EXPECT_EQ(finished, 1);
}

TEST(StatusBatch, AnEmptyListFinishesOnceAndNotBeforeTheEventLoop)
{
    StatusBatch batch;
    int finished = 0;
    QObject::connect(&batch, &StatusBatch::finished, &batch, [&] { ++finished; });
    batch.start({});
    EXPECT_EQ(finished, 0);
    // An empty batch still counts as running until finished is emitted, so callers can treat it
    // like any other.
    EXPECT_TRUE(batch.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 2000));
    ASSERT_TRUE(testsupport::runPendingEvents());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(batch.isRunning());
}

TEST(StatusBatch, AnInvalidAddressReportsOnlyFromTheEventLoop)
{
    StatusBatch batch;
    int entries = 0;
    QObject::connect(&batch, &StatusBatch::entryFinished, &batch, [&] { ++entries; });
    batch.start({ u"::::x"_s, u""_s });
    // Even an entry that fails without any network traffic waits for the event loop, so no
    // receiver is called while start() is still on the stack.
    EXPECT_EQ(entries, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !batch.isRunning(); }, 2000));
    EXPECT_EQ(entries, 2);
}

// The window may close (and delete the batch) in the middle of the results.
TEST(StatusBatch, MayBeDeletedByAReceiver)
{
    StatusServer a(StatusReplyKind::Normal), b(StatusReplyKind::Empty);
    ASSERT_TRUE(a.listen() && b.listen());
    // QPointer turns null when the batch is deleted, which gives the wait below its condition
    // without touching a dead object.
    QPointer<StatusBatch> batch = new StatusBatch;
    batch->setLimits(statustest::quickLimits());
    int entries = 0;
    QObject::connect(
        batch, &StatusBatch::entryFinished, batch, [&](int, const QString &, const ServerStatus &) {
            ++entries;
            // Deletes the sender inside its own signal, so the batch must not use its members
            // after emitting entryFinished unless it first checks that it still exists.
            delete batch.data();
        });
    batch->start({ a.address(), b.address(), a.address() });
    ASSERT_TRUE(QTest::qWaitFor([&] { return batch.isNull(); }, 5000));
    // The batch's queries went with it; whatever they had set off has run.
    ASSERT_TRUE(testsupport::runPendingEvents());
    // Three entries were started, but the first report deletes the batch and the other two must
    // never arrive.
    EXPECT_EQ(entries, 1);
}

} // namespace
