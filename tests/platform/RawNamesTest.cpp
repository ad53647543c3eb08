// File names that are not valid UTF-8: listed by their real bytes or not at all.
#include "platform/Paths.h"
#include "shared/FileProcs.h"
#include "tests/support/CurrentDirGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Pins down how names whose bytes are not valid UTF-8 are treated in listings and lookups. A table
// checks the bare round-trip rule first; the fixture then builds a real base folder with good and
// bad names side by side for listMatching, FileExists and resolvePath. The bad names are made and
// removed by their bytes with POSIX calls, because a QString cannot carry them. Both folder tests
// make the game folder current, since the paths they ask for are relative.
struct RawName {
    const char *label;
    QByteArray bytes;
    bool roundTrips;
};

void PrintTo(const RawName &r, std::ostream *os)
{
    *os << r.label;
}

class NameRoundTrip : public ::testing::TestWithParam<RawName> { };

TEST_P(NameRoundTrip, OnlyValidUtf8ComesBack)
{
    EXPECT_EQ(platform::nameRoundTrips(GetParam().bytes), GetParam().roundTrips);
}

// EF BF BD is the replacement character properly encoded, so it comes back as it was: meeting
// U+FFFD in the decoded text does not by itself prove a bad name. ED A0 80 encodes a surrogate and
// C0 AF is a slash in two bytes; UTF-8 forbids both.
INSTANTIATE_TEST_SUITE_P(Names, NameRoundTrip,
    ::testing::Values(RawName { "ascii", "dm1.bsp", true },
        RawName { "utf8_accent", "caf\xc3\xa9.cfg", true },
        RawName { "utf8_replacement_char_itself", "x\xef\xbf\xbd.cfg", true },
        RawName { "latin1_accent", "caf\xe9.cfg", false }, RawName { "lone_ff", "\xff", false },
        RawName { "encoded_surrogate", "a\xed\xa0\x80.cfg", false },
        RawName { "overlong_slash", "a\xc0\xaf.cfg", false }),
    [](const auto &info) { return std::string(info.param.label); });

void touchRaw(const QString &dir, const QByteArray &name)
{
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ::close(fd);
}

class GameFolderWithRawNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(game.path()).mkpath(u"base"_s));
        base = game.path() + u"/base"_s;
        touchRaw(base, "caf\xe9.cfg");
        touchRaw(base, "caf\xc3\xa9.cfg");
        touchRaw(base, "plain.cfg");
        const QByteArray badDir = QFile::encodeName(base) + QByteArray("/dir\xe9");
        ASSERT_EQ(::mkdir(badDir.constData(), 0755), 0);
    }
    // Qt removes a folder by the text of its names, so the undecodable ones go by their bytes.
    void TearDown() override
    {
        ::unlink(QByteArray(QFile::encodeName(base) + QByteArray("/caf\xe9.cfg")).constData());
        ::rmdir(QByteArray(QFile::encodeName(base) + QByteArray("/dir\xe9")).constData());
    }
    QTemporaryDir game;
    QString base;
};

TEST_F(GameFolderWithRawNames, ListingsOfferOnlyNamesThatExist)
{
    const testsupport::CurrentDirGuard cwd(game.path());
    const QStringList names = platform::listMatching(u"base\\*"_s);
    EXPECT_EQ(names, (QStringList { u"caf\u00e9.cfg"_s, u"plain.cfg"_s }));
    for (const QString &n : names)
        EXPECT_TRUE(QFileInfo::exists(base + u"/"_s + n)) << n.toStdString();
    // The folder with the E9 byte is the only entry that dir* could match, so the result must be
    // empty and FileExists must agree.
    EXPECT_TRUE(platform::listMatching(u"base\\dir*"_s, platform::EntryKind::Dirs).isEmpty());
    EXPECT_FALSE(FileExists(u"base\\dir*"_s));
}

TEST_F(GameFolderWithRawNames, ACaseInsensitiveLookupNeverLandsOnAnUndecodableName)
{
    const testsupport::CurrentDirGuard cwd(game.path());
    // The bad name reads as "caf\uFFFD.cfg"; a lookup of that text must not pretend to find it.
    const QString asked = u"base\\CAF\uFFFD.CFG"_s;
    // With no match the asked text comes back with only its backslash turned into a slash. The
    // last check shows that a real match returns the name on disk, and that case is ignored beyond
    // ASCII too.
    EXPECT_EQ(platform::resolvePath(asked), u"base/CAF\uFFFD.CFG"_s);
    EXPECT_FALSE(FileExists(asked));
    EXPECT_EQ(platform::resolvePath(u"base\\CAF\u00c9.CFG"_s), u"base/caf\u00e9.cfg"_s);
}

} // namespace
