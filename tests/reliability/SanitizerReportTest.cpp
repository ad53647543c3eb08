// The one leak report the launcher runs let pass is Qt's own thread data; any
// report with a frame of ours, another size or another kind still fails a run.
#include "LauncherRun.h"

#include <gtest/gtest.h>

namespace {

// An unrelated Qt warning stands first, so the report has to be searched for within the output.
const QByteArray kHead = "QStandardPaths: XDG_RUNTIME_DIR not set\n\n"
                         "=================================================================\n"
                         "==27590==ERROR: LeakSanitizer: detected memory leaks\n\n";
// Frame 0 names no Qt library and passes only as the allocator; frame 1 lies in Qt Core.
const QByteArray kQtBlock = "Direct leak of 152 byte(s) in 1 object(s) allocated from:\n"
                            "    #0 0x7f7e4f0b94c8 in operator new(unsigned long) "
                            "../../../../src/libsanitizer/asan/asan_new_delete.cpp:95\n"
                            "    #1 0x7f7e4d9f3481  (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1f3481)\n\n";
// Same size and kind as kQtBlock, and it ends in Qt Core as well. Only frame 1 differs, so the
// frame check alone must refuse it.
const QByteArray kOurBlock
    = "Direct leak of 152 byte(s) in 1 object(s) allocated from:\n"
      "    #0 0x7f7e4f0b94c8 in operator new(unsigned long) "
      "../../../../src/libsanitizer/asan/asan_new_delete.cpp:95\n"
      "    #1 0x55c830fdcbb8 in frmMain::Load() /work/launcher/shell/ui/frmMain.cpp:800\n"
      "    #2 0x7f7e4d9f3481  (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1f3481)\n\n";
const QByteArray kTail = "SUMMARY: AddressSanitizer: 152 byte(s) leaked in 1 allocation(s).\n";

// passes means that sanitizerReport() returns nothing for err. The name also becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Report {
    const char *name;
    QByteArray err;
    bool passes;
};

// GoogleTest uses this to show a case by its name instead of dumping the bytes of the struct.
void PrintTo(const Report &r, std::ostream *os)
{
    *os << r.name;
}

class SanitizerReportTest : public ::testing::TestWithParam<Report> { };

TEST_P(SanitizerReportTest, OnlyQtsThreadDataPasses)
{
    const Report &r = GetParam();
    EXPECT_EQ(reliability::sanitizerReport(r.err).isEmpty(), r.passes);
}

// replace() changes the array in place, so it works on a copy and leaves the constant alone.
QByteArray otherSize()
{
    return QByteArray(kQtBlock).replace("152 byte(s)", "24 byte(s)");
}

// Each failing leak case breaks one condition: a foreign frame, the size or the kind. In
// "QtThreadDataAndAnError" the leak itself is excused, but the error after the summary has a mark
// of its own and must still be reported.
INSTANTIATE_TEST_SUITE_P(Reports, SanitizerReportTest,
    ::testing::Values(Report { "nothing", "QStandardPaths: XDG_RUNTIME_DIR not set\n", true },
        Report { "QtThreadData", kHead + kQtBlock + kTail, true },
        Report { "QtThreadDataTwice", kHead + kQtBlock + kQtBlock + kTail, true },
        Report { "AFrameOfOurs", kHead + kOurBlock + kTail, false },
        Report { "QtThreadDataAndOurs", kHead + kQtBlock + kOurBlock + kTail, false },
        Report { "AnotherSize", kHead + otherSize() + kTail, false },
        Report {
            "AnIndirectLeak", kHead + QByteArray(kQtBlock).replace("Direct", "Indirect") + kTail, false },
        Report { "QtThreadDataAndAnError",
            kHead + kQtBlock + kTail + "==1==ERROR: AddressSanitizer: heap-use-after-free\n", false },
        Report { "UndefinedBehaviour", "x.cpp:3:5: runtime error: signed integer overflow\n", false }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
