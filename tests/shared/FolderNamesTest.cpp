// The one folder-name test and the game directory of the mod box.
#include "shared/FolderNames.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks which mod names count as one plain folder name, and which game directory a mod text leads
// to. The two functions are tested apart because GameDirFor does no checking of its own: a caller
// has to ask IsPlainFolderName first.
struct NameCase {
    const char16_t *name;
    bool plain;
};

class PlainFolderName : public ::testing::TestWithParam<NameCase> { };

TEST_P(PlainFolderName, KeepsAModNameOneFolderBesideBase)
{
    const NameCase c = GetParam();
    EXPECT_EQ(IsPlainFolderName(QString::fromUtf16(c.name)), c.plain)
        << QString::fromUtf16(c.name).toStdString();
}

// Blanks inside a name and a leading dot are fine, but a name of blanks alone is refused, as are
// "." and "..", separators, wildcards and a drive prefix such as "c:mod".
INSTANTIATE_TEST_SUITE_P(Names, PlainFolderName,
    ::testing::Values(NameCase { u"ctf", true }, NameCase { u"Redemption", true },
        NameCase { u"my mod", true }, NameCase { u".hidden", true }, NameCase { u"", false },
        NameCase { u" ", false }, NameCase { u"   ", false }, NameCase { u"*", false },
        NameCase { u"c*", false }, NameCase { u"?", false }, NameCase { u"ct?", false },
        NameCase { u".", false }, NameCase { u"..", false }, NameCase { u"../x", false },
        NameCase { u"a/b", false }, NameCase { u"a\\b", false }, NameCase { u"/abs", false },
        NameCase { u"C:", false }, NameCase { u"c:mod", false }, NameCase { u"a\"b", false },
        NameCase { u"a;b", false }, NameCase { u"a|b", false }, NameCase { u"a<b>", false }));

TEST(GameDirFor, IsTheModTextOrBase)
{
    EXPECT_EQ(GameDirFor(QString()), u"base"_s);
    EXPECT_EQ(GameDirFor(u"ctf"_s), u"ctf"_s);
    // Taken as it stands: the name test is the caller's.
    EXPECT_EQ(GameDirFor(u" "_s), u" "_s);
}

} // namespace
