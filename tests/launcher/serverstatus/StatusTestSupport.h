// Runs a status batch to its end in the tests, every wait bounded.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"
#include "launcher/serverstatus/StatusBatch.h"
#include "tests/support/Wait.h"

#include <QMap>
#include <QStringList>
#include <QTest>

namespace statustest {

// Short limits so that a silent server costs a test well under a second.
inline StatusLimits quickLimits()
{
    StatusLimits limits;
    limits.attemptTimeoutMs = 400;
    limits.resolveTimeoutMs = 2000;
    return limits;
}

struct BatchRun {
    QMap<int, ServerStatus> results;
    QMap<int, QString> addresses;
    int entries = 0;
    int finishedSignals = 0;
    bool ended = false;
};

inline BatchRun runBatch(const QStringList &addresses, const StatusLimits &limits = quickLimits())
{
    BatchRun run;
    StatusBatch batch;
    batch.setLimits(limits);
    QObject::connect(&batch, &StatusBatch::entryFinished, &batch,
        [&run](int index, const QString &address, const ServerStatus &status) {
            ++run.entries;
            run.results.insert(index, status);
            run.addresses.insert(index, address);
        });
    QObject::connect(&batch, &StatusBatch::finished, &batch, [&run] { ++run.finishedSignals; });
    batch.start(addresses);
    run.ended = QTest::qWaitFor([&run] { return run.finishedSignals > 0; }, 20000);
    // Late or doubled signals would show here.
    testsupport::runPendingEvents();
    return run;
}

inline ServerStatus queryOne(const QString &address, const StatusLimits &limits = quickLimits())
{
    const BatchRun run = runBatch({ address }, limits);
    return run.results.value(0);
}

} // namespace statustest
