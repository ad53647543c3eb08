// Bounded waits for the tests: on another process or thread, on this thread's
// pending events, and the positive events that show something did not happen.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace testsupport {

// Checks ready every few milliseconds, without running this thread's events,
// until it holds or timeoutMs have passed; true when it held. For what another
// process or thread does; this thread's events are waited on with QTest::qWaitFor.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs);

// Runs this thread's events until everything posted before the call (zero
// timers and queued calls included, at every priority) has been handled, and
// then what those events posted in turn. A late or doubled signal that was on
// its way has arrived once this returns true.
bool runPendingEvents(int timeoutMs = 5000);

// Whether a live process has program (a path, compared as its canonical form)
// as one of its arguments: a program started through a shell or a runner counts.
bool programRunning(const QString &program);

// Waits until process pid sleeps in the open of a FIFO, waiting for the other end.
bool waitUntilBlockedInFifoOpen(qint64 pid, int timeoutMs);

} // namespace testsupport
