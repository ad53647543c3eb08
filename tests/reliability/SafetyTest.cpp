// The real launcher against files set to turn it against the user, and files
// damaged so that one fault would cost others: links planted in the game folder
// and the config folder, a stray quote in the settings, lines that hold no
// setting, a FIFO in the settings' place while hosting, files of gigabytes, an
// address book it may not read. Every case ends on its own, with exactly the
// messages listed, and leaves each file it must not touch as it was.
#include "LauncherRun.h"
#include "platform/SettingsStore.h"
#include "tests/support/MissingTool.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/StuckFifo.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTooLarge = u"the file is larger than 16 MiB, far more than it ever holds"_s;

QString box(const QString &title, const QString &text)
{
    return title + u"\n"_s + QString(text).replace(u"\r\n"_s, u"\n"_s);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(1 << 20) : QByteArray("<missing>");
}

mode_t modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Every key of a settings file as Qt reads it (a file without stray lines).
QMap<QString, QString> keysOf(const QString &path)
{
    QMap<QString, QString> values;
    QSettings s(path, QSettings::IniFormat);
    for (const QString &key : s.allKeys())
        values.insert(key, s.value(key).toString());
    return values;
}

// The peak memory of a running process (VmHWM), in MiB.
qint64 peakMiB(qint64 pid)
{
    QFile status(u"/proc/"_s + QString::number(pid) + u"/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

// The message of a launch stopped by a link.
QString linkStopped(const QString &what, const QString &file, const QString &reason)
{
    QString text = u"The "_s;
    text += what;
    text += u" "_s;
    text += file;
    text += u" was not written, and SiN was not started:\r\n\r\n"_s;
    text += reason;
    text
        += u"\r\n\r\nIn the game folder Tarvex follows a link only to a regular file inside the game folder. "
           u"Remove the link, and run SiN again."_s;
    return box(u"Error Writing Settings File"_s, text);
}

QString settingsNotRead(const QString &file, const QString &reason)
{
    return box(u"Settings Not Read"_s,
        u"The settings could not be read from:\r\n"_s + file + u"\r\n\r\nReason: "_s + reason
            + u"\r\n\r\nTarvex will not save over this file when it closes, so nothing in it is lost; "
              u"settings "
              u"changed in this run are not kept. Make the file readable again, or move it away to start "
              u"afresh."_s);
}

class SafetyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
        ASSERT_TRUE(tmp.isValid());
        root = QDir(tmp.path()).canonicalPath();
        game = root + u"/SiN"_s;
        settings = platform::SettingsStore::filePath(u"Tarvex"_s);
        ASSERT_TRUE(MakeSampleInstall(game));
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
    }

    void write(const QString &path, const QByteArray &bytes, mode_t mode = 0644) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    void link(const QString &target, const QString &at) const
    {
        QDir().mkpath(QFileInfo(at).absolutePath());
        QFile::remove(at);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    }
    testsupport::StuckFifo &fifo(const QString &path)
    {
        fifos.push_back(std::make_unique<testsupport::StuckFifo>(path));
        EXPECT_TRUE(fifos.back()->isValid());
        return *fifos.back();
    }

    QStringList hosting(const QStringList &extra = {}) const
    {
        return QStringList { u"/path:"_s + game, u"/debug"_s, u"/hostgame"_s, u"/map:dm1"_s, u"/go:now"_s,
            u"/end"_s, u"/forcerun"_s }
        + extra;
    }
    QStringList window(const QStringList &extra = {}) const
    {
        return QStringList { u"/path:"_s + game, u"/debug"_s } + extra;
    }
    // The stand-in game writes what it was started with; it runs detached.
    bool gameStarted(int ms) const
    {
        QDeadlineTimer deadline(ms);
        do {
            if (QFileInfo(game + u"/launches.log"_s).size() > 0) return true;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return false;
    }
    static void expectClean(const reliability::LauncherResult &r)
    {
        EXPECT_TRUE(r.trouble().isEmpty()) << r.trouble().toStdString() << "\nmessages:\n"
                                           << reliability::quoted(r.messages());
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    }
    // A window run that waits for the user, then gets the desktop's quit (or the given triggers).
    reliability::LauncherResult windowRun(
        const QStringList &args, const QStringList &triggers = {}, qint64 *peak = nullptr)
    {
        reliability::LauncherRun run;
        run.setTriggers(triggers);
        EXPECT_TRUE(run.start(args));
        // A trigger that closes the window ends the run by itself.
        if (!triggers.isEmpty()) return run.finish(60000);
        EXPECT_TRUE(run.waitForRecord(u"idle"_s, QString(), 60000))
            << "the window never came to wait for the user";
        if (peak) *peak = peakMiB(run.pid());
        run.terminate();
        return run.finish(60000);
    }
    void expectFifosUntouched() const
    {
        for (const auto &f : fifos) {
            EXPECT_EQ(f->releases(), 0) << "the launcher opened a FIFO and waited for a writer";
            EXPECT_TRUE(f->stillAFifo()) << "the launcher wrote a file in a FIFO's place";
        }
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    QString root;
    QString game;
    QString settings;
    std::vector<std::unique_ptr<testsupport::StuckFifo>> fifos;
};

// ---------------------------------------------------------------- links

const QByteArray kVictim = "alias ls='ls --color'\n";

struct LinkedRun {
    const char *name;
    bool join; // joining with a password writes the join config
    // The link's text; "{root}" and "{game}" are replaced.
    QString target;
    enum Kind { File, Fifo, Nothing } kind;
    // Empty: the launch goes on and writes through the link.
    QString reason;
};

void PrintTo(const LinkedRun &c, std::ostream *os)
{
    *os << c.name;
}

class LinkedGameFile : public SafetyFixture, public ::testing::WithParamInterface<LinkedRun> { };

TEST_P(LinkedGameFile, IsWrittenOnlyInsideTheGameFolder)
{
    const LinkedRun &c = GetParam();
    const QString relative = c.join ? u"base/TarvexJoin.cfg"_s : u"base/TarvexServer.cfg"_s;
    QString target = c.target;
    target.replace(u"{root}"_s, root).replace(u"{game}"_s, game);
    const QString at = game + u"/"_s + relative;
    const QString real = QFileInfo(QFileInfo(at).absolutePath(), target).absoluteFilePath();
    if (c.kind == LinkedRun::Fifo) fifo(real);
    if (c.kind == LinkedRun::File) write(real, kVictim);
    link(target, at);
    QStringList args = hosting();
    if (c.join) {
        // A stored password, ticked: the join writes it into its config.
        ASSERT_TRUE(platform::SettingsStore::setAll(u"Tarvex"_s,
            { { u"Settings"_s, u"UsePassword"_s, u" 1"_s }, { u"Settings"_s, u"Password"_s, u"pw"_s } }));
        args.replace(args.indexOf(u"/hostgame"_s), u"/joingame"_s);
        args << u"/hostname:127.0.0.1"_s;
    }
    reliability::LauncherRun run;
    const reliability::LauncherResult r = run.run(args, 60000);
    expectClean(r);
    EXPECT_TRUE(QFileInfo(at).isSymLink()) << "the link itself was replaced";
    expectFifosUntouched();
    if (c.reason.isEmpty()) {
        EXPECT_EQ(r.messages(), QStringList());
        EXPECT_TRUE(gameStarted(10000));
        EXPECT_TRUE(bytesOf(real).startsWith(c.join ? "set password" : "//Server Settings"))
            << bytesOf(real).constData();
        EXPECT_EQ(modeOf(real), mode_t(0600));
        return;
    }
    QString reason = c.reason;
    reason.replace(u"{target}"_s, target);
    EXPECT_EQ(r.messages(),
        QStringList {
            linkStopped(c.join ? u"join config file"_s : u"server config file"_s, relative, reason) });
    EXPECT_FALSE(gameStarted(0));
    if (c.kind == LinkedRun::File) {
        EXPECT_EQ(bytesOf(real), kVictim) << "the file the link leads to was written";
        EXPECT_EQ(modeOf(real), mode_t(0644)) << "the mode of the file the link leads to changed";
    }
    if (c.kind == LinkedRun::Nothing) {
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(real).absolutePath())) << "the link's folder was made";
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedGameFile,
    ::testing::Values(
        // The reproduction: a hosting run wrote the server config over it and made it 0600.
        LinkedRun { "ServerConfigToAFileOutside", false, u"{root}/victim/bashrc"_s, LinkedRun::File,
            u"it is a link to {target}, outside the game folder"_s },
        LinkedRun { "ServerConfigOutThroughDotDot", false, u"../../victim/bashrc"_s, LinkedRun::File,
            u"it is a link to {target}, outside the game folder"_s },
        LinkedRun { "ServerConfigToAFifo", false, u"{game}/base/fifo"_s, LinkedRun::Fifo,
            u"it is a link to {target}, which is a FIFO, not a regular file"_s },
        LinkedRun { "ServerConfigToNothing", false, u"{root}/gone/none.cfg"_s, LinkedRun::Nothing,
            u"it is a link to {target}, which does not exist"_s },
        // The same with the password in it.
        LinkedRun { "JoinConfigToAFileOutside", true, u"{root}/victim/bashrc"_s, LinkedRun::File,
            u"it is a link to {target}, outside the game folder"_s },
        // Links inside the game folder are the installation's own business.
        LinkedRun { "ServerConfigToAFileInside", false, u"shared/server.cfg"_s, LinkedRun::File, QString() },
        LinkedRun {
            "JoinConfigToAFileInside", true, u"{game}/base/join-here.cfg"_s, LinkedRun::File, QString() }),
    [](const auto &info) { return std::string(info.param.name); });

// The secret store's file in the config folder: a link to a regular file (a
// dotfiles repository) is followed, one to a FIFO is refused and said.
TEST_F(SafetyFixture, TheSecretStoresFileFollowsALinkOnlyToARegularFile)
{
    ASSERT_TRUE(platform::SettingsStore::setAll(u"Tarvex"_s,
        { { u"Settings"_s, u"UsePassword"_s, u" 1"_s }, { u"Settings"_s, u"Password"_s, u"pw"_s } }));
    const QString secrets = env.configHome() + u"/Tarvex/secrets.ini"_s;
    const QString fifoPath = root + u"/secrets-fifo"_s;
    fifo(fifoPath);
    link(fifoPath, secrets);
    const reliability::LauncherResult refused = windowRun(window());
    expectClean(refused);
    EXPECT_EQ(refused.messages(),
        QStringList { box(u"Password Not Saved"_s,
            u"The password could not be stored in:\r\n"_s + secrets + u"\r\n\r\nReason: it is a link to "_s
                + fifoPath
                + u", which is a FIFO, not a regular file\r\n\r\nNothing was written there. Move what is "
                  u"there "
                  u"away, so that Tarvex can store the password the next time."_s) });
    expectFifosUntouched();
    EXPECT_TRUE(QFileInfo(secrets).isSymLink());
    // The plain copy stays while the secret could not be stored.
    EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Password"_s), u"pw"_s);

    const QString dotfile = root + u"/dotfiles/secrets.ini"_s;
    write(dotfile, QByteArray());
    link(dotfile, secrets);
    const reliability::LauncherResult followed = windowRun(window());
    expectClean(followed);
    EXPECT_EQ(followed.messages(), QStringList());
    EXPECT_TRUE(QFileInfo(secrets).isSymLink());
    EXPECT_TRUE(bytesOf(dotfile).startsWith("Tarvex/Password=")) << bytesOf(dotfile).constData();
    EXPECT_EQ(modeOf(dotfile), mode_t(0600));
    EXPECT_EQ(platform::SettingsStore::get(u"Tarvex"_s, u"Settings"_s, u"Password"_s, u"none"_s), u"none"_s)
        << "the plain copy goes once the secret is stored";
}

// ---------------------------------------------------------------- a stray quote

struct StrayLine {
    const char *name;
    QByteArray line; // typed over the key's line
    QString key; // "Section/Key"
    QStringList messages;
};

void PrintTo(const StrayLine &c, std::ostream *os)
{
    *os << c.name;
}

class StrayQuote : public SafetyFixture, public ::testing::WithParamInterface<StrayLine> { };

// The first run stores every setting; then the key's line is typed over, and a
// run closed with F10 must keep every other key as it stood.
TEST_P(StrayQuote, ARunClosedWithF10KeepsEveryOtherKey)
{
    const StrayLine &c = GetParam();
    ASSERT_TRUE(platform::SettingsStore::setAll(u"Tarvex"_s,
        { { u"cboHostName"_s, u"Host 0"_s, u"sin.example.org"_s },
            { u"cboHostName"_s, u"Host 1"_s, u"10.0.0.9"_s },
            { u"cboHostName"_s, u"CurrentHost"_s, u"sin.example.org"_s },
            { u"Settings"_s, u"MapName"_s, u"dm2"_s } }));
    expectClean(windowRun(window()));
    const QMap<QString, QString> before = keysOf(settings);
    ASSERT_GT(before.size(), 60);
    ASSERT_TRUE(before.contains(c.key));

    QByteArray bytes = bytesOf(settings);
    const QByteArray name = c.key.section(QLatin1Char('/'), -1).toUtf8().replace(' ', "%20");
    const qsizetype at = bytes.indexOf(QByteArray("\n").append(name).append('='));
    ASSERT_GE(at, 0);
    bytes.replace(at + 1, bytes.indexOf('\n', at + 1) - at - 1, c.line);
    write(settings, bytes);

    const reliability::LauncherResult r = windowRun(window(), { u"key:F10"_s });
    expectClean(r);
    EXPECT_EQ(r.messages(), c.messages);
    const QMap<QString, QString> after = keysOf(settings);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == c.key) continue;
        EXPECT_EQ(after.value(it.key(), u"<gone>"_s).toStdString(), it.value().toStdString())
            << it.key().toStdString();
    }
    EXPECT_EQ(after.size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(Lines, StrayQuote,
    ::testing::Values(
        // Time, MaxPlayers and the host history went with it.
        StrayLine { "FragLimit", "Frag=\"", u"Settings/Frag"_s, {} },
        // "Error Loading!", and the 16 lines after it went.
        StrayLine { "ExtraFlag", "ExraFlag=\"", u"DMFlags/ExraFlag"_s,
            { box(u"Error Loading!"_s, u"Error loading data from regisity"_s) } },
        StrayLine { "MapNameEndingInABackslash", "MapName=maps\\", u"Settings/MapName"_s, {} }),
    [](const auto &info) { return std::string(info.param.name); });

// Lines that hold no setting: kept beside the file, said once, naming both files.
TEST_F(SafetyFixture, LinesThatHoldNoSettingAreKeptBesideTheFile)
{
    expectClean(windowRun(window()));
    const QMap<QString, QString> before = keysOf(settings);
    QByteArray bytes = bytesOf(settings);
    const qsizetype at = bytes.indexOf("[Settings]\n");
    ASSERT_GE(at, 0);
    bytes.insert(at + 11, "Frag 10 (as I like it)\n");
    write(settings, bytes);
    const int line = int(bytes.left(at + 11).count('\n')) + 1;

    const reliability::LauncherResult r = windowRun(window(), { u"key:F10"_s });
    expectClean(r);
    const QStringList copies = QFileInfo(settings).absoluteDir().entryList({ u"Tarvex.ini.damaged-*"_s });
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QFileInfo(settings).absolutePath() + u"/"_s + copies.first();
    EXPECT_EQ(r.messages(),
        QStringList { box(u"Settings File Damaged"_s,
            u"Some lines of the settings file hold no setting, and would be lost when Tarvex saves over it:\r\n"_s
                + settings + u"\r\n\r\nLine "_s + QString::number(line)
                + u"\r\n\r\nThe file as it was is kept in:\r\n"_s + copy
                + u"\r\n\r\nEvery setting the file holds is read, and saved as usual. Copy back from the "
                  u"kept "
                  u"file whatever of those lines you still need."_s) });
    EXPECT_EQ(bytesOf(copy), bytes);
    EXPECT_EQ(keysOf(settings), before);
    // Told once: the next run says nothing.
    const reliability::LauncherResult again = windowRun(window());
    expectClean(again);
    EXPECT_EQ(again.messages(), QStringList());
}

// ---------------------------------------------------------------- special files and sizes

// A hosting run read the map list with a blocking open and hung.
TEST_F(SafetyFixture, AFifoInPlaceOfTheSettingsDoesNotHoldUpAHostingRun)
{
    QFile::remove(settings);
    fifo(settings);
    reliability::LauncherRun run;
    const reliability::LauncherResult r = run.run(hosting(), 60000);
    expectClean(r);
    EXPECT_EQ(r.messages(), QStringList { settingsNotRead(settings, u"not a regular file"_s) });
    EXPECT_TRUE(gameStarted(10000));
    expectFifosUntouched();
}

bool sparse(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    return ok;
}

// 3 GB of settings took 6.3 GB of memory and 9.5 s; now they are refused unread.
TEST_F(SafetyFixture, SettingsOfThreeGigabytesAreRefusedUnread)
{
    ASSERT_TRUE(sparse(settings, 3LL << 30));
    qint64 peak = -1;
    const reliability::LauncherResult r = windowRun(window(), {}, &peak);
    expectClean(r);
    EXPECT_EQ(r.messages(), QStringList { settingsNotRead(settings, kTooLarge) });
    EXPECT_EQ(QFileInfo(settings).size(), 3LL << 30);
    printf("[ figures  ] peak memory with 3 GiB of settings: %lld MiB\n", static_cast<long long>(peak));
    RecordProperty("peak_mib", std::to_string(peak));
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, 1024);
}

TEST_F(SafetyFixture, PanelSettingsOverTheBoundAreRefusedUnread)
{
    const QString panel = platform::SettingsStore::filePath(u"Tarvex\\Addin\\Redemption"_s);
    ASSERT_TRUE(sparse(panel, 100LL << 20));
    const reliability::LauncherResult r = windowRun(window());
    expectClean(r);
    EXPECT_EQ(r.messages(),
        QStringList { box(u"TarvexAddin"_s,
            u"The Redemption panel's settings could not be read from:\r\n"_s + panel + u"\r\n\r\nReason: "_s
                + kTooLarge
                + u"\r\n\r\nThe panel keeps its own defaults and will not save over this file, so nothing in "
                  u"it "
                  u"is lost. Make the file readable again, or move it away to start afresh."_s) });
    EXPECT_EQ(QFileInfo(panel).size(), 100LL << 20);
}

// ---------------------------------------------------------------- the address book

// Mode 000 opened as an empty book without a word; the save at the end then
// blamed a full drive. Now it is said at the start, and the book is kept.
TEST_F(SafetyFixture, AnAddressBookItMayNotReadIsToldAndKept)
{
    QString why;
    ASSERT_TRUE(reliability::LauncherRun::shareWithOtherUsers(&why)) << why.toStdString();
    TARVEX_RUN_UNPRIVILEGED();
    const QString book = game + u"/TarvexAddressBook.lst"_s;
    const QByteArray entries = " 1 \r\nHome\r\n10.0.0.1\r\n";
    write(book, entries, 0);
    const reliability::LauncherResult r = windowRun(window());
    ::chmod(QFile::encodeName(book).constData(), 0644);
    expectClean(r);
    EXPECT_EQ(r.messages(),
        QStringList { box(u"Address Book Not Read"_s,
            u"The address book could not be read from:\r\n"_s + book
                + u"\r\n\r\nReason: Permission denied\r\n\r\nTarvex will not save over this file when it "
                  u"closes, "
                  u"so no entry in it is lost; entries added or changed in this run are not kept. Make the "
                  u"file "
                  u"readable again, or move it away to start a new book."_s) });
    EXPECT_EQ(bytesOf(book), entries);
}

} // namespace
