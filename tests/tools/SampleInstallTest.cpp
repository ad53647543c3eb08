// The sample installation: its shape, its archives and its stand-in game.
#include "tools/SampleInstall.h"

#include "tools/SamplePak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the value from four bytes, lowest first: 80 00 00 00 in hex gives 128. It does no length
// check of its own, so the caller must pass data with at least four bytes from that position on.
qint32 int32At(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    // Goes from the highest byte down. The cast to quint8 keeps a byte of 0x80 or more from being
    // sign-extended and spilling ones over the bytes already shifted in.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(b[at + i]);
    return static_cast<qint32>(v);
}

// The stored names of an archive, read with the given entry size.
QList<QByteArray> storedNames(const QByteArray &pak, int entrySize)
{
    const qint32 offset = int32At(pak, 4);
    const qint32 length = int32At(pak, 8);
    QList<QByteArray> names;
    // Takes whole entries only; leftover bytes shorter than an entry at the end of the directory
    // are passed over.
    for (qint32 at = offset; at + entrySize <= offset + length; at += entrySize) {
        // The last 8 bytes of an entry are the data offset and length, so the name field is 120
        // bytes in a 128-byte entry and 56 in a 64-byte one.
        QByteArray name = pak.mid(at, entrySize - 8);
        // A name that fills its field has no terminating zero and is then taken whole.
        names.append(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')));
    }
    return names;
}

// A file that cannot be opened reads as empty, so the comparisons with expected content fail
// instead of needing an error path.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SampleInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // half-made installation.
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(MakeSampleInstall(root(), &error)) << qPrintable(error);
    }
    QString root() const { return tmp.path() + u"/SiN"_s; }
    QString at(const QString &rel) const { return root() + u'/' + rel; }
    // googletest builds a new fixture for each test, so each gets its own folder and may write
    // into it, as the launch log does.
    QTemporaryDir tmp;
};

class SampleFileTest : public SampleInstallTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(SampleFileTest, Exists)
{
    EXPECT_TRUE(QFileInfo(at(QString::fromLatin1(GetParam()))).isFile()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Shape, SampleFileTest,
    ::testing::Values("base/maps/dm1.bsp", "base/maps/DM3.BSP", "base/demos/demo1.dm2",
        "base/video/intro.cin", "base/autoexec.cfg", "base/server.cfg", "base/default.cfg", "base/custom.cfg",
        "base/user.cfg", "base/startup.scr", "base/configs/keys.cfg", "base/config/mouse.cfg",
        "base/scripts/rocket.cfg", "base/macros/taunts.cfg", "base/macro/chat.cfg", "docs/readme.txt",
        "Redemption/gamex86.dll", "Redemption/botnames.cfg", "Redemption/pak0.sin", "ctf/maps/ctf1.bsp",
        "tools/readme.txt", "base/pak0.sin", "base/maps/dm1.scr", "base/maps/dm2.scr", "base/maps/dm1.pts",
        "base/demos/arena_run.dm2", "base/video/ending.cin", "ctf/maps/ctf1.scr", "ctf/demos/demo1.dm2",
        "ctf/demos/flagrun.dm2", "ctf/video/ctfintro.cin", "base/pak1.sin", "SiN.exe"));

TEST_F(SampleInstallTest, TheFolderThatIsNoModHoldsNothingAModIsKnownBy)
{
    // Hidden entries are not listed with these filters.
    const QStringList entries = QDir(at(u"tools"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(entries, QStringList { u"readme.txt"_s });
}

TEST_F(SampleInstallTest, TextFilesEndLinesWithCrLf)
{
    EXPECT_EQ(readAll(at(u"base/autoexec.cfg"_s)), QByteArray("// runs at every start\r\nexec user.cfg\r\n"));
}

TEST_F(SampleInstallTest, DemoHeadsNameTheirMapAfterTheMarkerWithinTheBytesRead)
{
    for (const auto &[file, map] : { std::pair { "base/demos/demo1.dm2", QByteArray("dm1") },
             std::pair { "base/demos/arena_run.dm2", QByteArray("Arena") },
             std::pair { "ctf/demos/demo1.dm2", QByteArray("ctf1") } }) {
        const QByteArray bytes = readAll(at(QString::fromLatin1(file)));
        ASSERT_GE(bytes.size(), 128) << file;
        const QByteArray head = bytes.left(128);
        // In the generated head the first byte of value 1 is at index 5, so the name starts at
        // index 7, after one more byte.
        const qsizetype marker = head.indexOf('\x01');
        ASSERT_GE(marker, 0) << file;
        // Comparing the carriage return too proves that the name ends there: "dm10" would not pass
        // for "dm1".
        EXPECT_EQ(head.mid(marker + 2, map.size() + 1), map + '\r') << file;
    }
}

TEST_F(SampleInstallTest, BaseArchivesComeInBothVariants)
{
    const QByteArray spak = readAll(at(u"base/pak0.sin"_s));
    ASSERT_EQ(spak.left(4), QByteArray("SPAK"));
    const QList<QByteArray> spakNames = storedNames(spak, 128);
    EXPECT_TRUE(spakNames.contains("maps/ctf/castle.bsp"));
    EXPECT_TRUE(spakNames.contains("textures/wall/brick1.swl"));
    EXPECT_TRUE(spakNames.contains("sound/door/open.wav"));
    // 56 bytes is all that a 64-byte entry can hold, so a longer name, here one of 70 bytes, shows
    // that the wide entries are really used.
    const bool hasLongMap = std::any_of(spakNames.begin(), spakNames.end(),
        [](const QByteArray &n) { return n.size() > 56 && n.startsWith("maps/") && n.endsWith(".bsp"); });
    EXPECT_TRUE(hasLongMap);

    const QByteArray pack = readAll(at(u"base/pak1.sin"_s));
    ASSERT_EQ(pack.left(4), QByteArray("PACK"));
    EXPECT_EQ(int32At(pack, 8) % 64, 0);
    const QList<QByteArray> packNames = storedNames(pack, 64);
    EXPECT_TRUE(packNames.contains("MAPS/Pakmap2.BSP"));
    EXPECT_TRUE(packNames.contains("textures/metal/plate.swl"));
    EXPECT_TRUE(packNames.contains("sound/weapons/shot.wav"));
}

TEST_F(SampleInstallTest, ArchiveDirectoryPointsAtEachMembersData)
{
    const QByteArray pak = readAll(at(u"Redemption/pak0.sin"_s));
    const qint32 offset = int32At(pak, 4);
    // The directory must end exactly where the file does.
    ASSERT_EQ(offset + int32At(pak, 8), pak.size());
    // The first entry begins at the directory offset; its data offset follows the 120-byte name
    // and its length comes 4 bytes later.
    const qint32 dataAt = int32At(pak, offset + 120);
    const qint32 dataLen = int32At(pak, offset + 124);
    EXPECT_EQ(pak.mid(dataAt, dataLen), QByteArray("data:maps/redm1.bsp"));
}

TEST_F(SampleInstallTest, GameStandInRecordsEachArgumentThenASeparator)
{
    const QString game = at(u"SiN.exe"_s);
    EXPECT_TRUE(QFileInfo(game).permissions().testFlag(QFile::ExeOwner));
    EXPECT_TRUE(QFileInfo(game).permissions().testFlag(QFile::ExeOther));
    EXPECT_TRUE(readAll(game).startsWith("#!/bin/sh\n"));

    // The second run has no arguments and must still leave its separator.
    for (const QStringList &args : { QStringList { u"+set"_s, u"game"_s, u"two words"_s }, QStringList {} }) {
        QProcess p;
        p.setWorkingDirectory(tmp.path()); // the log goes beside the game, wherever it starts
        p.start(game, args);
        ASSERT_TRUE(p.waitForFinished());
        ASSERT_EQ(p.exitCode(), 0);
    }
    // Both runs append to one log: three arguments and "--", then a lone "--". "two words" stays
    // on one line because the script quotes its arguments.
    EXPECT_EQ(readAll(at(u"launches.log"_s)), QByteArray("+set\ngame\ntwo words\n--\n--\n"));
}

TEST(SampleInstallErrors, AFileInTheWayIsReported)
{
    QTemporaryDir tmp;
    // A plain file where the root folder should go makes the first step, creating that folder,
    // fail.
    QFile blocker(tmp.path() + u"/SiN"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(MakeSampleInstall(tmp.path() + u"/SiN"_s, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
