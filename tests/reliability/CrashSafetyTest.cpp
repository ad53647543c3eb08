// Killed while it saves: every whole file the launcher writes is afterwards its
// old content or its new one, never a mix, a cut or nothing.
//
// A writer child (this test program in a child mode) saves one file with the
// launcher's own writer over and over, two versions in turn, and is killed with
// SIGKILL at a random moment. A page shared with the child tells whether the kill
// came inside the writer. The real binary is killed the same way while it hosts
// (server config) and stores its settings. TARVEX_CRASH_KILLS sets the kills per
// file (default 100, 50 under the address sanitizer, whose every start of a child
// is slow; the real binary gets half as many). What the killed saves left beside
// the file goes at a later save once it is old, but for a save-file name of one
// case, which the clean-up cannot tell from a user's own "<name>.backup".
#include "LauncherRun.h"
#include "launcher/addressbook/AddressBook.h"
#include "launcher/addressbook/AddressBookFile.h"
#include "launcher/core/MainState.h"
#include "launcher/core/Options.h"
#include "launcher/launch/LaunchSnapshot.h"
#include "launcher/launch/ServerConfig.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "launcher/notes/MapNote.h"
#include "launcher/notes/ui/frmExport.h"
#include "launcher/settings/ProfileFile.h"
#include "launcher/settings/RegistrySettings.h"
#include "modcontract/ControlFactory.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempEnv.h"
#include "tools/SampleInstall.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr int kDefaultKills = kSanitized ? 50 : 100;

int killsPerFile()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TARVEX_CRASH_KILLS", &ok);
    return ok && n > 0 ? n : kDefaultKills;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the one question a writer asks (the export's screen-shot cells) by the
// version being written, and says any other dialog on the error output.
class WriterDialogs : public platform::Dialogs {
public:
    platform::Answer yesNo = platform::Answer::No;
    platform::Answer message(
        const QString &text, const QString &title, platform::Icon, platform::Buttons buttons, int) override
    {
        if (buttons == platform::Buttons::YesNo) return yesNo;
        fprintf(stderr, "dialog: %s: %s\n", qPrintable(title), qPrintable(text));
        return platform::Answer::OK;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString pickFolder(const QString &) override { return {}; }
};

// One writer: the file it writes (relative to the game folder) and how to write version 0 or 1.
struct Writer {
    QString file;
    std::function<bool(int)> write; // holds on to what it uses
};

QString lines(int count, const QString &stem)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += stem + QString::number(i) + u" "_s;
    return out;
}

Writer serverConfigWriter()
{
    return { u"base/TarvexServer.cfg"_s, [](int v) {
                LaunchSnapshot s;
                s.multiplayer = true;
                s.hostName = v ? u"A Much Longer Server Name For Version One"_s : u"Short"_s;
                s.mapList = v ? lines(60, u"dm"_s).trimmed() : u"dm1"_s;
                return MakeServerConfig(u"base\\TarvexServer.cfg"_s, s, DebugLog());
            } };
}

Writer addressBookWriter()
{
    return { AddressBookFileName(), [](int v) {
                AddressBook book;
                book.setLoaded({});
                const int count = v ? AddressBook::kMaxEntries : 3;
                for (int i = 0; i < count; ++i)
                    book.add({ u"server "_s + QString::number(i),
                        u"10.0.0."_s + QString::number(i) + u":22450"_s });
                return SaveAddressBook(book, RunContext());
            } };
}

Writer profileWriter()
{
    return { u"crash.tvp"_s, [](int v) {
                MainState state;
                Options options;
                state.hostName = v ? u"Version One Host"_s : u"v0"_s;
                state.extraParams = v ? lines(300, u"+set x"_s) : u"+set y 1"_s;
                return PutSettingsInFile(state, options, nullptr, QDir::current().filePath(u"crash.tvp"_s));
            } };
}

Writer noteWriter()
{
    return { u"base/maps/notes/dm1_note.txt"_s, [](int v) {
                MapNote note;
                note.MapName = u"dm1"_s;
                note.Desc = v ? QString(200000, u'x') : u"short"_s;
                note.Rating = QString::number(v);
                return SaveMapNote(u"dm1"_s, note);
            } };
}

Writer botListWriter()
{
    auto host = std::make_shared<ModControlHost>();
    host->Load(
        ModControlHost::LibraryCandidates(),
        [](QObject *plugin) -> QObject * {
            auto *factory = qobject_cast<ControlFactory *>(plugin);
            return factory ? factory->CreateControl(kModControlClass, nullptr) : nullptr;
        },
        DebugLog());
    auto *panel = qobject_cast<QWidget *>(host->ControlWidget());
    if (!panel) return {};
    auto *list = panel->findChild<QListWidget *>(u"lstBots"_s);
    if (!list) return {};
    // The panel writes only a list it has read, as the launcher's start reads it;
    // the launcher's settings save then writes it whenever it changed.
    host->LoadData();
    if (list->count() == 0) return {};
    return { u"Redemption/botnames.cfg"_s, [host, list](int v) {
                list->clear();
                const int count = v ? 300 : 2;
                for (int i = 0; i < count; ++i)
                    list->addItem(u"Bot"_s + QString::number(i) + u"\tpl_blade.def\tstreet_blade\t5"_s);
                host->SaveData();
                return true;
            } };
}

Writer htmlPageWriter(WriterDialogs &dialogs)
{
    QStringList maps;
    for (int i = 0; i < 40; ++i) {
        const QString map = u"map"_s + QString::number(i);
        MapNote note { map, u"www.example.org/"_s + map, u"2MB"_s, u"Author"_s, u"a@example.org"_s,
            u"A long description of the map"_s, u"5"_s };
        // Made by the first writer child; the later ones find them.
        if (!MapNoteExists(map) && !SaveMapNote(map, note)) return {};
        maps << map;
    }
    auto window = std::make_shared<frmExport>(maps);
    auto *output = window->findChild<QLineEdit *>(u"txtOutput"_s);
    if (!output) return {};
    output->setText(QDir::current().filePath(u"Maps.html"_s));
    return { u"Maps.html"_s, [window, &dialogs](int v) {
                // The cells for screen shots make the two versions differ.
                dialogs.yesNo = v ? platform::Answer::Yes : platform::Answer::No;
                window->cmdStart_Click();
                return true;
            } };
}

Writer settingsWriter()
{
    return { QString(), [](int v) {
                MainState state;
                Options options;
                state.hostName = v ? u"Version One Host"_s : u"v0"_s;
                // As long a history both times: a shorter one would leave the
                // longer one's tail, and the versions would not repeat.
                for (int i = 0; i < 40; ++i)
                    state.hostHistory << (v ? u"a longer host name "_s : u"h"_s) + QString::number(i);
                SaveStuff(RunContext(), state, options, nullptr);
                return true;
            } };
}

// The page the writer child flags while it is inside the writer.
unsigned char *mapPhase(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::ftruncate(fd, 4096) != 0) return nullptr;
    void *page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return page == MAP_FAILED ? nullptr : static_cast<unsigned char *>(page);
}

// args: kind, game folder, folder for the two expected versions, phase file,
// and "once" for a run that saves its versions and ends.
int writerChild(const QStringList &args)
{
    const QString kind = args.value(0);
    if (!QDir::setCurrent(args.value(1))) return 2;
    WriterDialogs dialogs;
    platform::setDialogs(&dialogs);
    // The add-in shows its own message boxes, which would wait for a user who
    // never comes: what one says goes to the error output, and the child ends.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, &modalWatch, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) return;
        const auto *box = qobject_cast<QMessageBox *>(modal);
        fprintf(stderr, "dialog: %s: %s\n", qPrintable(modal->windowTitle()),
            box ? qPrintable(box->text()) : modal->metaObject()->className());
        fflush(stderr);
        ::_exit(4);
    });
    modalWatch.start(50);
    Writer w;
    if (kind == u"server-config"_s) w = serverConfigWriter();
    if (kind == u"address-book"_s) w = addressBookWriter();
    if (kind == u"profile"_s) w = profileWriter();
    if (kind == u"note"_s) w = noteWriter();
    if (kind == u"bot-list"_s) w = botListWriter();
    if (kind == u"html-page"_s) w = htmlPageWriter(dialogs);
    if (kind == u"settings"_s) w = settingsWriter();
    if (!w.write) {
        fprintf(stderr, "no writer for %s\n", qPrintable(kind));
        return 2;
    }
    const QString file = w.file.isEmpty() ? platform::SettingsStore::filePath(u"Tarvex"_s) : w.file;
    unsigned char *phase = mapPhase(args.value(3));
    if (!phase) return 2;
    // The two versions as they come out once each followed the other, for the
    // parent to compare with; the old file of every kill is one of them.
    for (int i = 0; i < 4; ++i) {
        const int v = i % 2;
        if (!w.write(v)) {
            fprintf(stderr, "version %d not written\n", v);
            return 3;
        }
        if (i < 2) continue;
        QFile::remove(args.value(2) + u"/expect"_s + QString::number(v));
        if (!QFile::copy(file, args.value(2) + u"/expect"_s + QString::number(v))) return 3;
    }
    if (args.value(4) == u"once"_s) return 0;
    printf("ready %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
    fflush(stdout);
    for (unsigned long i = 0;; ++i) {
        phase[0] = 1;
        w.write(int(i % 2));
        phase[0] = 0;
    }
}
const testsupport::ChildMode writerMode("reliability-writer", &writerChild);

struct KillTally {
    int kills = 0;
    int insideWriter = 0;
    int oldOrNew[2] = { 0, 0 };
    int leftovers = 0;
    int leftForGood = 0;
};

class CrashSafetyTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        game = tmp.path() + u"/SiN"_s;
        ASSERT_TRUE(MakeSampleInstall(game));
        ASSERT_TRUE(QDir().mkpath(game + u"/Redemption"_s));
        ASSERT_TRUE(QDir().mkpath(game + u"/base/maps/notes"_s));
        // A store that has seen a saving shutdown: no first-run windows.
        ASSERT_TRUE(platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s));
        seed = std::random_device {}();
        rng.seed(seed);
    }

    // Files beside target that a save-file left ("<name>." + six letters), and
    // the lock of a settings file.
    static QStringList leftoversBeside(const QString &target)
    {
        const QFileInfo info(target);
        QStringList found;
        for (const QString &name : info.dir().entryList(QDir::Files | QDir::Hidden)) {
            const bool saveFile
                = name.size() == info.fileName().size() + 7 && name.startsWith(info.fileName() + u"."_s);
            if (saveFile || name == info.fileName() + u".lock"_s) found << info.dir().filePath(name);
        }
        return found;
    }
    // A save-file name of letters of one case only: the clean-up cannot tell it
    // from a user's own "<name>.backup" and leaves it.
    static bool mayStay(const QString &leftover)
    {
        if (leftover.endsWith(u".lock"_s)) return false;
        const QString tail = leftover.right(6);
        return tail == tail.toLower() || tail == tail.toUpper();
    }
    // As if the killed runs were minutes ago.
    static bool age(const QString &path)
    {
        const time_t then = ::time(nullptr) - 600;
        const struct timespec times[2] = { { then, 0 }, { then, 0 } };
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    }
    QProcess *startWriter(QProcess &child, const QStringList &args) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // A leak is read from the error output; the exit code stays the child's.
        const QString lsan = e.value(u"LSAN_OPTIONS"_s);
        e.insert(u"LSAN_OPTIONS"_s, lsan + (lsan.isEmpty() ? u""_s : u":"_s) + u"exitcode=0"_s);
        child.setProcessEnvironment(e);
        child.start(QCoreApplication::applicationFilePath(),
            QStringList { u"--tarvex-child"_s, u"reliability-writer"_s } + args);
        return &child;
    }

    testsupport::TempEnv env;
    QTemporaryDir tmp;
    QString game;
    unsigned seed = 0;
    std::mt19937 rng;
};

TEST_P(CrashSafetyTest, EveryKillLeavesTheOldFileOrTheNew)
{
    const QString kind = QString::fromLatin1(GetParam());
    const QString expectDir = tmp.path() + u"/expect"_s;
    const QString phaseFile = tmp.path() + u"/phase"_s;
    ASSERT_TRUE(QDir().mkpath(expectDir));
    unsigned char *phase = mapPhase(phaseFile);
    ASSERT_NE(phase, nullptr);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    KillTally tally;
    QByteArray versions[2];
    QString target;
    const int kills = killsPerFile();
    for (int k = 0; k < kills; ++k) {
        QProcess child;
        startWriter(child, { kind, game, expectDir, phaseFile });
        ASSERT_TRUE(child.waitForStarted(20000));
        QDeadlineTimer ready(60000);
        QByteArray out;
        while (!out.contains('\n') && !ready.hasExpired() && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            out += child.readAllStandardOutput();
        }
        ASSERT_TRUE(out.startsWith("ready "))
            << "the writer did not start: " << out.constData() << child.readAllStandardError().constData();
        if (k == 0) {
            target = QString::fromLocal8Bit(out.mid(6).trimmed());
            versions[0] = bytesOf(expectDir + u"/expect0"_s);
            versions[1] = bytesOf(expectDir + u"/expect1"_s);
            ASSERT_FALSE(versions[0].isEmpty());
            ASSERT_NE(versions[0], versions[1]) << "the two versions must differ to tell them apart";
        }
        QThread::usleep(static_cast<unsigned long>(delayUs(rng)));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer ended before the kill";
        ++tally.kills;
        if (phase[0]) ++tally.insideWriter;
        phase[0] = 0;
        const QByteArray now = bytesOf(target);
        const int which = now == versions[0] ? 0 : now == versions[1] ? 1 : -1;
        ASSERT_GE(which, 0) << kind.toStdString() << ": kill " << k + 1 << " (seed " << seed << ") left "
                            << now.size() << " bytes, neither version (" << versions[0].size() << " or "
                            << versions[1].size() << " bytes)";
        ++tally.oldOrNew[which];
    }
    ::munmap(phase, 4096);

    // What the killed saves left goes at the next save, once it is old: a run
    // that is not killed saves again.
    const QStringList left = leftoversBeside(target);
    tally.leftovers = int(left.size());
    for (const QString &path : left)
        ASSERT_TRUE(age(path)) << path.toStdString();
    QProcess clean;
    startWriter(clean, { kind, game, expectDir, phaseFile, u"once"_s });
    ASSERT_TRUE(clean.waitForFinished(60000));
    ASSERT_EQ(clean.exitStatus(), QProcess::NormalExit);
    const QByteArray cleanErr = clean.readAllStandardError();
    ASSERT_EQ(clean.exitCode(), 0) << cleanErr.constData();
    EXPECT_EQ(reliability::sanitizerReport(cleanErr), QString());
    const QByteArray last = bytesOf(target);
    EXPECT_TRUE(last == versions[0] || last == versions[1])
        << "the save after the kills left " << last.size() << " bytes";
    for (const QString &path : leftoversBeside(target)) {
        ++tally.leftForGood;
        EXPECT_TRUE(mayStay(path)) << path.toStdString() << " is still there after a later save";
    }

    // The figures for the record.
    RecordProperty("kills", tally.kills);
    RecordProperty("inside_writer", tally.insideWriter);
    RecordProperty("left_old", tally.oldOrNew[0]);
    RecordProperty("left_new", tally.oldOrNew[1]);
    RecordProperty("leftovers", tally.leftovers);
    RecordProperty("left_for_good", tally.leftForGood);
    printf("[ figures  ] %s: %d kills (%s), %d inside the writer, %d left version 0, %d version 1; %d "
           "save-file names or locks left beside it, %d of them still there after a later save (names of one "
           "case, kept as a user's own)\n",
        qPrintable(kind), tally.kills, kSanitized ? "sanitizer build" : "plain build", tally.insideWriter,
        tally.oldOrNew[0], tally.oldOrNew[1], tally.leftovers, tally.leftForGood);
    fflush(stdout);
    // Most kills must land inside a save, or the run proves little.
    EXPECT_GT(tally.insideWriter, tally.kills / 2) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafetyTest,
    ::testing::Values(
        "server-config", "address-book", "profile", "note", "bot-list", "html-page", "settings"),
    [](const auto &info) {
        std::string name = info.param;
        for (char &c : name)
            if (c == '-') c = '_';
        return name;
    });

// The real binary, hosting with "/go:now": it writes the server config, starts
// the game and stores its settings on the way out. Killed anywhere in that run,
// both files are the last run's or this run's.
TEST_F(CrashSafetyTest, TheRealLauncherKilledWhileItHostsLeavesWholeFiles)
{
    QString why;
    if (!reliability::LauncherRun::available(&why)) TARVEX_SKIP_OR_FAIL_IN_CI(why.toStdString());
    const QString config = game + u"/base/TarvexServer.cfg"_s;
    const QString settings = platform::SettingsStore::filePath(u"Tarvex"_s);
    auto hostingArgs = [this](const QString &host) {
        return QStringList { u"/path:"_s + game, u"/hostgame"_s, u"/map:dm1"_s, u"/hostname:"_s + host,
            u"/go:now"_s, u"/end"_s };
    };
    auto runToEnd = [&](const QString &host, qint64 *ms) {
        reliability::LauncherRun run;
        QElapsedTimer clock;
        clock.start();
        const reliability::LauncherResult r = run.run(hostingArgs(host));
        if (ms) *ms = clock.elapsed();
        return r;
    };
    qint64 runMs = 0;
    const reliability::LauncherResult first = runToEnd(u"Old Host"_s, nullptr);
    ASSERT_TRUE(first.trouble().isEmpty()) << first.trouble().toStdString();
    const QByteArray oldConfig = bytesOf(config);
    const QByteArray oldSettings = bytesOf(settings);
    const reliability::LauncherResult second = runToEnd(u"A New And Longer Host Name"_s, &runMs);
    ASSERT_TRUE(second.trouble().isEmpty()) << second.trouble().toStdString();
    const QByteArray newConfig = bytesOf(config);
    const QByteArray newSettings = bytesOf(settings);
    ASSERT_FALSE(oldConfig.isEmpty());
    ASSERT_NE(oldConfig, newConfig);
    ASSERT_NE(oldSettings, newSettings);

    const int kills = qMax(4, killsPerFile() / 2);
    // A little past the whole run too: its last step is the settings save.
    std::uniform_int_distribution<qint64> delayMs(runMs / 4, qMax<qint64>(runMs * 5 / 4, 50));
    int configNew = 0;
    int settingsNew = 0;
    for (int k = 0; k < kills; ++k) {
        // Back to the last run's files.
        for (const auto &[path, bytes] :
            { std::pair { config, oldConfig }, std::pair { settings, oldSettings } }) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        reliability::LauncherRun run;
        ASSERT_TRUE(run.start(hostingArgs(u"A New And Longer Host Name"_s)));
        QThread::msleep(static_cast<unsigned long>(delayMs(rng)));
        run.kill();
        run.finish(20000);
        const QByteArray c = bytesOf(config);
        const QByteArray s = bytesOf(settings);
        ASSERT_TRUE(c == oldConfig || c == newConfig)
            << "kill " << k + 1 << " (seed " << seed << ") left a server config of " << c.size() << " bytes";
        ASSERT_TRUE(s == oldSettings || s == newSettings)
            << "kill " << k + 1 << " (seed " << seed << ") left settings of " << s.size() << " bytes";
        configNew += c == newConfig;
        settingsNew += s == newSettings;
    }

    // A run to the end clears what the killed ones left, once it is old.
    QStringList left = leftoversBeside(config) + leftoversBeside(settings);
    const int leftovers = int(left.size());
    for (const QString &path : left)
        ASSERT_TRUE(age(path)) << path.toStdString();
    const reliability::LauncherResult last = runToEnd(u"A New And Longer Host Name"_s, nullptr);
    ASSERT_TRUE(last.trouble().isEmpty()) << last.trouble().toStdString();
    EXPECT_EQ(bytesOf(config), newConfig);
    left = leftoversBeside(config) + leftoversBeside(settings);
    for (const QString &path : left)
        EXPECT_TRUE(mayStay(path)) << path.toStdString() << " is still there after a later run";

    RecordProperty("kills", kills);
    RecordProperty("config_new", configNew);
    RecordProperty("settings_new", settingsNew);
    RecordProperty("leftovers", leftovers);
    printf("[ figures  ] real launcher: %d kills (%s) in a %lld ms run; server config new after %d, settings "
           "new after %d; %d save-file names or locks left, %d still there after a later run\n",
        kills, kSanitized ? "sanitizer build" : "plain build", static_cast<long long>(runMs), configNew,
        settingsNew, leftovers, int(left.size()));
    fflush(stdout);
}

} // namespace
