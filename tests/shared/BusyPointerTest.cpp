// The one busy guard, as each of its users holds it: a step's hourglass, a
// busy window given back before its message, the normal pointer over a modal
// window opened from busy work, and guards inside guards.
#include "shared/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// One step of a row: a new guard, the last guard released early, or the last guard ended.
struct Step {
    enum Kind { Take, Release, End } kind;
    Qt::CursorShape shape = Qt::WaitCursor;
};

struct PointerCase {
    const char *name;
    std::vector<Step> steps;
    // The program's pointer after each step; none is no override at all.
    std::vector<std::optional<Qt::CursorShape>> after;
};

void PrintTo(const PointerCase &c, std::ostream *os)
{
    *os << c.name;
}

std::optional<Qt::CursorShape> overridePointer()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    if (!c) return std::nullopt;
    return c->shape();
}

class BusyPointerTest : public ::testing::TestWithParam<PointerCase> { };

TEST_P(BusyPointerTest, SetsAndGivesBackOnlyItsOwnPointer)
{
    const PointerCase &c = GetParam();
    ASSERT_EQ(c.steps.size(), c.after.size());
    ASSERT_EQ(overridePointer(), std::nullopt);
    std::vector<std::unique_ptr<BusyPointer>> guards;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step &s = c.steps[i];
        if (s.kind == Step::Take) guards.push_back(std::make_unique<BusyPointer>(s.shape));
        if (s.kind == Step::Release) guards.back()->release();
        if (s.kind == Step::End) guards.pop_back();
        EXPECT_EQ(overridePointer(), c.after[i]) << "after step " << i;
    }
    guards.clear();
    EXPECT_EQ(overridePointer(), std::nullopt);
}

constexpr Step take { Step::Take, Qt::WaitCursor };
constexpr Step takeArrow { Step::Take, Qt::ArrowCursor };
constexpr Step release { Step::Release };
constexpr Step end { Step::End };
constexpr std::optional<Qt::CursorShape> none;
constexpr std::optional<Qt::CursorShape> wait = Qt::WaitCursor;
constexpr std::optional<Qt::CursorShape> arrow = Qt::ArrowCursor;

INSTANTIATE_TEST_SUITE_P(Users, BusyPointerTest,
    ::testing::Values(
        // A launch step, the export, the map list's last wait.
        PointerCase { "OneStep", { take, end }, { wait, none } },
        // A profile read gives the window back before its message, then ends.
        PointerCase { "ReleasedBeforeItsEnd", { take, release, end }, { wait, none, none } },
        PointerCase {
            "ReleasedTwice", { take, take, release, release, end }, { wait, wait, wait, wait, wait } },
        // The options and welcome windows over a busy start.
        PointerCase { "ArrowOverTheHourglass", { take, takeArrow, end, end }, { wait, arrow, wait, none } },
        // A launch inside a step of the map list window.
        PointerCase { "Nested", { take, take, end, end }, { wait, wait, wait, none } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
