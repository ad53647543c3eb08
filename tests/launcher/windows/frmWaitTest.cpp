// The wait window's count-down, launch and cancel.
#include "launcher/windows/frmWait.h"

#include "shared/DebugLog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives the wait window by calling Timer1_Timer() directly, so no test waits for real seconds.
// open() gives each window its own counter from delays, the switches in run, and callbacks that
// only count launches in runs and program ends in ends. A test that needs other switches sets run
// before it calls open().
class frmWaitTest : public ::testing::Test {
protected:
    // Each window counts down its own delay, as the main window hands over the option's.
    std::unique_ptr<frmWait> open(int delay)
    {
        int &counted = delays.emplace_back(delay);
        return std::make_unique<frmWait>(
            counted, run, [this] { ++runs; }, [this] { ++ends; }, [this] { return ends > 0; });
    }
    // The run's switches.
    RunContext run;
    // The windows keep references into this container. A deque leaves them valid when
    // emplace_back() adds another element, which a vector would not when it grows.
    std::deque<int> delays;
    int runs = 0;
    int ends = 0;
};

TEST_F(frmWaitTest, CountsDownOnceASecondThenPressesRun)
{
    auto wait = open(3);
    EXPECT_EQ(wait->windowTitle(), u"Launch SiN  : 3"_s);
    EXPECT_EQ(wait->findChild<QLabel *>(u"lblInfo"_s)->text(), u"Press 'Cancel' to cancel launching SiN"_s);
    auto *timer = wait->findChild<QTimer *>(u"Timer1"_s);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());

    wait->Timer1_Timer();
    EXPECT_EQ(wait->windowTitle(), u"Launch SiN : 2"_s);
    EXPECT_EQ(delays.back(), 2) << "the delay counts down in place";
    wait->Timer1_Timer();
    EXPECT_EQ(wait->windowTitle(), u"Launch SiN : 1"_s);
    EXPECT_EQ(runs, 0);
    // The third tick takes the delay from 1 to 0 and launches in the same step; there is no
    // further second at 0.
    wait->Timer1_Timer();
    EXPECT_EQ(wait->windowTitle(), u"Launch SiN : 0"_s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ends, 0) << "no /end";
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(wait->result(), QDialog::Accepted);
    wait->Timer1_Timer();
    EXPECT_EQ(runs, 1) << "a late tick launches nothing more";
    EXPECT_EQ(delays.back(), 0);
}

TEST_F(frmWaitTest, WithEndTheProgramEndsAfterTheLaunch)
{
    run = RunContext::FromCommandLine(u"/go:wait 1 /END"_s);
    auto wait = open(1);
    wait->Timer1_Timer();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(frmWaitTest, CancelAndEscapeLaunchNothing)
{
    auto wait = open(2);
    auto *cancel = wait->findChild<QPushButton *>(u"cmdCancel"_s);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), u"&Cancel"_s);
    EXPECT_TRUE(cancel->isDefault()) << "Enter presses it";
    cancel->click();
    EXPECT_FALSE(wait->findChild<QTimer *>(u"Timer1"_s)->isActive());
    EXPECT_EQ(wait->result(), QDialog::Rejected);
    // A tick that arrives after the cancel must not lead to a launch.
    wait->Timer1_Timer();
    EXPECT_EQ(runs, 0);

    auto other = open(2);
    other->reject(); // the Escape key
    // Two ticks would take the delay of 2 down to 0 and launch, had the window not been rejected.
    other->Timer1_Timer();
    other->Timer1_Timer();
    EXPECT_EQ(runs, 0);
}
