// The archive reader against headers that lie: it never reads or allocates more
// than the file and a sane entry count allow, reads in pieces, and never opens
// anything but a regular file.
#include "launcher/discovery/PakReader.h"
#include "shared/DebugLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Feeds the archive reader directories that are too large, cut short or split over several reads,
// and paths that are not regular files. The helpers make a 12-byte header and a directory of
// 64-byte entries, which the tests scan from a temporary file or from memory. Each test then
// compares the names added and the result, and where a log is passed, the exact text written to
// it. Memory use is measured in a child process.
void putInt32(QByteArray &b, qsizetype at, qint32 v)
{
    // Lowest byte first on any machine: 0x7ffffff0 is stored as f0 ff ff 7f.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF);
}

// Identification at 0, directory offset at 4, directory length at 8. The header takes 12 bytes, so
// a directory placed right behind it has offset 12.
QByteArray header(qint32 offset, qint32 length)
{
    QByteArray b("PACK", 4);
    b.append(8, '\0');
    putInt32(b, 4, offset);
    putInt32(b, 8, length);
    return b;
}

// count 64-byte entries "misc/n.dat", with "maps/m<i>.bsp" at the given places.
QByteArray directory(qint64 count, const QList<qint64> &mapsAt)
{
    QByteArray d(count * 64, '\0');
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray name = mapsAt.contains(i) ? QByteArray("maps/m" + QByteArray::number(i) + ".bsp")
                                                   : QByteArray("misc/" + QByteArray::number(i) + ".dat");
        // As many bytes are replaced as are put in, so later entries stay at multiples of 64 and
        // the rest of the entry stays zero.
        d.replace(i * 64, name.size(), name);
    }
    return d;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(u"pak0.sin"_s);
    QFile f(path);
    // ASSERT_TRUE needs a function returning void, so a helper that returns the path can only use
    // EXPECT_TRUE.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A 2 GiB archive that takes no disk: its header promises a directory of 0x7ffffff0 bytes.
QString sparseArchive(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"pak0.sin"_s);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The directory would end at 12 + 2147483632 = 2147483644, just inside the 2147483648 bytes of
    // the file. A check against the file's size alone would let it through, so the entry limit has
    // to refuse it.
    f.write(header(12, 0x7ffffff0));
    EXPECT_TRUE(f.resize(qint64(2) << 30));
    return path;
}

class PakBounds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A log that cannot be opened reads as empty, so a test for silence also passes when no log
    // file was ever made.
    QByteArray log() const
    {
        QFile f(DebugLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Members are initialised in the order they are declared, so this must stay above debugLog,
    // which is to use the temporary state folder.
    testsupport::TempEnv env;
    QTemporaryDir dir;
    // The debug log on, in the temporary state folder.
    const DebugLog debugLog = DebugLog::On();
};

TEST_F(PakBounds, AHugeSparseDirectoryIsSkippedWithoutReadingIt)
{
    const QString path = sparseArchive(dir);
    QStringList list { u"kept"_s };
    EXPECT_FALSE(ScanPakForMaps(path, list, debugLog));
    EXPECT_EQ(list, QStringList { u"kept"_s });
    // 2147483632 / 64 is 33554431.75, and only whole entries are counted.
    EXPECT_EQ(
        log(), "\t# skipping archive " + QFile::encodeName(path) + ": directory of 33554431 entries\r\n");
}

// Runs in a process of its own because ru_maxrss is the peak of a whole process, and memory used
// by earlier tests would count too.
int sparseScanChild(const QStringList &args)
{
    QStringList list;
    ScanPakForMaps(args.value(0), list, DebugLog());
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the division.
    printf("%ld\n", usage.ru_maxrss / 1024); // MiB
    return 0;
}
// The name here and the one passed to runChild must be the same.
const testsupport::ChildMode sparseScanMode("pak-sparse-scan", &sparseScanChild);

TEST_F(PakBounds, AHugeSparseDirectoryCostsNoMemory)
{
    const QString path = sparseArchive(dir);
    const testsupport::ChildResult child
        = testsupport::runChild(u"pak-sparse-scan"_s, { path }, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    bool isNumber = false;
    const int peakMiB = child.out.trimmed().toInt(&isNumber);
    ASSERT_TRUE(isNumber) << child.out.constData() << child.err.constData();
    // The claimed directory is almost 2048 MiB, four times this limit, which leaves ample room for
    // what the process itself needs.
    EXPECT_LT(peakMiB, 512) << "the directory the header claims was taken into memory";
}

TEST_F(PakBounds, TheDirectoryIsReadInPiecesAndEveryMapIsFound)
{
    // Two full reads and a last one of 952 entries. The maps sit at the first and last entry of
    // each read, where a slip at a boundary would lose or repeat one.
    const qint64 n = 2 * kPakEntriesPerRead + 952;
    const QList<qint64> at { 0, kPakEntriesPerRead - 1, kPakEntriesPerRead, 2 * kPakEntriesPerRead - 1,
        2 * kPakEntriesPerRead, n - 1 };
    const QString path = writeFile(dir, header(12, qint32(n * 64)) + directory(n, at));
    QStringList list;
    EXPECT_TRUE(ScanPakForMaps(path, list, debugLog));
    QStringList expected;
    for (qint64 i : at)
        expected << u"m%1.bsp"_s.arg(i);
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(PakBounds, ADirectoryCutByTheEndOfTheFileKeepsWhatWasReadAndIsLogged)
{
    // The header claims three times the n entries that are there. The first read is full and the
    // second gets only 10 entries, the last of them a map that must still be found.
    const qint64 n = kPakEntriesPerRead + 10;
    const QString path = writeFile(dir, header(12, qint32(3 * n * 64)) + directory(n, { 1, n - 1 }));
    QStringList list;
    EXPECT_FALSE(ScanPakForMaps(path, list, debugLog));
    EXPECT_EQ(list, (QStringList { u"m1.bsp"_s, u"m%1.bsp"_s.arg(n - 1) }));
    EXPECT_EQ(log(),
        "\t# skipping archive " + QFile::encodeName(path) + ": directory runs past the end of the file\r\n");
}

TEST_F(PakBounds, AtMostTheSaneNumberOfEntriesIsRead)
{
    const QByteArray atLimit = header(12, qint32(kMaxPakEntries * 64)) + directory(kMaxPakEntries, { 0 });
    QStringList list;
    EXPECT_TRUE(ScanPakBytes(atLimit, list));
    EXPECT_EQ(list, QStringList { u"m0.bsp"_s });

    // One entry more than the limit, with the whole directory really present, so only the count
    // can be the reason to refuse it. Not even the map in entry 0 is added.
    const QByteArray overLimit
        = header(12, qint32((kMaxPakEntries + 1) * 64)) + directory(kMaxPakEntries + 1, { 0 });
    list.clear();
    EXPECT_FALSE(ScanPakBytes(overLimit, list));
    EXPECT_TRUE(list.isEmpty());
    const QString path = writeFile(dir, overLimit);
    EXPECT_FALSE(ScanPakForMaps(path, list, debugLog));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(log(),
        "\t# skipping archive " + QFile::encodeName(path) + ": directory of "
            + QByteArray::number(kMaxPakEntries + 1) + " entries\r\n");
}

TEST_F(PakBounds, AFifoInPlaceOfAnArchiveIsNeverOpened)
{
    const QString path = dir.filePath(u"pak0.sin"_s);
    // Opening a FIFO for reading waits until someone writes, so the kind of file must be known
    // before it is opened.
    testsupport::StuckFifo fifo(path);
    ASSERT_TRUE(fifo.isValid());
    QStringList list;
    EXPECT_FALSE(ScanPakForMaps(path, list, debugLog));
    EXPECT_EQ(fifo.releases(), 0) << "the reader opened the FIFO and waited for a writer";
    EXPECT_EQ(log(), "\t# skipping archive " + QFile::encodeName(path) + ": not a regular file\r\n");
}

TEST_F(PakBounds, AFolderOrDeviceInPlaceOfAnArchiveIsSkipped)
{
    const QString folder = dir.filePath(u"pak1.sin"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString device = dir.filePath(u"pak2.sin"_s);
    // The link must be followed to see what it leads to: /dev/zero gives bytes without end and has
    // no real size to check against.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, device));
    QStringList list;
    EXPECT_FALSE(ScanPakForMaps(folder, list, debugLog));
    EXPECT_FALSE(ScanPakForMaps(device, list, debugLog));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(log(),
        "\t# skipping archive " + QFile::encodeName(folder) + ": not a regular file\r\n"
            + "\t# skipping archive " + QFile::encodeName(device) + ": not a regular file\r\n");
}

TEST_F(PakBounds, AMissingArchiveIsSkippedSilently)
{
    QStringList list;
    // A missing archive gives false like the others but writes no line, unlike something present
    // that cannot be used.
    EXPECT_FALSE(ScanPakForMaps(dir.filePath(u"pak9.sin"_s), list, debugLog));
    EXPECT_TRUE(log().isEmpty());
}

} // namespace
