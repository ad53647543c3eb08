// Files read whole are refused over 16 MiB, before a byte of them is read: a
// sparse file of gigabytes costs neither time nor memory.
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::kMaxReadBytes;

namespace {

const QString kTooLarge = u"the file is larger than 16 MiB, far more than it ever holds"_s;

// A file of size bytes that takes no room: ftruncate() inside the test's folder.
bool sparseFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    return ok;
}

// One reader of whole files, with what it says of a file it refuses.
struct Reader {
    const char *name;
    // The path it reads.
    std::function<QString()> path;
    // Reads; true when it took the file, reason set when it refused.
    std::function<bool(QString *reason)> read;
};

void PrintTo(const Reader &r, std::ostream *os)
{
    *os << r.name;
}

const QString kFile = u"file.txt"_s;

QString plainPath()
{
    return QDir(platform::configHome()).filePath(kFile);
}

const Reader kReaders[] = {
    { "RegularFile", plainPath,
        [](QString *reason) { return platform::readRegularFile(plainPath(), reason).has_value(); } },
    { "Text1252", plainPath,
        [](QString *reason) { return platform::readText1252(plainPath(), reason).has_value(); } },
    { "Lines1252", plainPath,
        [](QString *reason) { return platform::readLines1252(plainPath(), reason).has_value(); } },
    { "Settings", [] { return platform::SettingsStore::filePath(u"Tarvex"_s); },
        [](QString *reason) {
            platform::SettingsStore::Failure failure;
            const bool ok = platform::SettingsStore::readable(u"Tarvex"_s, &failure);
            *reason = failure.reason;
            // A refused file gives every key its default, and is not saved over.
            if (!ok) {
                EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"A"_s, u"d"_s), u"d"_s);
                EXPECT_FALSE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"A"_s, u"1"_s));
            }
            return ok;
        } },
    { "AddinSettings", [] { return platform::SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s); },
        [](QString *reason) {
            platform::SettingsStore::Failure failure;
            const bool ok = platform::SettingsStore::readable(u"Tarvex\\Addin\\Redemption"_s, &failure);
            *reason = failure.reason;
            return ok;
        } },
};

class ReadBound : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override
    {
        // No keyring: the secret store reads its file.
        env.set("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/tarvex-test-no-bus"));
    }
    testsupport::TempEnv env;
};

TEST_P(ReadBound, OneByteOverTheBoundIsRefusedUnread)
{
    ASSERT_TRUE(sparseFile(GetParam().path(), kMaxReadBytes + 1));
    QString reason;
    EXPECT_FALSE(GetParam().read(&reason));
    EXPECT_EQ(reason, kTooLarge);
}

TEST_P(ReadBound, ThreeGigabytesAreRefusedAsWell)
{
    ASSERT_TRUE(sparseFile(GetParam().path(), 3LL << 30));
    QString reason;
    EXPECT_FALSE(GetParam().read(&reason));
    EXPECT_EQ(reason, kTooLarge);
    EXPECT_EQ(QFileInfo(GetParam().path()).size(), 3LL << 30) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadBound, ::testing::ValuesIn(kReaders),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadBoundEdge, AFileOfExactlyTheBoundIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"file.txt"_s);
    ASSERT_TRUE(sparseFile(path, kMaxReadBytes));
    const std::optional<QByteArray> bytes = platform::readRegularFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), kMaxReadBytes);
}

// The peak memory of this process (VmHWM), in KiB.
qint64 peakKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// In a fresh process, whose peak is its own: every reader on a 3 GiB file.
int peakChild(const QStringList &args)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(args.value(0)));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvex-test-no-bus");
    for (const Reader &r : kReaders) {
        if (!sparseFile(r.path(), 3LL << 30)) return 2;
    }
    // The secret store only answers that it holds nothing; what it took in shows here.
    if (!sparseFile(platform::SecretStore::fallbackFile(), 3LL << 30)) return 2;
    const qint64 before = peakKiB();
    for (const Reader &r : kReaders) {
        QString reason;
        if (r.read(&reason)) return 3;
    }
    if (platform::SecretStore::read(u"Tarvex"_s, u"Password"_s)) return 3;
    printf("%lld\n", static_cast<long long>(peakKiB() - before));
    return 0;
}
const testsupport::ChildMode peakMode("read-bound-peak", &peakChild);

TEST(ReadBoundMemory, NoReaderTakesTheFileIntoMemory)
{
    testsupport::TempEnv env;
    const testsupport::ChildResult child = testsupport::runChild(
        u"read-bound-peak"_s, { env.root() + u"/cfg"_s }, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    ASSERT_EQ(child.exitCode, 0) << child.err.constData();
    bool number = false;
    const qint64 grownKiB = child.out.trimmed().toLongLong(&number);
    ASSERT_TRUE(number) << child.out.constData();
    printf("[ figures  ] peak memory grew by %lld KiB reading six files of 3 GiB (the secret store's among "
           "them)\n",
        static_cast<long long>(grownKiB));
    // Reading one of them would take 3 GiB; the bound is far below that and far above the noise.
    EXPECT_LT(grownKiB, 64 * 1024);
}

} // namespace
