// Case-insensitive resolution of game paths, wildcard listing and the per-user folders.
#include "platform/Paths.h"

#include "tests/support/CurrentDirGuard.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <time.h>

using namespace Qt::StringLiterals;

namespace {

// A game folder with names in mixed case, and two names that differ only in case.
class GameFolder : public ::testing::Test {
protected:
    // The tree is built first and only then made current. The names cover what the tests need:
    // different case, no extension, a leading dot, and folders beside files.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Redemption and redemption are two folders only on a file system that tells case apart.
        // Elsewhere the second mkpath would succeed on the first folder, and rows that expect both
        // names would fail.
        for (const char *d : { "base/maps", "base/Maps2", "Redemption", "redemption" })
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(d)));
        for (const char *f : { "base/maps/DM1.bsp", "base/maps/dm2.bsp", "base/maps/Dm2.BSP",
                 "base/maps/ctf.txt", "base/maps/noext", "base/pak0.sin", "base/.hidden.cfg", "SiN.exe" })
            touch(QString::fromLatin1(f));
        // The rows use relative paths such as base\maps\dm1.bsp, so they only mean something while
        // the temporary folder is the current one.
        guard = std::make_unique<testsupport::CurrentDirGuard>(dir.path());
    }
    // Opening for writing creates an empty file, or empties one that exists. A new entry also
    // moves the modification time of the folder holding it, which the aged tests below depend on.
    void touch(const QString &rel)
    {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    // Declared after dir and therefore destroyed before it, so the guard is gone by the time the
    // temporary folder is deleted. It is a pointer because it can only be made once the folder
    // exists.
    std::unique_ptr<testsupport::CurrentDirGuard> guard;
};

// One lookup: input is written as the game would write it, expected has forward slashes and the
// spelling found on disk. Both the fresh and the aged suite run these rows.
struct ResolveRow {
    const char *name;
    QString input;
    QString expected;
};
// GoogleTest finds this by argument type and prints the row's name in a failure, instead of the
// raw bytes of the struct.
void PrintTo(const ResolveRow &row, std::ostream *os)
{
    *os << row.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one GameFolder already has.
class ResolvePath : public GameFolder, public ::testing::WithParamInterface<ResolveRow> { };

TEST_P(ResolvePath, FindsEachComponentIgnoringCase)
{
    EXPECT_EQ(platform::resolvePath(GetParam().input), GetParam().expected);
}

// An exact spelling wins over other candidates. BASE\MAPS\DM2.BSP matches neither file exactly, so
// the first in sorted order is taken: Dm2.BSP comes before dm2.bsp because 'D' (0x44) is below 'd'
// (0x64). From the first missing component on, the text stays as written apart from its
// separators, so New\X.bsp becomes New/X.bsp.
const ResolveRow kResolveRows[] = { ResolveRow {
                                        "case_differs", u"base\\MAPS\\dm1.BSP"_s, u"base/maps/DM1.bsp"_s },
    ResolveRow { "exact_wins_lower", u"base\\maps\\dm2.bsp"_s, u"base/maps/dm2.bsp"_s },
    ResolveRow { "exact_wins_mixed", u"base\\maps\\Dm2.BSP"_s, u"base/maps/Dm2.BSP"_s },
    ResolveRow { "several_candidates_first_sorted", u"BASE\\MAPS\\DM2.BSP"_s, u"base/maps/Dm2.BSP"_s },
    ResolveRow { "folders_differ_only_in_case", u"redemption"_s, u"redemption"_s },
    ResolveRow { "missing_kept_as_written", u"BASE\\maps\\New\\X.bsp"_s, u"base/maps/New/X.bsp"_s },
    ResolveRow { "trailing_separator", u"Base\\MAPS\\"_s, u"base/maps/"_s },
    ResolveRow { "forward_slashes", u"base/Maps/dm1.bsp"_s, u"base/maps/DM1.bsp"_s },
    ResolveRow { "hidden_file", u"base\\.HIDDEN.cfg"_s, u"base/.hidden.cfg"_s },
    ResolveRow { "program", u"sin.EXE"_s, u"SiN.exe"_s }, ResolveRow { "empty", QString(), QString() } };
// The row name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ResolvePath, ::testing::ValuesIn(kResolveRows),
    [](const auto &info) { return std::string(info.param.name); });

// The same game folder with every folder last changed an hour ago: lookups are
// answered from the names kept since the first reading.
class AgedGameFolder : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        QStringList folders { dir.path() };
        for (const char *d : { "base", "base/maps", "base/Maps2", "Redemption", "redemption" })
            folders << dir.filePath(QString::fromLatin1(d));
        // Done after the whole tree exists, since creating an entry would set its folder's
        // modification time to now again.
        for (const QString &folder : folders)
            age(folder);
    }
    // Moves the access and modification times back. The kernel still stamps the change time with
    // the present moment, and utimensat cannot set that one.
    static void age(const QString &folder, time_t seconds = 3600)
    {
        struct timespec times[2] {};
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= seconds;
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
    }
};

class ResolvePathAged : public AgedGameFolder, public ::testing::WithParamInterface<ResolveRow> { };

TEST_P(ResolvePathAged, FindsEachComponentIgnoringCase)
{
    // Twice: the second answer comes from the names kept.
    EXPECT_EQ(platform::resolvePath(GetParam().input), GetParam().expected);
    EXPECT_EQ(platform::resolvePath(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KeptNames, ResolvePathAged, ::testing::ValuesIn(kResolveRows),
    [](const auto &info) { return std::string(info.param.name); });

// Counts folder readings rather than measuring time. The counter runs on across tests in the
// process, so only differences from before are compared.
TEST_F(AgedGameFolder, AFolderIsReadOnceUntilItChanges)
{
    for (int i = 0; i < 300; ++i)
        touch(u"base/maps/Loose"_s + QString::number(i) + u".bsp"_s);
    // The 300 new files made the folder look freshly changed; without this its names would be read
    // again for each lookup.
    age(dir.filePath(u"base/maps"_s));
    const int before = platform::folderReadsForLookups();
    for (int i = 0; i < 300; i += 7)
        EXPECT_EQ(platform::resolvePath(u"base\\maps\\LOOSE"_s + QString::number(i) + u".BSP"_s),
            u"base/maps/Loose"_s + QString::number(i) + u".bsp"_s);
    // A missing name is also answered from the names kept, and comes back as written.
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\loose300.bsp"_s), u"base/maps/loose300.bsp"_s);
    // The loop makes 43 lookups (i = 0, 7, ... 294) and the missing name makes one more; all 44
    // together cost a single reading.
    EXPECT_EQ(platform::folderReadsForLookups() - before, 1);

    // A new name is found at once; a folder changed just now is read for every
    // lookup, since a second change within its clock's tick would leave it looking the same.
    touch(u"base/maps/Loose300.bsp"_s);
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\loose300.bsp"_s), u"base/maps/Loose300.bsp"_s);
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\LOOSE300.BSP"_s), u"base/maps/Loose300.bsp"_s);
    // One reading from before the new file plus one for each of the two lookups after it.
    EXPECT_EQ(platform::folderReadsForLookups() - before, 3);
}

TEST_F(AgedGameFolder, AChangeWhoseTimeIsPutBackIsStillSeen)
{
    // This first lookup makes the folder's names known, so the later one could be answered with
    // the outdated DM1.bsp.
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\dm1.bsp"_s), u"base/maps/DM1.bsp"_s);
    // As an archive tool restores a folder's time after filling it: the same
    // modification time, a new change time.
    const QByteArray maps = QFile::encodeName(dir.filePath(u"base/maps"_s));
    struct stat before { };
    ASSERT_EQ(::stat(maps.constData(), &before), 0);
    ASSERT_TRUE(QFile::rename(dir.filePath(u"base/maps/DM1.bsp"_s), dir.filePath(u"base/maps/Dm1.bsp"_s)));
    // utimensat takes the access time first and the modification time second. Both are the values
    // from before the rename, which leaves only the change time to give it away.
    const struct timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, maps.constData(), times, 0), 0);
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\dm1.bsp"_s), u"base/maps/Dm1.bsp"_s);
}

TEST_F(AgedGameFolder, FoldsCaseBeyondAscii)
{
    touch(u"base/maps/\u00c4rger.bsp"_s);
    age(dir.filePath(u"base/maps"_s));
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\\u00e4RGER.BSP"_s), u"base/maps/\u00c4rger.bsp"_s);
    EXPECT_EQ(platform::resolvePath(u"base\\maps\\\u00e4rger.bsp"_s), u"base/maps/\u00c4rger.bsp"_s);
}

TEST_F(GameFolder, AbsolutePathsAndOtherBases)
{
    const QString root = QDir(dir.path()).canonicalPath();
    EXPECT_EQ(platform::resolvePath(root + u"\\BASE\\pak0.SIN"_s), root + u"/base/pak0.sin"_s);
    EXPECT_EQ(platform::resolvePathIn(root + u"/base"_s, u"MAPS\\ctf.TXT"_s), root + u"/base/maps/ctf.txt"_s);
    // Moves away from the game folder, so that the next lookup can only succeed through the base
    // it is given.
    QDir::setCurrent(u"/"_s);
    EXPECT_EQ(platform::resolvePathIn(root, u"base\\MAPS"_s), root + u"/base/maps"_s);
}

// expected holds bare names without their folder, and the comparison includes their order.
struct ListRow {
    const char *name;
    QString pattern;
    platform::EntryKind kind;
    QStringList expected;
};
void PrintTo(const ListRow &row, std::ostream *os)
{
    *os << row.name;
}

class ListMatching : public GameFolder, public ::testing::WithParamInterface<ListRow> { };

TEST_P(ListMatching, MatchesNamesIgnoringCase)
{
    EXPECT_EQ(platform::listMatching(GetParam().pattern, GetParam().kind), GetParam().expected);
}

using platform::EntryKind;
// Names sort without regard to case, with ties broken by the exact spelling: ctf.txt, DM1.bsp,
// Dm2.BSP, dm2.bsp, noext. As a set, [m] would match the folder maps; the empty result shows that
// brackets stand for themselves.
INSTANTIATE_TEST_SUITE_P(Patterns, ListMatching,
    ::testing::Values(ListRow { "star_ext", u"BASE\\maps\\*.bsp"_s, EntryKind::Files,
                          { u"DM1.bsp"_s, u"Dm2.BSP"_s, u"dm2.bsp"_s } },
        ListRow { "question_mark", u"base\\maps\\dm?.bsp"_s, EntryKind::Files,
            { u"DM1.bsp"_s, u"Dm2.BSP"_s, u"dm2.bsp"_s } },
        ListRow { "star_dot_star_takes_names_without_dot", u"base\\maps\\*.*"_s, EntryKind::Files,
            { u"ctf.txt"_s, u"DM1.bsp"_s, u"Dm2.BSP"_s, u"dm2.bsp"_s, u"noext"_s } },
        ListRow { "no_wildcard", u"base\\maps\\DM1.BSP"_s, EntryKind::Files, { u"DM1.bsp"_s } },
        ListRow { "folders_only", u"*"_s, EntryKind::Dirs, { u"base"_s, u"Redemption"_s, u"redemption"_s } },
        ListRow { "files_only", u"*"_s, EntryKind::Files, { u"SiN.exe"_s } },
        ListRow { "both_and_hidden", u"base\\*"_s, EntryKind::Both,
            { u".hidden.cfg"_s, u"maps"_s, u"Maps2"_s, u"pak0.sin"_s } },
        ListRow { "bracket_is_literal", u"base\\[m]aps"_s, EntryKind::Both, {} },
        ListRow { "missing_folder", u"nothere\\*.bsp"_s, EntryKind::Files, {} },
        ListRow { "empty_name_is_all", u"base\\MAPS\\"_s, EntryKind::Files,
            { u"ctf.txt"_s, u"DM1.bsp"_s, u"Dm2.BSP"_s, u"dm2.bsp"_s, u"noext"_s } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Wildcard, WindowsPatternRules)
{
    EXPECT_TRUE(platform::wildcardMatch(u"*.BSP"_s, u"dm1.bsp"_s));
    // The first star takes "M_", the second "_x", and the question mark the "s" of .bsp.
    EXPECT_TRUE(platform::wildcardMatch(u"d*1*.b?p"_s, u"DM_1_x.bsp"_s));
    // The pattern has to cover the whole name, so a tail such as .bak is a mismatch.
    EXPECT_FALSE(platform::wildcardMatch(u"*.bsp"_s, u"dm1.bsp.bak"_s));
    // A question mark stands for exactly one character, not for none.
    EXPECT_FALSE(platform::wildcardMatch(u"dm?.bsp"_s, u"dm.bsp"_s));
    EXPECT_TRUE(platform::wildcardMatch(u"*"_s, QString()));
    EXPECT_FALSE(platform::wildcardMatch(u"#.bsp"_s, u"1.bsp"_s));
}

TEST(UserFolders, FollowTheEnvironmentOnEveryCall)
{
    testsupport::TempEnv env;
    EXPECT_EQ(platform::configHome(), env.configHome());
    EXPECT_EQ(platform::stateHome(), env.stateHome());
    EXPECT_EQ(platform::dataHome(), env.dataHome());
    EXPECT_EQ(platform::homeDir(), env.home());
    EXPECT_EQ(platform::defaultGameDir(), env.home() + u"/.wine/drive_c/SiN"_s);

    // The prefix ends in a slash, and the result must not contain a doubled one.
    env.set("WINEPREFIX", QByteArray("/opt/games/prefix/"));
    EXPECT_EQ(platform::defaultGameDir(), u"/opt/games/prefix/drive_c/SiN"_s);
    // No value, a relative path and an empty value each lead to the default below the home folder.
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("XDG_STATE_HOME", QByteArray("relative/is/ignored"));
    env.set("XDG_DATA_HOME", QByteArray());
    EXPECT_EQ(platform::configHome(), env.home() + u"/.config"_s);
    EXPECT_EQ(platform::stateHome(), env.home() + u"/.local/state"_s);
    EXPECT_EQ(platform::dataHome(), env.home() + u"/.local/share"_s);
}

} // namespace
