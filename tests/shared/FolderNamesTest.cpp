// The one folder-name test and "is base", as the launcher's folders and the
// add-in's bot file use them, and the game directory of the mod box.
#include "shared/FolderNames.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

struct NameCase {
    QString name;
    bool plain;
};

// Shows the folder name in place of the struct's bytes when a row is listed or fails.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.name);
}

class PlainFolderName : public ::testing::TestWithParam<NameCase> { };

TEST_P(PlainFolderName, KeepsAModNameOneFolderBesideBase)
{
    const NameCase c = GetParam();
    EXPECT_EQ(IsPlainFolderName(c.name), c.plain) << c.name.toStdString();
}

// Blank-only names, wildcards, separators and drive colons are refused, yet a blank inside a name
// or a leading dot is fine: .hidden passes while . and .. do not. The _s literal knows its own
// length, so the null in the last row reaches the test instead of ending the name at Red. The
// lambda supplies the test names, which GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(Names, PlainFolderName,
    ::testing::Values(NameCase { u"ctf"_s, true }, NameCase { u"Redemption"_s, true },
        NameCase { u"my mod"_s, true }, NameCase { u".hidden"_s, true }, NameCase { u""_s, false },
        NameCase { u" "_s, false }, NameCase { u"   "_s, false }, NameCase { u"*"_s, false },
        NameCase { u"c*"_s, false }, NameCase { u"?"_s, false }, NameCase { u"ct?"_s, false },
        NameCase { u"."_s, false }, NameCase { u".."_s, false }, NameCase { u"../x"_s, false },
        NameCase { u"a/b"_s, false }, NameCase { u"a\\b"_s, false }, NameCase { u"/abs"_s, false },
        NameCase { u"C:"_s, false }, NameCase { u"c:mod"_s, false }, NameCase { u"a\"b"_s, false },
        NameCase { u"a;b"_s, false }, NameCase { u"a|b"_s, false }, NameCase { u"a<b>"_s, false },
        // The bot file's mod folder.
        NameCase { u"../etc"_s, false }, NameCase { u"/tmp"_s, false }, NameCase { u"x*"_s, false },
        NameCase { u"Red\0emption"_s, false }),
    [](const auto &info) { return testsupport::CaseName(info.param.name); });

// A directory text and whether it counts as the base folder.
struct BaseCase {
    QString dir;
    bool base;
};

void PrintTo(const BaseCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(c.dir);
}

class IsBaseDirTest : public ::testing::TestWithParam<BaseCase> { };

TEST_P(IsBaseDirTest, IgnoresCaseAsAGamePathDoes)
{
    EXPECT_EQ(IsBaseDir(GetParam().dir), GetParam().base);
}

// The row with U+017F, the long s, expects true because Unicode case folding maps that letter to
// s; a comparison that folds ASCII alone would fail it. The whole text has to match and nothing is
// trimmed, so a trailing blank, a letter more or less, or a path below base gives false.
INSTANTIATE_TEST_SUITE_P(Dirs, IsBaseDirTest,
    ::testing::Values(BaseCase { u"base"_s, true }, BaseCase { u"BASE"_s, true },
        BaseCase { u"Base"_s, true }, BaseCase { u"ba\u017Fe"_s, true }, BaseCase { u"ctf"_s, false },
        BaseCase { u""_s, false }, BaseCase { u"base "_s, false }, BaseCase { u"bases"_s, false },
        BaseCase { u"bas"_s, false }, BaseCase { u"base\\maps"_s, false }),
    [](const auto &info) { return testsupport::CaseName(info.param.dir); });

TEST(GameDirFor, IsTheModTextOrBase)
{
    // A null mod text, meaning no mod is chosen, falls back to base.
    EXPECT_EQ(GameDirFor(QString()), u"base"_s);
    EXPECT_EQ(GameDirFor(u"ctf"_s), u"ctf"_s);
    // Taken as it stands: the name test is the caller's.
    EXPECT_EQ(GameDirFor(u" "_s), u" "_s);
}

} // namespace
