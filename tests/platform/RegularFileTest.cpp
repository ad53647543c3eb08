// Readers of plain files: a FIFO, a device or a folder in a file's place is refused without waiting.
#include "platform/RegularFile.h"

#include "platform/SecretFile.h"
#include "platform/TextFile.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Fifo, Folder, Device, Regular, Missing };

struct KindRow {
    const char *name;
    Kind kind;
};

// GoogleTest finds this by its name and argument type and shows the row's name in failure output;
// without it the struct would be printed as raw bytes.
void PrintTo(const KindRow &c, std::ostream *os)
{
    *os << c.name;
}

class InPlaceOfAFile : public ::testing::TestWithParam<KindRow> {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the body can rely on path
        // being set up as the row asks.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"autoexec.cfg"_s);
        switch (GetParam().kind) {
        case Kind::Fifo:
            fifo = std::make_unique<testsupport::StuckFifo>(path);
            ASSERT_TRUE(fifo->isValid());
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Kind::Device:
            // The path becomes a symbolic link to the device. Creating a device node takes
            // privileges, a link to one does not.
            ASSERT_TRUE(QFile::link(u"/dev/null"_s, path));
            break;
        // The braces end the life of f before the case is left, which closes the file and flushes
        // the bytes the test then reads.
        case Kind::Regular: {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("bind x quit\r\n");
            break;
        }
        case Kind::Missing:
            break;
        }
    }
    bool regular() const { return GetParam().kind == Kind::Regular; }

    // Members are destroyed in reverse order, so fifo goes while the folder that holds it still
    // exists.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<testsupport::StuckFifo> fifo;
};

TEST_P(InPlaceOfAFile, OnlyARegularFileIsRead)
{
    EXPECT_EQ(platform::isRegularFile(path), regular());
    QFile file;
    QString reason;
    EXPECT_EQ(platform::openRegularFile(file, path, &reason), regular());
    EXPECT_EQ(file.isOpen(), regular());
    if (GetParam().kind == Kind::Missing) {
        EXPECT_EQ(reason, u"No such file or directory"_s);
    } else if (!regular()) {
        EXPECT_EQ(reason, u"not a regular file"_s);
    }
    file.close();

    const std::optional<QString> text = platform::readText1252(path);
    // Fatal, unlike the checks around it, because the next step dereferences text.
    ASSERT_EQ(text.has_value(), regular());
    if (regular()) {
        EXPECT_EQ(*text, u"bind x quit\r\n"_s);
    }
    EXPECT_EQ(platform::readLines1252(path).has_value(), regular());
    EXPECT_EQ(platform::readRegularFile(path).has_value(), regular());
    // Appending to anything but a file (or a missing one) is refused as well.
    if (GetParam().kind != Kind::Fifo) {
        // This has to follow the reads: it adds a line to the regular file and creates the missing
        // one, after which the expectations above would no longer hold.
        EXPECT_EQ(
            platform::appendText1252(path, u"echo\r\n"_s), regular() || GetParam().kind == Kind::Missing);
    }
    if (fifo) {
        // Checked last, so that it covers the reads above as well.
        EXPECT_EQ(fifo->releases(), 0) << "the FIFO was opened";
        EXPECT_TRUE(fifo->stillAFifo());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, InPlaceOfAFile,
    ::testing::Values(KindRow { "fifo", Kind::Fifo }, KindRow { "folder", Kind::Folder },
        KindRow { "device", Kind::Device }, KindRow { "regular", Kind::Regular },
        KindRow { "missing", Kind::Missing }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegularFile, TheOpenedFileReadsAndSeeksAsUsual)
{
    QTemporaryDir dir;
    // The inner scope closes the writer first, so all 14 bytes are in the file when it is opened
    // for reading.
    const QString path = dir.filePath(u"pak0.sin"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SPAK0123456789");
    }
    QFile file;
    ASSERT_TRUE(platform::openRegularFile(file, path));
    EXPECT_EQ(file.size(), 14);
    // Skips the four letters "SPAK": the next four bytes are "0123", which leaves the position at
    // 8 and "456789" for readAll.
    ASSERT_TRUE(file.seek(4));
    EXPECT_EQ(file.read(4), QByteArray("0123"));
    // Reads wait for data as on any file: the descriptor is blocking again.
    EXPECT_EQ(file.readAll(), QByteArray("456789"));
}

TEST(RegularFile, ASecretsFileThatIsAFifoReadsAsNoEntries)
{
    testsupport::TempEnv env;
    // A FIFO cannot be created in a folder that does not exist, so the parent of the secrets file
    // is made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(platform::SecretFile::path()).absolutePath()));
    testsupport::StuckFifo fifo(platform::SecretFile::path());
    ASSERT_TRUE(fifo.isValid());
    EXPECT_FALSE(platform::SecretFile::read(u"Tarvex"_s, u"Password"_s).has_value());
    EXPECT_EQ(fifo.releases(), 0);
}

} // namespace
