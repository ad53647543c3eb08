// tarvex-bench-startup: how long Tarvex takes to a shown, usable window against an
// empty Qt Widgets window started the same way, on the sample installation, on the
// big one of BigInstall and on one ten times its size. Needs an X display
// (xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/tarvex-bench-startup).
//
// A window is shown when the X server maps it, and usable when its event loop
// answers: the moment it is mapped it is asked to close (WM_DELETE_WINDOW, as a
// window manager's close button does) and the figure is the time until it goes
// away. A window that is up but busy filling a list goes late. Runs of the two
// programs alternate; the first pair warms the file cache and is dropped.
//
// Both programs run on a session bus of the bench's own, as in a desktop session
// (its keyring starts on the first, dropped, run and stays). Without one, D-Bus
// would start a bus under X11 (dbus-launch: a fork and an exec) in each program
// the first time it needs one, which the empty window pays while it shows.
//   --runs N          pairs of runs per installation (11)
//   --games DIR       keep the generated installations in DIR (made once)
//   --tarvex PATH     time another build of Tarvex (its plug-in library beside it)
//   --against PATH    also time this build in the same alternation (before and after a change)
//   --no-session-bus  run without a session bus, as the figures before it had one
#include "bench/discovery/BigInstall.h"
#include "platform/SettingsStore.h"
#include "tools/SampleInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

struct Timing {
    double shownMs = 0;
    double usableMs = 0;
};

class XDisplay {
public:
    bool open()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (!connection_ || xcb_connection_has_error(connection_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Top-level windows are the root's children: their mapping and the ping
        // answers (sent to the root) reach us through the root's substructure.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
        pid_ = atom("_NET_WM_PID");
        xcb_flush(connection_);
        return protocols_ && deleteWindow_ && pid_;
    }
    XDisplay() = default;
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;
    ~XDisplay()
    {
        if (connection_) xcb_disconnect(connection_);
    }

    // Starts argv with environment env and waits (at most a minute) for its window.
    std::optional<Timing> time(const std::vector<std::string> &argv, const std::vector<std::string> &env)
    {
        drain();
        std::vector<char *> args;
        args.reserve(argv.size() + 1);
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char *> envp;
        envp.reserve(env.size() + 1);
        for (const std::string &e : env)
            envp.push_back(const_cast<char *>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

        const Clock::time_point start = Clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(spawned));
            return std::nullopt;
        }

        std::optional<Timing> result;
        Timing t;
        xcb_window_t window = XCB_NONE;
        const Clock::time_point deadline = start + std::chrono::seconds(60);
        while (!result && Clock::now() < deadline) {
            pollfd fd { xcb_get_file_descriptor(connection_), POLLIN, 0 };
            ::poll(&fd, 1, 20);
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "%s ended before its window answered\n", args[0]);
                return std::nullopt;
            }
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const Clock::time_point now = Clock::now();
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                    auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (!map->override_redirect && pidOf(map->window) == uint32_t(child)) {
                        window = map->window;
                        t.shownMs = ms(start, now);
                        askToClose(window);
                    }
                } else if ((type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) && window != XCB_NONE) {
                    // Both events start with the window they are about at the same place.
                    auto *gone = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
                    if (gone->window == window) {
                        t.usableMs = ms(start, now);
                        result = t;
                    }
                }
                std::free(event);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!result) std::fprintf(stderr, "%s: no answering window within a minute\n", args[0]);
        return result;
    }

private:
    static double ms(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::milli>(to - from).count();
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr);
        if (!reply) return XCB_NONE;
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    uint32_t pidOf(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            std::memcpy(&pid, xcb_get_property_value(reply), 4);
        std::free(reply);
        return pid;
    }

    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t close = {};
        close.response_type = XCB_CLIENT_MESSAGE;
        close.format = 32;
        close.window = window;
        close.type = protocols_;
        close.data.data32[0] = deleteWindow_;
        close.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(
            connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
        xcb_flush(connection_);
    }

    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t protocols_ = XCB_NONE;
    xcb_atom_t deleteWindow_ = XCB_NONE;
    xcb_atom_t pid_ = XCB_NONE;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A private session bus for the programs timed, ended with the bench.
class SessionBus {
public:
    bool start()
    {
#ifdef Q_OS_LINUX
        // A bench that is killed takes its bus (and the keyring the bus started) with it.
        daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        daemon_.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address"_s });
        if (!daemon_.waitForStarted(5000)) return false;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) { }
        address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }
    SessionBus() = default;
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;
    ~SessionBus()
    {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) daemon_.kill();
        daemon_.waitForFinished(3000);
    }
    QString address() const
    {
        return address_;
    }

private:
    QProcess daemon_;
    QString address_;
};

std::vector<std::string> environmentWith(const QString &home, const QString &bus)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key == "XDG_CONFIG_HOME" || key == "XDG_STATE_HOME" || key == "XDG_DATA_HOME"
            || key == "QT_QPA_PLATFORM" || key == "DBUS_SESSION_BUS_ADDRESS")
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_CONFIG_HOME=" + QString(home + u"/config"_s).toStdString());
    env.push_back("XDG_STATE_HOME=" + QString(home + u"/state"_s).toStdString());
    env.push_back("XDG_DATA_HOME=" + QString(home + u"/data"_s).toStdString());
    if (!bus.isEmpty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.toStdString());
    return env;
}

// One row of the figure: Tarvex on game (with mod selected) against the empty window,
// and a second build of Tarvex (other) when given, whose runs take turns with the first's.
bool measure(XDisplay &x, const QString &program, const QString &other, const QString &bus, const char *label,
    const QString &game, const QString &mod, int runs)
{
    // Each build has a home of its own: one build's start would find the desktop
    // entries of the other's path and register its own again, every time.
    QTemporaryDir home;
    QTemporaryDir otherHome;
    if (!home.isValid() || !otherHome.isValid()) return false;
    for (const QTemporaryDir *dir : { &home, &otherHome }) {
        for (const char *sub : { "config", "state", "data" })
            QDir().mkpath(dir->filePath(QString::fromLatin1(sub)));
        // The settings of a user who has been here before: no welcome window, the mod chosen.
        qputenv("XDG_CONFIG_HOME", dir->filePath(u"config"_s).toLocal8Bit());
        platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s);
        if (!mod.isEmpty()) platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"GameDir"_s, mod);
    }

    const QString bin = QCoreApplication::applicationDirPath();
    const std::vector<std::string> env = environmentWith(home.path(), bus);
    const std::vector<std::string> otherEnv = environmentWith(otherHome.path(), bus);
    const std::vector<std::string> empty { QString(bin + u"/tarvex-bench-empty-window"_s).toStdString() };
    const auto argsOf = [&game](const QString &path) {
        return std::vector<std::string> { path.toStdString(), QString(u"/path:"_s + game).toStdString(),
            "/dontsave" };
    };
    const std::vector<std::string> tarvex = argsOf(program);
    const std::vector<std::string> second = argsOf(other);

    std::vector<double> emptyShown, emptyUsable, tarvexShown, tarvexUsable, otherShown, otherUsable;
    for (int i = 0; i <= runs; ++i) {
        const std::optional<Timing> e = x.time(empty, env);
        std::optional<Timing> t;
        std::optional<Timing> o;
        if (other.isEmpty()) {
            t = x.time(tarvex, env);
        } else if (i % 2) {
            t = x.time(tarvex, env);
            o = x.time(second, otherEnv);
        } else {
            o = x.time(second, otherEnv);
            t = x.time(tarvex, env);
        }
        if (!e || !t || (!other.isEmpty() && !o)) return false;
        if (i == 0) continue;
        emptyShown.push_back(e->shownMs);
        emptyUsable.push_back(e->usableMs);
        tarvexShown.push_back(t->shownMs);
        tarvexUsable.push_back(t->usableMs);
        if (o) {
            otherShown.push_back(o->shownMs);
            otherUsable.push_back(o->usableMs);
        }
    }
    const double eu = median(emptyUsable);
    const double tu = median(tarvexUsable);
    std::printf("%-34s Tarvex %7.1f ms (shown %7.1f)  empty window %6.1f ms (shown %6.1f)  ratio %.2f\n",
        label, tu, median(tarvexShown), eu, median(emptyShown), tu / eu);
    if (!other.isEmpty()) {
        const double ou = median(otherUsable);
        std::printf(
            "%-34s against %6.1f ms (shown %7.1f)  ratio %.2f\n", "", ou, median(otherShown), ou / eu);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 11;
    QString kept;
    QString program = QCoreApplication::applicationDirPath() + u"/Tarvex"_s;
    QString other;
    const QStringList args = QCoreApplication::arguments();
    const bool withBus = !args.contains(u"--no-session-bus"_s);
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--runs"_s) runs = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == u"--games"_s) kept = args.at(i + 1);
        if (args.at(i) == u"--tarvex"_s) program = args.at(i + 1);
        if (args.at(i) == u"--against"_s) other = args.at(i + 1);
    }

    XDisplay x;
    if (!x.open()) {
        std::fprintf(stderr,
            "tarvex-bench-startup needs an X display: xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
            argv[0]);
        return 1;
    }
    // "--games DIR" keeps the installations there (made once) for the next run or a profiler.
    QTemporaryDir tmp;
    const QString root = kept.isEmpty() ? tmp.path() : QDir(kept).absolutePath();
    const QString sample = root + u"/sample"_s;
    const QString big = root + u"/big"_s;
    const QString ten = root + u"/ten"_s;
    BigInstallShape tenTimes;
    tenTimes.entriesPerArchive *= 10;
    tenTimes.looseMaps *= 10;
    const auto make = [](const QString &dir, const auto &generate) {
        if (QFileInfo::exists(dir + u"/base"_s)) return true;
        std::printf("generating %s ...\n", qPrintable(dir));
        std::fflush(stdout);
        return QDir().mkpath(dir) && generate(dir);
    };
    if ((kept.isEmpty() && !tmp.isValid())
        || !make(sample, [](const QString &d) { return MakeSampleInstall(d); })
        || !make(big, [](const QString &d) { return MakeBigInstall(d); })
        || !make(ten, [&](const QString &d) { return MakeBigInstall(d, tenTimes); })) {
        std::fprintf(stderr, "tarvex-bench-startup: cannot generate the installations\n");
        return 1;
    }
    SessionBus bus;
    if (withBus && !bus.start()) {
        std::fprintf(stderr, "tarvex-bench-startup: cannot start dbus-daemon (or use --no-session-bus)\n");
        return 1;
    }
    std::printf("median of %d alternating runs each; usable = the window goes when asked to close; %s\n",
        runs, withBus ? "on a session bus of its own" : "no session bus");
    const QString address = bus.address();
    const bool ok = measure(x, program, other, address, "sample installation", sample, QString(), runs)
        && measure(x, program, other, address, "big (26,000 maps, BigMod)", big, u"BigMod"_s, runs)
        && measure(x, program, other, address, "ten times (260,000 maps, BigMod)", ten, u"BigMod"_s, runs);
    return ok ? 0 : 1;
}
