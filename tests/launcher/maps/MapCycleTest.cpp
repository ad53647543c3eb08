// The map cycle list: its stored form.
#include "launcher/maps/MapCycle.h"

#include "platform/SettingsStore.h"
#include "tests/launcher/maps/MapsTestSupport.h"
#include "tests/support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace mapstest;

namespace {

// Checks that the map cycle list keeps its exact text whether it is split and joined in memory or
// stored and read again. The split cases work on strings alone. The stored cases put hand-written
// ini bytes where the settings store keeps its file and read them as text, and the last test saves
// through the store itself. Both storage tests construct a TempEnv before a settings path is asked
// for.
void writeIni(const QByteArray &bytes)
{
    const QString path = platform::SettingsStore::filePath(u"Tarvex"_s);
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct SplitCase {
    const char *text;
    QStringList entries;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.text));
}

class SplitMapListTest : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitMapListTest, EveryCommaSplitsAndJoiningGivesTheTextBack)
{
    const QString text = QString::fromLatin1(GetParam().text);
    EXPECT_EQ(SplitMapList(text), GetParam().entries);
    EXPECT_EQ(JoinMapList(SplitMapList(text)), text);
}

// An empty piece counts as an entry: "dm1,," style gaps and a trailing comma each give one. Only
// the empty text gives no entries at all. Repeats and spellings that differ in case all stay.
INSTANTIATE_TEST_SUITE_P(Texts, SplitMapListTest,
    ::testing::Values(SplitCase { "", {} }, SplitCase { "dm1", { u"dm1"_s } },
        SplitCase { "dm1,ctf/castle", { u"dm1"_s, u"ctf/castle"_s } },
        SplitCase { "dm1,,dm2", { u"dm1"_s, QString(), u"dm2"_s } },
        SplitCase { "dm1,", { u"dm1"_s, QString() } },
        SplitCase { "dm1,DM1,dm1", { u"dm1"_s, u"DM1"_s, u"dm1"_s } }));

struct StoredCase {
    const char *ini;
    const char *read;
};

void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << testsupport::CaseName(QString::fromLatin1(c.ini));
}

class StoredMapList : public ::testing::TestWithParam<StoredCase> {
protected:
    testsupport::TempEnv env;
};

TEST_P(StoredMapList, ReadsBackAsTheSameTextEvenWhenEditedByHand)
{
    writeIni(QByteArray("[Settings]\r\n") + GetParam().ini + "\r\n");
    EXPECT_EQ(ReadMapList(), QString::fromLatin1(GetParam().read));
}

// Unquoted, QSettings hands the value over as a list; blanks around the pieces are its own to drop.
INSTANTIATE_TEST_SUITE_P(Ini, StoredMapList,
    ::testing::Values(StoredCase { "MapList=dm1,dm2", "dm1,dm2" },
        StoredCase { "MapList=\"dm1,dm2\"", "dm1,dm2" },
        StoredCase { "MapList=dm1,,ctf/castle,", "dm1,,ctf/castle," }, StoredCase { "MapList=dm1", "dm1" },
        StoredCase { "MapList=", "" }, StoredCase { "Other=1", "" },
        StoredCase { "MapList=dm1 , dm2", "dm1,dm2" }));

TEST(StoredMapListWrite, SavedTextReadsBackExactly)
{
    testsupport::TempEnv env;
    // The second text has blanks at its ends, which an unquoted hand-written value would lose.
    // Each save must also replace the one before it, down to the empty text.
    for (const QString &text : { u"dm1,ctf/castle,,DM3"_s, u" dm1, dm2 "_s, QString() }) {
        ASSERT_TRUE(SaveMapList(text));
        EXPECT_EQ(ReadMapList(), text);
        EXPECT_EQ(StoredMapListText(), text);
    }
}

} // namespace
