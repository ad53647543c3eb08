// One window per user session: which starts hand their switches over and which
// become the window, the socket and its folder, and the real second start handing a
// profile (and the file manager's "Start") to the real window that is open.
#include "launcher/core/Options.h"
#include "launcher/settings/ProfileFile.h"
#include "launcher/shell/CommandLineSwitches.h"
#include "launcher/shell/WindowSocket.h"
#include "launcher/shell/ui/frmMain.h"
#include "tests/launcher/shell/ShellFixture.h"
#include "tests/support/FakeShell.h"
#include "tools/SampleInstall.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::Answer;

namespace {

// ------------------------------------------------------------ which starts

struct StartCase {
    // Also the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char *name;
    const char *line;
    bool handsOver;
    // The cases use three of the four pairs: true and true, true and false for "/go:now", false
    // and false. None expects a start to become the window without first trying to hand over.
    bool becomesTheWindow;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's raw bytes.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class WhichStart : public ::testing::TestWithParam<StartCase> { };

TEST_P(WhichStart, HandsOverOrBecomesTheWindow)
{
    const QString line = QString::fromLatin1(GetParam().line);
    EXPECT_EQ(HandsOverToOpenWindow(line), GetParam().handsOver);
    EXPECT_EQ(TakesTheWindowSocket(line), GetParam().becomesTheWindow);
}

INSTANTIATE_TEST_SUITE_P(Lines, WhichStart,
    ::testing::Values(StartCase { "Plain", "", true, true },
        StartCase { "OpenVerb", "/use:\"/home/p/My Game.tvp\"", true, true },
        // The file manager's "Start": launched by the open window, else hidden on its own.
        StartCase { "StartVerb", "/use:x.tvp /go:now /end /nomap /dontsave", true, false },
        StartCase { "GoNowInCapitals", "/GO:NOW", true, false }, StartCase { "GoAsk", "/go:ask", true, true },
        StartCase { "GoWait", "/go:wait 5 /end", true, true }, StartCase { "Clean", "/clean", false, false },
        StartCase { "OwnGameFolder", "/path:/games/SiN", false, false }),
    [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the switches in the open window

class HandedSwitches : public ShellFixture {
protected:
    HandedSwitches()
    {
        game = makeGame(u"SiN"_s);
        // The only mod folder made here: "/mod:ctf" finds it, while "/mod:missing" has none to
        // find and brings up a dialog.
        QDir().mkpath(game + u"/ctf"_s);
        QDir::setCurrent(game);
        // The window's own switches.
        shell.context = RunContext(u"/debug"_s, DebugLog::On());
    }
    QString game;
    // Stands in for the window: current is the state that reached it, and runCalls and endCalls
    // count the launches and closings asked of it.
    testsupport::FakeShell shell;
    Options options;
};

TEST_F(HandedSwitches, TheStartVerbLaunchesByTheWindowsOwnSwitchesAndNeverEndsIt)
{
    // Both values differ from the shell's own state, so seeing them in shell.current later shows
    // that the file was read and applied.
    MainState profile;
    profile.mapName = u"dm2"_s;
    profile.hostName = u"from the profile"_s;
    const QString file = game + u"/verb.tvp"_s;
    ASSERT_TRUE(PutSettingsInFile(profile, options, nullptr, file));

    MainState s = shell.state();
    ProcessHandedSwitches(
        u"/use:"_s + file + u" /go:now /end /nomap /dontsave"_s, s, options, shell, nullptr);

    EXPECT_EQ(shell.current.hostName, u"from the profile"_s);
    EXPECT_EQ(shell.current.mapName, u"dm2"_s);
    EXPECT_EQ(shell.runCalls, 1);
    EXPECT_EQ(shell.endCalls, 0);
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(
        u"Switches handed over by another start: /use:"_s + file + u" /go:now /end /nomap /dontsave"_s));
    // The "/end" is noted in the log as the other start's, and the usual closing line must be
    // missing.
    EXPECT_TRUE(log.contains(u"\t/end belongs to the start that handed its switches over"_s));
    EXPECT_FALSE(log.contains(u"\t/end used, closing Tarvex..."_s));
}

TEST_F(HandedSwitches, ACancelThatWouldEndStopsOnlyTheirApplying)
{
    // The answers are used in order: Cancel goes to the dialog about the missing mod, Yes to the
    // "Start Now?" question of the second call below.
    dialogs.answer(Answer::Cancel).answer(Answer::Yes);
    MainState s = shell.state();
    ProcessHandedSwitches(u"/mod:missing /fraglimit:20"_s, s, options, shell, nullptr);
    EXPECT_EQ(shell.endCalls, 0);
    // "/fraglimit:20" stands after the failing "/mod", so the limit stays at "0" instead of
    // becoming "20".
    EXPECT_EQ(shell.current.fragLimit, u"0"_s) << "the switches after the Cancel are not applied";
    EXPECT_FALSE(logLines().contains(u"\t#mod not found, closing Tarvex"_s));

    // "/go:ask" answered Yes launches, and its "/end" leaves the window open.
    s = shell.state();
    ProcessHandedSwitches(u"/mod:ctf /go:ask /end"_s, s, options, shell, nullptr);
    EXPECT_EQ(shell.current.modName, u"ctf"_s);
    // The count covers both calls, so it also shows that the cancelled line launched nothing.
    EXPECT_EQ(shell.runCalls, 1);
    EXPECT_EQ(shell.endCalls, 0);
    // One dialog from each line. This must stop the test on failure, since the next line reads
    // index 1.
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].title, u"Start Now?"_s);
}

// ------------------------------------------------------------ the socket

// A second start's hand-over from a thread of its own, as another process would block in it.
bool handOverFromAnotherThread(const QString &path, const QString &line)
{
    // -1 while the hand-over is still running, then 1 for taken or 0 for refused. Atomic because
    // the worker writes it while this thread polls it.
    std::atomic<int> result { -1 };
    QThread *thread = QThread::create([&] { result = WindowSocket::handOver(path, line, 5000) ? 1 : 0; });
    thread->start();
    // Waiting here keeps this thread's event loop running, which the window's socket needs to read
    // the switches and answer. A plain thread->wait() would block it until the hand-over gave up.
    // The 20000 ms leave ample room beyond the 5000 given to handOver.
    const bool done = QTest::qWaitFor([&] { return result != -1; }, 20000);
    // The lambda holds result, path and line by reference, so the thread must have ended before
    // this function returns, even when the wait above ran out.
    thread->wait();
    delete thread;
    return done && result == 1;
}

TEST_F(ShellFixture, TheSocketIsInAFolderOfTheUsersAloneAndTakesASecondStartsSwitches)
{
    const QString path = WindowSocket::socketPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(env.runtimeDir() + u"/Tarvex/window-"_s)) << path.toStdString();
    // Qt also reports the current user's own rights in the User flags. With those masked out, the
    // comparison is with mode 0700: nothing for group or others.
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions()
            & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(WindowSocket::handOver(path, u"/use:x"_s, 1000)) << "no window yet";
    WindowSocket window;
    ASSERT_TRUE(window.listen(path));
    QStringList received;
    QObject::connect(
        &window, &WindowSocket::switchesReceived, [&](const QString &line) { received << line; });
    // The quotes, the space and the accented letters must all arrive unchanged.
    const QString line = u"/use:\"/home/p/Déjà vu.tvp\" /go:now"_s;
    EXPECT_TRUE(handOverFromAnotherThread(path, line));
    // A successful hand-over does not by itself show that the signal has been delivered, so this
    // waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QStringList { line });

    // A window that answers keeps its socket from a start that would take it over.
    WindowSocket second;
    EXPECT_FALSE(second.listen(path));
    // The refused listen must not have removed or replaced the first window's socket file either.
    EXPECT_TRUE(handOverFromAnotherThread(path, u"/map:dm1"_s));
}

TEST_F(ShellFixture, ASocketLeftByACrashedWindowIsTakenOver)
{
    const QString path = WindowSocket::socketPath();
    ASSERT_FALSE(path.isEmpty());
    {
        // What a killed window leaves: the socket file, with nobody listening.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // Strictly less, so that a zero byte from the cleared address still ends the path: with
        // the 108 bytes Linux has here, at most 107 may be used.
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // bind creates the socket file, and closing the descriptor does not delete it. Without a
        // listen call, connections to it are refused.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(WindowSocket::handOver(path, u"/use:x"_s, 1000)) << "a stale socket takes nothing";

    // Starts as true, so the check below passes only if JoinTheSession itself sets it to false.
    bool handedOver = true;
    const std::unique_ptr<WindowSocket> window = JoinTheSession(QString(), &handedOver);
    EXPECT_FALSE(handedOver);
    ASSERT_TRUE(window);
    QStringList received;
    QObject::connect(
        window.get(), &WindowSocket::switchesReceived, [&](const QString &line) { received << line; });
    EXPECT_TRUE(handOverFromAnotherThread(path, u"/hostgame"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QStringList { u"/hostgame"_s });
}

TEST_F(ShellFixture, ARuntimeFolderOthersMayChangeGivesNoSocket)
{
    // Mode 0707: others may write here.
    QFile::setPermissions(env.runtimeDir(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther
            | QFileDevice::ExeOther | QFileDevice::ReadOther);
    EXPECT_TRUE(WindowSocket::socketPath().isEmpty());
    // A folder of ours that another made open to others is not used either.
    QFile::setPermissions(
        env.runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The runtime folder is back at 0700, so only the inner folder, set to 0705 next, can be the
    // reason for the second refusal. Others can read and enter that one but not write to it, and
    // that is already too much.
    ASSERT_TRUE(QDir().mkpath(env.runtimeDir() + u"/Tarvex"_s));
    QFile::setPermissions(env.runtimeDir() + u"/Tarvex"_s,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    EXPECT_TRUE(WindowSocket::socketPath().isEmpty());
    bool handedOver = true;
    EXPECT_EQ(JoinTheSession(QString(), &handedOver), nullptr) << "a start without a socket is on its own";
    EXPECT_FALSE(handedOver);
}

TEST_F(ShellFixture, AnotherUsersStartIsNotHeard)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can be another user for a moment";
    // The folder and the socket opened to everyone, so that only the peer check stands.
    const QString path = WindowSocket::socketPath();
    ASSERT_FALSE(path.isEmpty());
    WindowSocket window;
    ASSERT_TRUE(window.listen(path));
    // These changes come after socketPath() and listen(), because socketPath() gives no path once
    // it finds such a folder open to others. The socket file needs write permission for everyone,
    // as connecting to it requires that on Linux.
    ASSERT_EQ(::chmod(QFile::encodeName(env.root()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(env.runtimeDir()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(path).path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
    QStringList received;
    QObject::connect(
        &window, &WindowSocket::switchesReceived, [&](const QString &line) { received << line; });

    // Encoded before the fork, so the child only has to copy the bytes.
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path, so it never runs the test program's cleanup or
    // the rest of the test. The group is changed before the user, since after giving up root it
    // could no longer be.
    if (child == 0) {
        // As "nobody": connect, say "/clean" the way a start does, and report the answer.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) ::_exit(3);
        // A four-byte length, highest byte first, then the text: "/clean" has 6 characters, so 0,
        // 0, 0, 6 and ten bytes in all, with no ending zero.
        const char request[] = { 0, 0, 0, 6, '/', 'c', 'l', 'e', 'a', 'n' };
        if (::write(fd, request, sizeof request) != ssize_t(sizeof request)) ::_exit(4);
        // A byte read means the window answered, giving exit code 5. A closed or failed connection
        // gives 0, the result wanted.
        char answer = 0;
        ::_exit(::read(fd, &answer, 1) == 1 ? 5 : 0);
    }
    int status = -1;
    // Polled with WNOHANG because the window lives in this process: a blocking waitpid would stop
    // the event loop that has to deal with the connection the child is waiting on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no user change, 3: no connection, 5: it was answered";
    // Lets events still queued run, so that a late signal would show up in received.
    QTest::qWait(0);
    EXPECT_TRUE(received.isEmpty());
}

// ------------------------------------------------------------ the real second start

class SecondStart : public ShellFixture {
protected:
    void SetUp() override
    {
        game = games.path() + u"/SiN"_s;
        QString error;
        ASSERT_TRUE(MakeSampleInstall(game, &error)) << qPrintable(error);
        QDir::setCurrent(game);
        MainState profile;
        profile.mapName = u"dm2"_s;
        profile.hostName = u"from the profile"_s;
        // Keeps the window open after a launch made with this profile, so the start verb test can
        // tell that "/end" did not close it.
        profile.closeOnRun = false;
        ASSERT_TRUE(PutSettingsInFile(profile, Options(), nullptr, this->profile()));
        // The window's own switches: a debug log, and launches all the same.
        main = std::make_unique<frmMain>(RunContext::FromCommandLine(u"/debug /forcerun"_s));
        main->Load();
        ASSERT_FALSE(main->Ended());
        main->options().AlwaysSave = 0;
        ASSERT_TRUE(socket.listen(WindowSocket::socketPath()));
        QObject::connect(&socket, &WindowSocket::switchesReceived, main.get(), &frmMain::TakeSwitches);
        // Another window is in front when the file manager opens the profile.
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an ASSERT in SetUp failed, and main may not exist by
        // then.
        if (main) main->ExitWithoutSaving();
    }
    // The space in the name is deliberate test data: it makes the switch need quotes on its way to
    // the window.
    QString profile() const { return games.path() + u"/My Profile.tvp"_s; }
    // The real launcher started as the file manager starts it; the window here answers it.
    int secondStart(const QStringList &args)
    {
        // Returns the child's exit code, or -1 if it did not start, -2 if it was killed after 30
        // seconds, and -3 if it crashed.
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(games.path());
        p.start(QStringLiteral(TARVEX_BIN_DIR "/Tarvex"), args);
        if (!p.waitForStarted()) return -1;
        // The window that must answer the child runs on this thread, so the wait has to process
        // events; waitForFinished would hold up both.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000)) {
            p.kill();
            p.waitForFinished();
            return -2;
        }
        childErr = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    }
    QString launches() const
    {
        // The log exists only once the sample game has been started, so an empty result means no
        // launch.
        QFile f(game + u"/launches.log"_s);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString game;
    std::unique_ptr<frmMain> main;
    WindowSocket socket;
    QWidget other;
    // What the last child that ended by itself wrote to standard error, shown when a check fails.
    QByteArray childErr;
};

TEST_F(SecondStart, OpeningAProfileLoadsItInTheOpenWindowWhichComesToTheFront)
{
    EXPECT_EQ(secondStart({ u"/use:"_s + profile() }), 0) << childErr.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->state().hostName == u"from the profile"_s; }, 10000));
    EXPECT_EQ(main->state().mapName, u"dm2"_s);
    // SetUp put another window in front, so this holds only if the hand-over activated the main
    // one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }, 5000))
        << "brought to the front";
    EXPECT_FALSE(main->Ended());
    EXPECT_TRUE(launches().isEmpty());
    // The profile was passed as one argument without quotes, and the line handed over has them
    // around the path.
    EXPECT_TRUE(
        logLines().contains(u"Switches handed over by another start: /use:\""_s + profile() + u"\""_s));
}

TEST_F(SecondStart, TheStartVerbLaunchesFromTheOpenWindow)
{
    EXPECT_EQ(
        secondStart({ u"/use:"_s + profile(), u"/go:now"_s, u"/end"_s, u"/nomap"_s, u"/dontsave"_s }), 0)
        << childErr.constData();
    // The second start's exit only shows that its switches were taken. The open window launches
    // the game in its own time, so the game's log has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launches().contains(u"--\n"_s); }, 20000));
    EXPECT_EQ(main->state().hostName, u"from the profile"_s);
    EXPECT_FALSE(main->Ended()) << "its /end was the other start's";
    EXPECT_TRUE(main->isVisible());
}

} // namespace
