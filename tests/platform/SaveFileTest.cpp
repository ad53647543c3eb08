// Save-files: private files, and what a killed save or run left behind.
#include "platform/SaveFile.h"

#include "platform/TextFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunUnprivileged.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Checks what a save leaves on disk: the file's mode, the old contents after a failure, and which
// leftovers of killed saves and runs are cleared away. The tests set up files, often with an older
// time, then save or call the clean-up directly and look at the result. The helpers modeOf and
// bytesOf return 0 and <missing> for a file that cannot be read, so a comparison fails with a
// clear value. One test starts this program again as a child, because a lock left by a kill needs
// a process that can be killed.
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

// A failed ASSERT here ends only the helper, so the calling test goes on and fails at its own
// checks.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Has to come after the last write, which would set the time to now again. ReadWrite is used
// because WriteOnly alone would empty the file.
void backdate(const QString &path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// The umask a desktop session usually has, and one that lets everyone read and write.
class PrivateSave : public ::testing::TestWithParam<mode_t> {
protected:
    // The umask belongs to the whole process, so the old one is kept and put back in TearDown;
    // otherwise later tests would create files with this one.
    void SetUp() override { before = ::umask(GetParam()); }
    void TearDown() override { ::umask(before); }
    QTemporaryDir dir;
    mode_t before = 022;
};

TEST_P(PrivateSave, ANewFileIsOnlyTheUsers)
{
    const QString path = dir.filePath(u"TarvexServer.cfg"_s);
    ASSERT_TRUE(platform::writeText1252(path, u"set password \"pw\"\r\n"_s, platform::FileMode::Private));
    // A umask only takes bits away: with 0 an ordinary new file could be open to everyone, so 0600
    // has to be asked for by the save itself.
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(bytesOf(path), QByteArray("set password \"pw\"\r\n"));
}

TEST_P(PrivateSave, AnOpenFileBecomesPrivateBeforeItGetsTheSecret)
{
    const QString path = dir.filePath(u"TarvexServer.cfg"_s);
    writeBytes(path, "set hostname \"x\"\r\n");
    // These bits make 0646, so others can read and even write the file. Unlike the shared save
    // below, a private one must not carry the old mode over.
    ASSERT_TRUE(QFile::setPermissions(path,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
    ASSERT_TRUE(platform::writeText1252(path, u"set password \"pw\"\r\n"_s, platform::FileMode::Private));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(bytesOf(path), QByteArray("set password \"pw\"\r\n"));
}

TEST_P(PrivateSave, ASharedSaveKeepsTheModeTheFileHad)
{
    const QString path = dir.filePath(u"maplist.txt"_s);
    writeBytes(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(platform::writeText1252(path, u"new"_s));
    // A new file with the usual 0666 request would get 0644 or 0666 under the two umasks, so 0640
    // can only come from the file that was replaced.
    EXPECT_EQ(modeOf(path), mode_t(0640));
}

INSTANTIATE_TEST_SUITE_P(Umasks, PrivateSave, ::testing::Values(mode_t(022), mode_t(0)),
    [](const auto &info) { return info.param == 0 ? std::string("umask_000") : std::string("umask_022"); });

TEST(SaveFile, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"botnames.cfg"_s);
    // A folder in the target's place makes the save fail for root as well, whom a read-only mode
    // would not stop.
    ASSERT_TRUE(QDir().mkpath(path));
    QString reason;
    EXPECT_FALSE(platform::saveFile(path, "Bot0\r\n", platform::FileMode::Shared, &reason));
    EXPECT_EQ(reason, u"Is a directory"_s);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // The same reason string is passed again, so the second failure must replace the text of the
    // first.
    EXPECT_FALSE(platform::writeText1252(
        dir.filePath(u"no/such/folder/x.cfg"_s), u"x"_s, platform::FileMode::Shared, &reason));
    EXPECT_EQ(reason, u"No such file or directory"_s);
}

// Qt's save-file names: the recognition below rests on this form.
TEST(SaveFile, QtsTemporaryNamesAreTheNameDotSixLetters)
{
    QTemporaryDir dir;
    // The template has no XXXXXX of its own, so Qt appends a dot and its six random letters.
    QTemporaryFile probe(dir.filePath(u"Tarvex.ini"_s));
    ASSERT_TRUE(probe.open());
    const QString name = QFileInfo(probe.fileName()).fileName();
    EXPECT_TRUE(QRegularExpression(u"^Tarvex\\.ini\\.[A-Za-z]{6}$"_s).match(name).hasMatch())
        << name.toStdString();
}

struct Leftover {
    const char *label;
    const char *name;
    int ageSeconds;
    bool removed;
};

void PrintTo(const Leftover &l, std::ostream *os)
{
    *os << l.label;
}

class StaleSaveFiles : public ::testing::TestWithParam<Leftover> { };

TEST_P(StaleSaveFiles, OnlyOurOwnOldOnesGo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"TarvexServer.cfg"_s);
    writeBytes(target, "old\r\n");
    const QString left = dir.filePath(QString::fromLatin1(GetParam().name));
    writeBytes(left, "killed save\r\n");
    backdate(left, GetParam().ageSeconds);
    // No clean-up is called here: an ordinary save of the target has to clear its old leftovers
    // along the way.
    ASSERT_TRUE(platform::writeText1252(target, u"new\r\n"_s));
    EXPECT_EQ(QFileInfo::exists(left), !GetParam().removed);
    EXPECT_EQ(bytesOf(target), QByteArray("new\r\n"));
}

// A leftover goes only if it has the target's full name, a dot, six letters and some age; one of
// age 0 may belong to a save still running. The words backup and BACKUP are six letters too but
// must stay, while the names that are removed mix both cases.
INSTANTIATE_TEST_SUITE_P(Names, StaleSaveFiles,
    ::testing::Values(Leftover { "killed_save", "TarvexServer.cfg.eURwdy", 3600, true },
        Leftover { "killed_save_a_day_ago", "TarvexServer.cfg.QmZpaL", 86400, true },
        Leftover { "save_running_elsewhere", "TarvexServer.cfg.eURwdy", 0, false },
        Leftover { "users_backup", "TarvexServer.cfg.backup", 3600, false },
        Leftover { "users_capital_backup", "TarvexServer.cfg.BACKUP", 3600, false },
        Leftover { "five_letters", "TarvexServer.cfg.eURwd", 3600, false },
        Leftover { "seven_letters", "TarvexServer.cfg.eURwdyx", 3600, false },
        Leftover { "a_digit", "TarvexServer.cfg.eURwd1", 3600, false },
        Leftover { "another_files_save", "autoexec.cfg.eURwdy", 3600, false },
        Leftover { "prefix_only", "TarvexServer.eURwdy", 3600, false }),
    [](const auto &info) { return std::string(info.param.label); });

TEST(StaleSaveFile, NoLinkFolderOrSharedFileIsTouched)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = dir.filePath(u"botnames.cfg"_s);
    const QString outside = elsewhere.filePath(u"precious"_s);
    writeBytes(outside, "keep");
    // The file behind the link is an hour old, so code that followed the link would take it for a
    // stale leftover.
    backdate(outside, 3600);
    ASSERT_TRUE(QFile::link(outside, dir.filePath(u"botnames.cfg.AbCdEf"_s)));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"botnames.cfg.GhIjKl"_s)));
    const QString linked = dir.filePath(u"botnames.cfg.MnOpQr"_s);
    writeBytes(linked, "two names");
    backdate(linked, 3600);
    // The second hard link gives the file another name elsewhere. Its own name and age fit a
    // leftover, so the link count is what must keep it.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                  QFile::encodeName(elsewhere.filePath(u"second"_s)).constData()),
        0);
    ASSERT_TRUE(platform::writeText1252(target, u"Bot0\r\n"_s));
    EXPECT_TRUE(QFileInfo(dir.filePath(u"botnames.cfg.AbCdEf"_s)).isSymLink());
    EXPECT_EQ(bytesOf(outside), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(dir.filePath(u"botnames.cfg.GhIjKl"_s)).isDir());
    EXPECT_TRUE(QFileInfo::exists(linked));
}

TEST(StaleSaveFile, AnotherUsersFileStays)
{
    // Giving a file away with chown needs root, so an ordinary run skips this test.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody) TARVEX_SKIP_OR_FAIL_IN_CI("no user \"nobody\"");
    const QString left = dir.filePath(u"Tarvex.ini.eURwdy"_s);
    writeBytes(left, "theirs");
    backdate(left, 3600);
    ASSERT_EQ(::chown(QFile::encodeName(left).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    // Name and age both fit a killed save, which leaves the owner as the only reason to keep the
    // file.
    platform::removeStaleSaveFiles(dir.filePath(u"Tarvex.ini"_s));
    EXPECT_TRUE(QFileInfo::exists(left));
}

// Holds a real QLockFile until killed, as a run killed in the middle of a save.
int holdLockChild(const QStringList &args)
{
    QLockFile lock(args.value(0));
    if (!lock.tryLock(1000)) return 2;
    printf("locked\n");
    // Output to a pipe is held in a buffer, and the child then sleeps in pause(). Without the
    // flush the parent would wait in vain for the word that tells it the lock is taken.
    fflush(stdout);
    ::pause();
    return 0;
}
// Registers the child under the name that the test below passes after --tarvex-child.
const testsupport::ChildMode holdLockMode("hold-lock", &holdLockChild);

TEST(StaleLockFile, ALockThatALiveProcessHoldsStays)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(u"Tarvex.ini.lock"_s);
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), { u"--tarvex-child"_s, u"hold-lock"_s, lock });
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    // Reading this word first makes sure that the lock is held before the clean-up runs; otherwise
    // the test could look at a file that is not there yet.
    ASSERT_EQ(holder.readAll().trimmed(), QByteArray("locked"));
    platform::removeStaleLockFile(lock);
    EXPECT_TRUE(QFileInfo::exists(lock)) << "the live holder's lock was taken away";
    // A kill gives QLockFile no chance to remove its file, so the file stays behind. Waiting for
    // the end matters, because the lock is let go only when the process is gone.
    holder.kill();
    holder.waitForFinished(5000);
    // Killed, its flock() is gone with it: now the lock is stale.
    platform::removeStaleLockFile(lock);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

struct LockRow {
    const char *label;
    bool liveOwnPid; // the file names this (live) process
    QByteArray contents; // used when not liveOwnPid
    bool removed;
};

void PrintTo(const LockRow &r, std::ostream *os)
{
    *os << r.label;
}

class LockWithoutHolder : public ::testing::TestWithParam<LockRow> { };

TEST_P(LockWithoutHolder, IsRemovedUnlessItNamesALiveProcess)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(u"Tarvex.ini.lock"_s);
    // This follows QLockFile's layout: process id, program name and host name, each on its own
    // line. Nobody holds a lock on the file, so its contents alone can speak for a live owner.
    const QByteArray contents = GetParam().liveOwnPid ? QByteArray::number(QCoreApplication::applicationPid())
            + "\ntest\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n"
                                                      : GetParam().contents;
    writeBytes(lock, contents);
    platform::removeStaleLockFile(lock);
    EXPECT_EQ(QFileInfo::exists(lock), !GetParam().removed);
}

// The id 999999999 is above the highest one Linux hands out, so it cannot belong to a running
// process. The row uses this machine's name because a process id can only be checked on its own
// host.
INSTANTIATE_TEST_SUITE_P(Contents, LockWithoutHolder,
    ::testing::Values(LockRow { "empty_left_by_a_kill", false, QByteArray(), true },
        LockRow { "garbage", false, QByteArray("\x01\x02zz"), true },
        LockRow { "dead_process", false,
            QByteArray("999999999\nTarvex\n") + QSysInfo::machineHostName().toLocal8Bit() + "\n", true },
        LockRow { "live_process_on_a_file_system_without_flock", true, QByteArray(), false }),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
