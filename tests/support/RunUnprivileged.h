// File permissions do not bind root: a test that relies on them (a read-only
// folder, a file that cannot be deleted) runs its body as the user "nobody".
//
//   TEST_F(SomeTest, ReadOnlyFolderKeepsTheFile)
//   {
//       TARVEX_RUN_UNPRIVILEGED();
//       ... the body, as it would run for a normal user ...
//   }
//
// As a normal user the body simply runs. As root the same test runs again in a
// child process of this test program, dropped to "nobody" with setpriv and
// limited to this one test (--gtest_filter), with TMPDIR and HOME in a fresh
// folder that nobody owns; this process then reports the child's result (its
// output on failure) and the body does not run as root. Fixtures must make
// their files in the test (SetUp or body), under QTemporaryDir / TempEnv, so
// that the child makes its own. Without setpriv or the user "nobody" the test is
// skipped, and fails under CI=true.
#pragma once

#include "tests/support/MissingTool.h"

#include <QByteArray>
#include <string>

namespace testsupport {

struct UnprivilegedRun {
    enum Outcome { RunHere, Passed, Failed, Skipped };
    Outcome outcome = RunHere;
    std::string message;
};

// What TARVEX_RUN_UNPRIVILEGED does; use the macro.
UnprivilegedRun runUnprivileged();

} // namespace testsupport

#define TARVEX_RUN_UNPRIVILEGED()                                                                            \
    do {                                                                                                     \
        const ::testsupport::UnprivilegedRun tarvexRun_ = ::testsupport::runUnprivileged();                  \
        if (tarvexRun_.outcome == ::testsupport::UnprivilegedRun::RunHere) break;                            \
        if (tarvexRun_.outcome == ::testsupport::UnprivilegedRun::Skipped)                                   \
            TARVEX_SKIP_OR_FAIL_IN_CI(tarvexRun_.message);                                                   \
        if (tarvexRun_.outcome == ::testsupport::UnprivilegedRun::Failed) FAIL() << tarvexRun_.message;      \
        return;                                                                                              \
    } while (0)
