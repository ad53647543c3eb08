// The settings store when its file cannot be written or read: the reason, the old file kept, no wait.
#include "platform/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/MissingTool.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::SettingsStore;
using testsupport::TempEnv;

namespace {

// The parameterized suite further down spells the same name out as "Tarvex", and its test names
// depend on that spelling, so change both together.
const QString kApp = u"Tarvex"_s;

// The marker keeps a file that cannot be opened apart from an empty one, so comparing it with real
// settings bytes fails.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// GoogleTest shows a std::string as readable text when a comparison fails, which it does not do
// for a QString.
std::string text(const QString &s)
{
    return s.toStdString();
}

// GoogleTest builds a new fixture for each test, so no test sees the environment or the settings
// file of another. The path is asked of the store on each call rather than kept, so it follows
// whatever the environment says at that moment.
class SettingsFailure : public ::testing::Test {
protected:
    QString file() const { return SettingsStore::filePath(kApp); }
    // ASSERT_TRUE returns only from the function it stands in, and that function must return void;
    // a failure here is recorded but the calling test goes on.
    void makeFolder() const { ASSERT_TRUE(QDir().mkpath(QFileInfo(file()).absolutePath())); }
    TempEnv env;
};

TEST_F(SettingsFailure, AFolderInPlaceOfTheFileIsNamedWithTheReason)
{
    // The whole settings path is given, not its parent, so the last part of it becomes a folder
    // where the store expects a file.
    ASSERT_TRUE(QDir().mkpath(file()));
    SettingsStore::Failure failure;
    EXPECT_FALSE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s, &failure));
    EXPECT_EQ(text(failure.file), text(file()));
    EXPECT_EQ(text(failure.reason), "Is a directory");
    // Cleared between calls, so that the text checked next comes from the next call and is not
    // left over from the one before.
    failure = {};
    EXPECT_FALSE(SettingsStore::remove(kApp, u"Settings"_s, u"MapName"_s, &failure));
    EXPECT_EQ(text(failure.reason), "Is a directory");
    failure = {};
    EXPECT_FALSE(SettingsStore::readable(kApp, &failure));
    EXPECT_EQ(text(failure.file), text(file()));
    EXPECT_EQ(text(failure.reason), "Is a directory");
    // A plain read has no way to report a reason: it falls back to the default it was given.
    EXPECT_EQ(text(SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s, u"none"_s)), "none");
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

// Opening a FIFO blocks while nobody holds the other end, so the store has to look at the kind of
// file before it opens anything. Reads, the readability check and a save are all tried on the same
// FIFO.
TEST_F(SettingsFailure, AFifoInPlaceOfTheFileIsNeverOpened)
{
    makeFolder();
    testsupport::StuckFifo fifo(file());
    ASSERT_TRUE(fifo.isValid());
    EXPECT_EQ(text(SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s, u"none"_s)), "none");
    EXPECT_FALSE(SettingsStore::contains(kApp, u"Settings"_s, u"MapName"_s));
    SettingsStore::Failure failure;
    EXPECT_FALSE(SettingsStore::readable(kApp, &failure));
    EXPECT_EQ(text(failure.reason), "not a regular file");
    failure = {};
    EXPECT_FALSE(SettingsStore::setAll(kApp, { { u"Settings"_s, u"MapName"_s, u"dm1"_s } }, &failure));
    EXPECT_EQ(text(failure.reason), "not a regular file");
    // Checked after all the calls, so a single open by one of them is enough to fail the test.
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_TRUE(fifo.stillAFifo()) << "the FIFO was written over";
}

// Each way into the store, against a FIFO in the file's place: it answers at
// once, as for a file it cannot read, and the FIFO is neither opened nor replaced.
struct StoreCall {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char *name;
    // Takes the application name as an argument, because each call is run for more than one; it
    // makes its own checks of the answer, and the test adds those of the FIFO.
    std::function<void(const QString &app)> call;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreCall; it prints the name in place of the raw bytes of the struct.
void PrintTo(const StoreCall &c, std::ostream *os)
{
    *os << c.name;
}

// The pair is the call to make and the application name to make it with.
class EveryStoreCallOnAFifo : public ::testing::TestWithParam<std::tuple<StoreCall, std::string>> { };

TEST_P(EveryStoreCallOnAFifo, AnswersWithoutOpeningIt)
{
    // Made before the store is asked for a path, so that the path is worked out in the test's own
    // environment.
    TempEnv env;
    const QString app = QString::fromStdString(std::get<1>(GetParam()));
    const QString path = SettingsStore::filePath(app);
    // The folder is taken from the path itself, since an application name with backslashes in it
    // need not lead to the same folder as a plain one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    testsupport::StuckFifo fifo(path);
    ASSERT_TRUE(fifo.isValid());
    // The rows use only EXPECT checks, which do not stop the test, so the FIFO is still looked at
    // after a wrong answer.
    std::get<0>(GetParam()).call(app);
    EXPECT_EQ(fifo.releases(), 0) << "the FIFO was opened";
    EXPECT_TRUE(fifo.stillAFifo()) << "the FIFO was written over";
}

// A new way into the store needs a row here to be covered. Readers must give back their default,
// writers must return false, and keepDamaged must answer None: a FIFO does not count as a damaged
// settings file.
const StoreCall kStoreCalls[] = {
    { "Get",
        [](const QString &app) {
            EXPECT_EQ(text(SettingsStore::get(app, u"Settings"_s, u"MapList"_s, u"d"_s)), "d");
        } },
    // The map list's reader, where a hosting run hung.
    { "GetJoined",
        [](const QString &app) {
            EXPECT_EQ(text(SettingsStore::getJoined(app, u"Settings"_s, u"MapList"_s, u" "_s, u"d"_s)), "d");
        } },
    { "Contains",
        [](const QString &app) { EXPECT_FALSE(SettingsStore::contains(app, u"Settings"_s, u"MapList"_s)); } },
    { "Readable",
        [](const QString &app) {
            SettingsStore::Failure failure;
            EXPECT_FALSE(SettingsStore::readable(app, &failure));
            EXPECT_EQ(text(failure.reason), "not a regular file");
        } },
    { "KeepDamaged",
        [](const QString &app) { EXPECT_EQ(SettingsStore::keepDamaged(app), SettingsStore::Damage::None); } },
    { "Set",
        [](const QString &app) {
            SettingsStore::Failure failure;
            EXPECT_FALSE(SettingsStore::set(app, u"Settings"_s, u"MapList"_s, u"dm1"_s, &failure));
            EXPECT_EQ(text(failure.reason), "not a regular file");
        } },
    { "SetAll",
        [](const QString &app) {
            // The two entries lie in different sections, and the call leaves out the failure
            // argument, which is optional.
            EXPECT_FALSE(SettingsStore::setAll(
                app, { { u"Settings"_s, u"A"_s, u"1"_s }, { u"B"_s, u"C"_s, u"2"_s } }));
        } },
    { "Remove",
        [](const QString &app) {
            SettingsStore::Failure failure;
            EXPECT_FALSE(SettingsStore::remove(app, u"Settings"_s, u"MapList"_s, &failure));
            EXPECT_EQ(text(failure.reason), "not a regular file");
        } },
};

// Combine pairs each of the eight calls with both application names, which makes sixteen tests.
INSTANTIATE_TEST_SUITE_P(Calls, EveryStoreCallOnAFifo,
    ::testing::Combine(::testing::ValuesIn(kStoreCalls),
        ::testing::Values(std::string("Tarvex"), std::string("Tarvex\\Addin\\Redemption"))),
    [](const auto &info) {
        // Backslashes are not allowed in a test name, so the application name is turned into a
        // suffix: GetJoined gives GetJoined_Launcher and GetJoined_Addin. A third application name
        // would also get _Addin and clash, so it needs a suffix of its own.
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == "Tarvex" ? "_Launcher" : "_Addin");
    });

// People keep their dotfiles in a repository and link them in: the settings are
// read and saved where the link leads, and the link stays a link.
TEST_F(SettingsFailure, ALinkedSettingsFileIsReadAndSavedWhereItLeads)
{
    makeFolder();
    const QString dotfile = env.root() + u"/dotfiles/Tarvex.ini"_s;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dotfile).absolutePath()));
    {
        // The inner scope closes the file, so its bytes are on disk before the store reads them
        // through the link.
        QFile f(dotfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nMapName=dm1\n");
    }
    // The first argument is the target and the second the link, so the settings path points at the
    // dotfile.
    ASSERT_TRUE(QFile::link(dotfile, file()));
    EXPECT_EQ(text(SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s)), "dm1");
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"Port"_s, u"1"_s));
    // A save that renamed a new file onto the settings path itself would put a regular file in
    // place of the link.
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    // The whole content is compared: the old key stays, and the new one joins the same section in
    // the file the link leads to.
    EXPECT_EQ(bytesOf(dotfile), QByteArray("[Settings]\nMapName=dm1\nPort=1\n"));
}

TEST_F(SettingsFailure, AMissingOrGoodFileIsReadable)
{
    // Nothing has been saved yet, so there is no file: that counts as readable, unlike a file that
    // exists but cannot be opened.
    EXPECT_TRUE(SettingsStore::readable(kApp));
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    SettingsStore::Failure failure;
    EXPECT_TRUE(SettingsStore::readable(kApp, &failure));
    EXPECT_TRUE(failure.reason.isEmpty());
}

TEST_F(SettingsFailure, AReadOnlyFileKeepsItsBytesAndSaysPermissionDenied)
{
    // Root passes over permission bits, so the refusals below could not be seen in a run as root.
    TARVEX_RUN_UNPRIVILEGED();
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    const QByteArray before = bytesOf(file());
    // Only the file loses its write permission; the folder stays writable. Replacing a file by
    // rename needs only the folder's permission, so the store has to respect the file's own bits
    // for this save to fail.
    ASSERT_TRUE(QFile::setPermissions(file(), QFile::ReadOwner));
    SettingsStore::Failure failure;
    // One entry changes a stored value and the other is new; neither may reach the file.
    EXPECT_FALSE(SettingsStore::setAll(
        kApp, { { u"Settings"_s, u"MapName"_s, u"dm2"_s }, { u"Settings"_s, u"Port"_s, u"1"_s } }, &failure));
    EXPECT_EQ(text(failure.file), text(file()));
    EXPECT_EQ(text(failure.reason), "Permission denied");
    EXPECT_TRUE(SettingsStore::readable(kApp)) << "a read-only file still reads";
    EXPECT_EQ(text(SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s)), "dm1");
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(SettingsFailure, AFileThatCannotBeReadIsDetectableAndNotWrittenOver)
{
    TARVEX_RUN_UNPRIVILEGED();
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    const QByteArray before = bytesOf(file());
    // The file can be written but not read. A save that went ahead without the old content would
    // lose MapName.
    ASSERT_TRUE(QFile::setPermissions(file(), QFile::WriteOwner));
    SettingsStore::Failure failure;
    EXPECT_FALSE(SettingsStore::readable(kApp, &failure));
    EXPECT_EQ(text(failure.file), text(file()));
    EXPECT_EQ(text(failure.reason), "Permission denied");
    EXPECT_FALSE(SettingsStore::set(kApp, u"Settings"_s, u"Port"_s, u"1"_s));
    // Reading must be allowed again before the comparison, or bytesOf would return its marker
    // instead of the content.
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(SettingsFailure, AReadOnlyFolderSaysPermissionDenied)
{
    TARVEX_RUN_UNPRIVILEGED();
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    const QString folder = QFileInfo(file()).absolutePath();
    // Without write permission on the folder no new file can be made beside the settings, although
    // the settings file itself is still writable. The execute bit stays so that the file can be
    // reached.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    SettingsStore::Failure failure;
    // The result is kept and checked later, so the folder gets its permissions back first,
    // whatever the save answered.
    const bool wrote = SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm2"_s, &failure);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(text(failure.reason), "Permission denied");
    EXPECT_EQ(text(SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s)), "dm1");
}

TEST_F(SettingsFailure, AKilledSavesTemporaryFileGoesWithTheNextSave)
{
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    // The settings path with a dot and six letters added, the form of name a temporary file beside
    // it has.
    const QString left = file() + u".eURwdy"_s;
    {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nMapName=dm0\n");
        ASSERT_TRUE(f.flush());
        // Ten minutes back, so that the file does not look like part of a save still running. The
        // time is set after the flush, because a later write would move it to the present again.
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm2"_s));
    EXPECT_FALSE(QFileInfo::exists(left));
}

// QSettings works on a private copy in the temporary folder; a run killed while
// it held one leaves it there. The next save takes away the old ones of ours.
TEST_F(SettingsFailure, AKilledRunsPrivateCopyGoesWithTheNextSave)
{
    const QString tmp = env.root() + u"/tmp"_s;
    ASSERT_TRUE(QDir().mkpath(tmp));
    // Must be set before the save, as Qt takes the temporary folder from this variable.
    env.set("TMPDIR", QFile::encodeName(tmp));
    // Makes a file last changed the given number of seconds ago; the ASSERT checks inside leave
    // only the lambda, not the test.
    auto make = [](const QString &path, int age) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nMapName=dm0\n");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    };
    // Four files show that both name and age decide: the old copy and its lock go, while the
    // recent copy and the old file with a foreign name stay.
    make(tmp + u"/.tarvex-settings-aB3xYz"_s, 600);
    make(tmp + u"/.tarvex-settings-aB3xYz.lock"_s, 600);
    make(tmp + u"/.tarvex-settings-Qr7tUv"_s, 0); // a save running just now
    make(tmp + u"/other-program-file"_s, 600);
    ASSERT_TRUE(SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s));
    // Hidden is needed because the names start with a dot. The exact list also shows that this
    // save left no private copy of its own behind.
    EXPECT_EQ(QDir(tmp).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { u".tarvex-settings-Qr7tUv"_s, u"other-program-file"_s }));
}

// The lock file a run killed in the middle of a save leaves: empty, held by nobody.
int staleLockChild(const QStringList &args)
{
    // The store works out its path from this variable, so it is set before the first call to it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(args.value(0)));
    const QString lock = SettingsStore::filePath(kApp) + u".lock"_s;
    QDir().mkpath(QFileInfo(lock).absolutePath());
    // The temporary QFile closes at the end of the statement, which leaves an empty file that no
    // process holds.
    QFile(lock).open(QIODevice::WriteOnly);
    const bool stored = SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s);
    // The save must succeed and the stale lock must be gone; a lock left in place counts as a
    // failure too.
    printf("%s\n", stored && !QFileInfo::exists(lock) ? "ok" : "not stored");
    return 0;
}
// The name has to match the one given to runChild, and the object is made before main runs.
const testsupport::ChildMode staleLockMode("settings-stale-lock", &staleLockChild);

// The save runs in a child process, so that one which waits is cut off by the time limit. Ten
// seconds is well below Qt's half minute, so a save that sat it out could not pass.
TEST_F(SettingsFailure, AKilledRunsLockFileDoesNotHoldTheSaveUp)
{
    // Qt takes such a lock over only when it is half a minute old; the save must not wait for that.
    const testsupport::ChildResult child = testsupport::runChild(u"settings-stale-lock"_s,
        { env.root() + u"/cfg"_s }, QProcessEnvironment::systemEnvironment(), 10000);
    ASSERT_TRUE(child.finished) << "the save waited for the stale lock";
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok")) << child.err.constData();
}

// Inside a small file system of its own: fills it, then asks for a save that does not fit.
int fullDiskChild(const QStringList &args)
{
    const QString root = args.value(0);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + u"/cfg"_s));
    if (!SettingsStore::set(kApp, u"Settings"_s, u"MapName"_s, u"dm1"_s)) {
        printf("first save failed\n");
        return 1;
    }
    const QByteArray before = bytesOf(SettingsStore::filePath(kApp));
    {
        QFile filler(root + u"/filler"_s);
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        // Each block is flushed so that a full disk shows at once rather than staying in Qt's
        // buffer. The loop ends at the first write or flush that fails, and the filler file stays
        // to hold the space.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    SettingsStore::Failure failure;
    // At 64 KiB the value is far larger than one filler block, so it does not fit in whatever
    // space the last failed block left.
    const bool stored
        = SettingsStore::set(kApp, u"Settings"_s, u"AlwaysIncCommand"_s, QString(64 * 1024, u'a'), &failure);
    const QByteArray after = bytesOf(SettingsStore::filePath(kApp));
    // The first check that fails decides the line printed; the test accepts only "ok", so any
    // other line names what went wrong.
    if (stored)
        printf("the save reported success on a full disk\n");
    else if (failure.reason != u"No space left on device"_s)
        printf("reason: %s\n", qPrintable(failure.reason));
    else if (after != before)
        printf("the old file changed\n");
    else if (SettingsStore::get(kApp, u"Settings"_s, u"MapName"_s) != u"dm1"_s)
        printf("value lost\n");
    else
        printf("ok\n");
    return 0;
}
const testsupport::ChildMode fullDiskMode("settings-full-disk", &fullDiskChild);

TEST_F(SettingsFailure, AFullDiskSaysSoAndKeepsTheOldFile)
{
    TARVEX_REQUIRE_TOOL(u"unshare"_s);
    const QString disk = env.root() + u"/disk"_s;
    ASSERT_TRUE(QDir().mkpath(disk));
    // Mounting needs root rights inside the new mount namespace. Root has them already; another
    // user gets them with -r, which maps the user to root in a user namespace.
    const QStringList asRoot = ::geteuid() == 0 ? QStringList { u"-m"_s } : QStringList { u"-r"_s, u"-m"_s };
    // After the script, "sh" becomes $0, the disk folder $1 and "{self}" $2. The exec puts the
    // child in the shell's place, so its output and exit code come back directly, and the mount
    // goes away with its namespace.
    const testsupport::ChildResult child = testsupport::runWrapped(u"unshare"_s,
        asRoot
            + QStringList { u"sh"_s, u"-c"_s,
                u"mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; exec \"$2\" --tarvex-child settings-full-disk \"$1\""_s,
                u"sh"_s, disk, u"{self}"_s },
        QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.finished);
    // The shell gives 77 when the mount fails, a code fullDiskChild does not return; the message
    // covers an unshare that was itself refused.
    if (child.exitCode == 77 || child.err.contains("Operation not permitted"))
        GTEST_SKIP() << "this machine lets no test mount a small file system: " << child.err.constData();
    EXPECT_EQ(child.out.trimmed(), QByteArray("ok")) << child.err.constData();
}

} // namespace
