// Whole-file writes and appends where a link, a FIFO or a folder stands: a link in
// the game folder is followed only to a regular file inside it, one in the config
// folder to any regular file; nothing that is no regular file is ever replaced,
// and no mode change reaches a file the write did not go to.
#include "platform/SaveFile.h"
#include "platform/TextFile.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/StuckFifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

enum class Folder { Game, Config };
enum class Target {
    FileInsideGame, // game/base/other.cfg
    FileOutside, // outside/victim, by its full path
    FileOutsideRelative, // ../../outside/victim
    Fifo, // a FIFO in the test's folder
    FolderOutside, // outside/
    Nowhere, // a name that does not exist
};

struct LinkCase {
    const char *name;
    Folder folder;
    Target target;
    bool followed; // the write goes to the target
    const char *reasonEnd; // what the refusal's reason ends with
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

namespace platform {

void PrintTo(FileMode mode, std::ostream *os)
{
    *os << (mode == FileMode::Private ? "Private" : "Shared");
}

} // namespace platform

namespace {

const QByteArray kOld = "alias ls='ls --color'\n";
const QByteArray kNew = "//Server Settings\r\nset password \"secret\"\r\n";

class LinkedSave : public ::testing::TestWithParam<std::tuple<LinkCase, platform::FileMode>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        ASSERT_TRUE(QDir().mkpath(root + u"/game/base"_s));
        ASSERT_TRUE(QDir().mkpath(root + u"/config/Tarvex"_s));
        ASSERT_TRUE(QDir().mkpath(root + u"/outside"_s));
        for (const QString &f :
            QStringList { root + u"/outside/victim"_s, root + u"/game/base/other.cfg"_s }) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kOld);
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0644), 0);
        }
        guard = std::make_unique<testsupport::CurrentDirGuard>(root + u"/game"_s);
        const LinkCase &c = std::get<0>(GetParam());
        link = c.folder == Folder::Game ? root + u"/game/base/TarvexServer.cfg"_s
                                        : root + u"/config/Tarvex/secrets.ini"_s;
        switch (c.target) {
        case Target::FileInsideGame:
            target = root + u"/game/base/other.cfg"_s;
            break;
        case Target::FileOutside:
            target = root + u"/outside/victim"_s;
            break;
        case Target::FileOutsideRelative:
            target = root + u"/outside/victim"_s;
            written = u"../../outside/victim"_s;
            break;
        case Target::Fifo:
            target = root + u"/fifo"_s;
            fifo = std::make_unique<testsupport::StuckFifo>(target);
            ASSERT_TRUE(fifo->isValid());
            break;
        case Target::FolderOutside:
            target = root + u"/outside"_s;
            break;
        case Target::Nowhere:
            target = root + u"/outside/none"_s;
            break;
        }
        if (written.isEmpty()) written = target;
        ASSERT_EQ(::symlink(QFile::encodeName(written).constData(), QFile::encodeName(link).constData()), 0);
    }

    // The target is as it was: same bytes and mode, or still a FIFO nobody opened, or still missing.
    void expectTargetUntouched() const
    {
        const LinkCase &c = std::get<0>(GetParam());
        if (c.target == Target::Fifo) {
            EXPECT_TRUE(fifo->stillAFifo());
            EXPECT_EQ(fifo->releases(), 0) << "the FIFO was opened";
        } else if (c.target == Target::Nowhere) {
            EXPECT_FALSE(QFileInfo::exists(target)) << "the link's target was made";
        } else if (c.target == Target::FolderOutside) {
            EXPECT_TRUE(QFileInfo(target).isDir());
        } else {
            EXPECT_EQ(bytesOf(target), kOld);
            EXPECT_EQ(modeOf(target), mode_t(0644)) << "the mode of a file not written changed";
        }
    }

    QTemporaryDir dir;
    QString root;
    QString link;
    QString target;
    QString written; // the link's text
    std::unique_ptr<testsupport::StuckFifo> fifo;
    std::unique_ptr<testsupport::CurrentDirGuard> guard;
};

TEST_P(LinkedSave, IsFollowedOnlyToARegularFileItMayReach)
{
    const auto &[c, mode] = GetParam();
    QString reason;
    const bool saved = platform::saveFile(link, kNew, mode, &reason);
    EXPECT_EQ(saved, c.followed) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link itself was replaced";
    if (c.followed) {
        EXPECT_EQ(bytesOf(target), kNew);
        EXPECT_EQ(modeOf(target), mode == platform::FileMode::Private ? mode_t(0600) : mode_t(0644));
        return;
    }
    EXPECT_EQ(reason, u"it is a link to "_s + written + QString::fromLatin1(c.reasonEnd));
    expectTargetUntouched();
}

// An append keeps the file's mode, so it runs in the shared mode only.
class LinkedAppend : public LinkedSave { };

TEST_P(LinkedAppend, AnAppendGoesWhereAWholeWriteMay)
{
    const LinkCase &c = std::get<0>(GetParam());
    const bool appended = platform::appendText1252(link, u"exec more.cfg\r\n"_s);
    EXPECT_EQ(appended, c.followed);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (c.followed)
        EXPECT_EQ(bytesOf(target), kOld + "exec more.cfg\r\n");
    else
        expectTargetUntouched();
}

const LinkCase kLinks[] = {
    { "GameLinkToAFileInside", Folder::Game, Target::FileInsideGame, true, "" },
    { "GameLinkOut", Folder::Game, Target::FileOutside, false, ", outside the game folder" },
    { "GameLinkOutWithDotDot", Folder::Game, Target::FileOutsideRelative, false,
        ", outside the game folder" },
    { "GameLinkToAFifo", Folder::Game, Target::Fifo, false, ", which is a FIFO, not a regular file" },
    { "GameLinkToAFolder", Folder::Game, Target::FolderOutside, false,
        ", which is a folder, not a regular file" },
    { "GameLinkToNothing", Folder::Game, Target::Nowhere, false, ", which does not exist" },
    { "ConfigLinkToAFileElsewhere", Folder::Config, Target::FileOutside, true, "" },
    { "ConfigLinkToAFifo", Folder::Config, Target::Fifo, false, ", which is a FIFO, not a regular file" },
    { "ConfigLinkToAFolder", Folder::Config, Target::FolderOutside, false,
        ", which is a folder, not a regular file" },
    { "ConfigLinkToNothing", Folder::Config, Target::Nowhere, false, ", which does not exist" },
};

INSTANTIATE_TEST_SUITE_P(Links, LinkedSave,
    ::testing::Combine(::testing::ValuesIn(kLinks),
        ::testing::Values(platform::FileMode::Shared, platform::FileMode::Private)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == platform::FileMode::Private ? "_Private" : "_Shared");
    });
INSTANTIATE_TEST_SUITE_P(Links, LinkedAppend,
    ::testing::Combine(::testing::ValuesIn(kLinks), ::testing::Values(platform::FileMode::Shared)),
    [](const auto &info) { return std::string(std::get<0>(info.param).name); });

// Something other than a link in the file's place: never replaced, never opened.
TEST(SaveOverNoFile, AFifoOrAFolderStaysWhatItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifoPath = dir.filePath(u"secrets.ini"_s);
    testsupport::StuckFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.isValid());
    const QString folder = dir.filePath(u"TarvexAddressBook.lst"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const platform::FileMode mode : { platform::FileMode::Shared, platform::FileMode::Private }) {
        QString reason;
        EXPECT_FALSE(platform::saveFile(fifoPath, kNew, mode, &reason));
        EXPECT_EQ(reason, u"not a regular file"_s);
        EXPECT_FALSE(platform::saveFile(folder, kNew, mode, &reason));
        EXPECT_EQ(reason, u"Is a directory"_s);
    }
    EXPECT_FALSE(platform::appendText1252(fifoPath, u"x"_s));
    EXPECT_TRUE(fifo.stillAFifo());
    EXPECT_EQ(fifo.releases(), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A second name of the same file (a hard link cannot be told from the file
// itself): a private save replaces this name only, and the other keeps its mode.
TEST(SaveOverNoFile, APrivateSaveLeavesAHardLinksOtherNameAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"game/base"_s)));
    const QString other = dir.filePath(u"victim"_s);
    const QString name = dir.filePath(u"game/base/TarvexServer.cfg"_s);
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0644), 0);
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()), 0);
    const testsupport::CurrentDirGuard guard(dir.filePath(u"game"_s));
    ASSERT_TRUE(platform::saveFile(name, kNew, platform::FileMode::Private));
    EXPECT_EQ(bytesOf(name), kNew);
    EXPECT_EQ(modeOf(name), mode_t(0600));
    EXPECT_EQ(bytesOf(other), kOld);
    EXPECT_EQ(modeOf(other), mode_t(0644));
}

} // namespace
