// What a test does when something scripts/setup installs is missing: skipped on
// a developer's machine, failed under CI=true, where setup has run and a skip
// would only hide the gap.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// True when the environment says this is a CI run (CI=true, as .ci/run sets).
bool underCI();
// Empty when program is on the PATH; otherwise why the test cannot run.
std::string missingTool(const QString &program);

} // namespace testsupport

// Skips the test, or fails it under CI, with why; use in a test body.
#define TARVEX_SKIP_OR_FAIL_IN_CI(why)                                                                       \
    do {                                                                                                     \
        const std::string &tarvexWhy_ = (why);                                                               \
        if (::testsupport::underCI()) FAIL() << tarvexWhy_ << " (scripts/setup provides it)";                \
        GTEST_SKIP() << tarvexWhy_;                                                                          \
    } while (0)

// For a test that needs program (e.g. "gdbus"): skipped without it, failed under CI.
#define TARVEX_REQUIRE_TOOL(program)                                                                         \
    do {                                                                                                     \
        const std::string tarvexMissing_ = ::testsupport::missingTool(program);                              \
        if (!tarvexMissing_.empty()) TARVEX_SKIP_OR_FAIL_IN_CI(tarvexMissing_);                              \
    } while (0)
