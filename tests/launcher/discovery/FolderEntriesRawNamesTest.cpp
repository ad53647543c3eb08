// The game folder listing leaves out names that are not valid UTF-8: their text would name no file.
#include "launcher/discovery/DiscoveryShared.h"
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

// Creates files and a folder through POSIX calls, some with names that are not valid UTF-8, and
// checks that ListFolder returns only names that lead back to an existing entry. The listing is
// relative, so the temp folder must be the current directory first.
TEST(FolderEntries, OnlyNamesThatExistAreListed)
{
    QTemporaryDir game;
    ASSERT_TRUE(QDir(game.path()).mkpath(u"base/maps"_s));
    const QByteArray maps = QFile::encodeName(game.path()) + QByteArray("/base/maps/");
    // A lone E9 is not valid UTF-8, while C3 A9 encodes the same letter properly.
    for (const QByteArray &name :
        { QByteArray("caf\xe9.bsp"), QByteArray("caf\xc3\xa9.bsp"), QByteArray("dm1.bsp") }) {
        // Opened by raw bytes, because a QString could not carry the invalid name.
        const int fd = ::open(QByteArray(maps + name).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ASSERT_EQ(
        ::mkdir(QByteArray(QFile::encodeName(game.path()) + QByteArray("/Mod\xe9")).constData(), 0755), 0);
    const testsupport::CurrentDirGuard cwd(game.path());

    const QStringList names = ListFolder(u"base\\maps"_s, u"*.bsp"_s, true, false);
    EXPECT_EQ(names, (QStringList { u"caf\u00e9.bsp"_s, u"dm1.bsp"_s }));
    for (const QString &n : names)
        EXPECT_TRUE(QFileInfo::exists(u"base/maps/"_s + n)) << n.toStdString();
    // An empty path lists the game folder itself; "Mod" followed by the raw byte is left out.
    EXPECT_EQ(ListFolder(QString(), u"*"_s, false, true), QStringList { u"base"_s });

    ::unlink(QByteArray(maps + "caf\xe9.bsp").constData());
    ::rmdir(QByteArray(QFile::encodeName(game.path()) + QByteArray("/Mod\xe9")).constData());
}

} // namespace
