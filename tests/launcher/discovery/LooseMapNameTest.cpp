// A loose map file's map name.
#include "launcher/discovery/MapList.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Checks that LooseMapName keeps what stands before the first ".bsp", found ignoring case.
struct LooseCase {
    const char *file;
    const char *map;
};

void PrintTo(const LooseCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.file));
}

class LooseMapNameTest : public ::testing::TestWithParam<LooseCase> { };

TEST_P(LooseMapNameTest, BeforeTheFirstBsp)
{
    EXPECT_EQ(LooseMapName(QString::fromLatin1(GetParam().file)), QString::fromLatin1(GetParam().map));
}

// "dm1.bsp.bsp" is cut at the first match, and "a.bspx" at a match inside a longer extension. The
// last literals are split because "e" is a hex digit and would otherwise be read as part of the
// \xdf escape.
INSTANTIATE_TEST_SUITE_P(Rule, LooseMapNameTest,
    ::testing::Values(LooseCase { "dm1.bsp", "dm1" }, LooseCase { "DM1.BSP", "DM1" },
        LooseCase { "dm1.bsp.bsp", "dm1" }, LooseCase { "x.BsP", "x" }, LooseCase { ".bsp", "" },
        LooseCase { "a.bspx", "a" },
        LooseCase { "stra\xdf"
                    "e.bsp",
            "stra\xdf"
            "e" }));

} // namespace
