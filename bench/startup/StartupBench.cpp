// tarvex-bench-startup: how long Tarvex takes to a shown, usable window against
// the same window shown with none of the start-up's work (tarvex-bench-bare-window)
// and against an empty Qt Widgets window, on the sample installation, on the big
// one of BigInstall and on one ten times its size. Needs an X display
// (xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/tarvex-bench-startup).
//
// A window is shown when the X server maps it, and usable when its event loop
// answers: the moment it is mapped it is asked to close (WM_DELETE_WINDOW, as a
// window manager's close button does) and the figure is the time until it goes
// away. A window that is up but busy filling a list goes late.
//
// The programs run in rounds, one run of each in a round, in an order that turns
// from round to round; each round gives the ratios of its own runs (Tarvex / bare
// window, Tarvex / empty window, bare / empty), so a machine that slows down for a
// while slows both sides of a ratio. A batch is the median of its rounds' ratios;
// the figure is the median of the batches, printed with the batches themselves.
// The first round of each batch warms the file cache and is dropped.
//
// --memory measures the peak memory (VmHWM) of each program instead: shown, left
// alone until it has used no processor time for half a second (Tarvex has its map
// list in the box then), then asked to close.
//
// The programs run on a session bus of the bench's own, as in a desktop session
// (its keyring starts on the first, dropped, run and stays). Without one, D-Bus
// would start a bus under X11 (dbus-launch: a fork and an exec) in each program
// the first time it needs one, which the empty window pays while it shows.
//   --rounds N        rounds per batch (31)
//   --batches N       batches per installation (3)
//   --memory          peak memory instead of time (--rounds then counts runs, default 3)
//   --only NAME       one installation: sample, big or ten
//   --games DIR       keep the generated installations in DIR (made once)
//   --tarvex PATH     time another build of Tarvex (its plug-in library beside it)
//   --against PATH    also time this build of Tarvex in the same rounds (before and after a change;
//                     Tarvex's line then also gives its ratio to this build)
//   --no-session-bus  run without a session bus
#include "bench/discovery/BigInstall.h"
#include "platform/SettingsStore.h"
#include "tools/SampleInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
#include <thread>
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
    double peakMb = 0;
};

// What /proc tells of a running program: its processor time (ticks) and peak memory.
long cpuTicks(pid_t pid)
{
    QFile f(u"/proc/%1/stat"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    // The fields after the command's name, which may hold blanks, in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return fields.at(11).toLong() + fields.at(12).toLong();
}

double peakMegabytes(pid_t pid)
{
    QFile f(u"/proc/%1/status"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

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

    // Starts argv with environment env and waits (at most a minute) for its window;
    // with untilIdle, the window is asked to close only once the program is idle.
    std::optional<Timing> time(
        const std::vector<std::string> &argv, const std::vector<std::string> &env, bool untilIdle = false)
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
        bool ended = false;
        while (!result && Clock::now() < deadline) {
            if (ended) {
                std::fprintf(stderr, "%s ended before its window answered\n", args[0]);
                return std::nullopt;
            }
            pollfd fd { xcb_get_file_descriptor(connection_), POLLIN, 0 };
            ::poll(&fd, 1, 20);
            // Looked at before the events: a window that goes and a program that
            // ends at once must not pass for one that ended without answering.
            int status = 0;
            ended = ::waitpid(child, &status, WNOHANG) == child;
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const Clock::time_point now = Clock::now();
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                    auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (!map->override_redirect && pidOf(map->window) == uint32_t(child)) {
                        window = map->window;
                        t.shownMs = ms(start, now);
                        if (untilIdle) {
                            waitUntilIdle(child);
                            t.peakMb = peakMegabytes(child);
                        }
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
        if (!ended) {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        if (!result) std::fprintf(stderr, "%s: no answering window within a minute\n", args[0]);
        return result;
    }

private:
    static double ms(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::milli>(to - from).count();
    }

    // Until the program has used no processor time for half a second (at most 30 s).
    static void waitUntilIdle(pid_t pid)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        long last = cpuTicks(pid);
        Clock::time_point quietSince = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const long now = cpuTicks(pid);
            if (now != last) {
                last = now;
                quietSince = Clock::now();
            } else if (Clock::now() - quietSince >= std::chrono::milliseconds(500)) {
                return;
            }
        }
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
    if (values.empty()) return 0;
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

struct Program {
    const char *name;
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::vector<double> usable, shown, peak;
};

struct Settings {
    int rounds = 31;
    int batches = 3;
    bool memory = false;
};

// A home of its own for each build: one build's start would find the desktop
// entries of the other's path and register its own again, every time. The
// settings are a returning user's: no welcome window, the mod chosen.
std::unique_ptr<QTemporaryDir> makeHome(const QString &mod)
{
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid()) return nullptr;
    for (const char *sub : { "config", "state", "data" })
        QDir().mkpath(home->filePath(QString::fromLatin1(sub)));
    qputenv("XDG_CONFIG_HOME", home->filePath(u"config"_s).toLocal8Bit());
    platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"FirstRun"_s, u"0"_s);
    if (!mod.isEmpty()) platform::SettingsStore::set(u"Tarvex"_s, u"Settings"_s, u"GameDir"_s, mod);
    return home;
}

QString ratios(const std::vector<double> &batchValues)
{
    QStringList parts;
    for (double v : batchValues)
        parts << QString::number(v, 'f', 2);
    return u"%1 [%2]"_s.arg(median(batchValues), 0, 'f', 2).arg(parts.join(u' '));
}

// One installation: Tarvex on game (with mod selected), the bare and the empty
// window, and a second build of Tarvex (other) when given.
bool measure(XDisplay &x, const QString &program, const QString &other, const QString &bus, const char *label,
    const QString &game, const QString &mod, const Settings &settings)
{
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    const QString bin = QCoreApplication::applicationDirPath();
    const auto tarvexArgs = [&game](const QString &path) {
        return std::vector<std::string> { path.toStdString(), QString(u"/path:"_s + game).toStdString(),
            "/dontsave" };
    };
    std::vector<Program> programs;
    for (const QString &path : { program, other }) {
        if (path.isEmpty()) continue;
        homes.push_back(makeHome(mod));
        if (!homes.back()) return false;
        programs.push_back({ programs.empty() ? "Tarvex" : "against", tarvexArgs(path),
            environmentWith(homes.back()->path(), bus), {}, {}, {} });
    }
    homes.push_back(makeHome(QString()));
    if (!homes.back()) return false;
    const std::vector<std::string> plainEnv = environmentWith(homes.back()->path(), bus);
    programs.push_back({ "bare window", { QString(bin + u"/tarvex-bench-bare-window"_s).toStdString() },
        plainEnv, {}, {}, {} });
    programs.push_back({ "empty window", { QString(bin + u"/tarvex-bench-empty-window"_s).toStdString() },
        plainEnv, {}, {}, {} });
    const std::size_t n = programs.size();
    const std::size_t bare = n - 2;
    const std::size_t empty = n - 1;

    // Per batch, the median of each round's ratio of program i to program j.
    std::vector<std::vector<std::vector<double>>> batchRatio(n, std::vector<std::vector<double>>(n));
    for (int b = 0; b < settings.batches; ++b) {
        std::vector<std::vector<std::vector<double>>> roundRatio(n, std::vector<std::vector<double>>(n));
        for (int r = 0; r <= settings.rounds; ++r) {
            std::vector<double> usable(n);
            for (std::size_t k = 0; k < n; ++k) {
                // The order turns each round, and runs backwards every other round.
                const std::size_t turn = (k + std::size_t(r)) % n;
                const std::size_t i = (r / int(n)) % 2 ? n - 1 - turn : turn;
                const std::optional<Timing> t = x.time(programs[i].argv, programs[i].env, settings.memory);
                if (!t) return false;
                usable[i] = t->usableMs;
                if (r == 0) continue;
                programs[i].usable.push_back(t->usableMs);
                programs[i].shown.push_back(t->shownMs);
                programs[i].peak.push_back(t->peakMb);
            }
            if (r == 0) continue;
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    roundRatio[i][j].push_back(usable[i] / usable[j]);
        }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                batchRatio[i][j].push_back(median(roundRatio[i][j]));
    }

    std::printf("%s\n", label);
    for (std::size_t i = 0; i < n; ++i) {
        const Program &p = programs[i];
        if (settings.memory) {
            std::vector<double> toEmpty;
            for (std::size_t k = 0; k < p.peak.size(); ++k)
                toEmpty.push_back(p.peak[k] / programs[empty].peak[k]);
            std::printf(
                "  %-13s peak %6.1f MB  / empty window %.2f\n", p.name, median(p.peak), median(toEmpty));
            continue;
        }
        QString line = u"  %1 %2 ms (shown %3)"_s.arg(QString::fromLatin1(p.name), -13)
                           .arg(median(p.usable), 7, 'f', 1)
                           .arg(median(p.shown), 6, 'f', 1);
        // Before and after a change: the two builds' own ratio, from the same rounds.
        if (i == 0 && bare == 2) line += u"  / against %1"_s.arg(ratios(batchRatio[0][1]));
        if (i < bare) line += u"  / bare %1"_s.arg(ratios(batchRatio[i][bare]));
        if (i < empty) line += u"  / empty %1"_s.arg(ratios(batchRatio[i][empty]));
        std::printf("%s\n", qPrintable(line));
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Settings settings;
    QString kept;
    QString program = QCoreApplication::applicationDirPath() + u"/Tarvex"_s;
    QString other;
    QString only;
    const QStringList args = QCoreApplication::arguments();
    const bool withBus = !args.contains(u"--no-session-bus"_s);
    settings.memory = args.contains(u"--memory"_s);
    if (settings.memory) {
        settings.rounds = 3;
        settings.batches = 1;
    }
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--rounds"_s) settings.rounds = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == u"--batches"_s) settings.batches = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == u"--games"_s) kept = args.at(i + 1);
        if (args.at(i) == u"--tarvex"_s) program = args.at(i + 1);
        if (args.at(i) == u"--against"_s) other = args.at(i + 1);
        if (args.at(i) == u"--only"_s) only = args.at(i + 1);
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
    if (settings.memory)
        std::printf("peak memory (VmHWM) once idle, median of %d runs each; %s\n", settings.rounds,
            withBus ? "on a session bus of its own" : "no session bus");
    else
        std::printf("usable = the window goes when asked to close; medians of %d rounds in each of %d "
                    "batches (pairwise ratios: their median [each batch's]); %s\n",
            settings.rounds, settings.batches, withBus ? "on a session bus of its own" : "no session bus");
    const QString address = bus.address();
    struct Installation {
        const char *name;
        const char *label;
        QString game;
        QString mod;
    };
    const Installation installations[] = {
        { "sample", "sample installation", sample, QString() },
        { "big", "big (26,000 maps, BigMod)", big, u"BigMod"_s },
        { "ten", "ten times (260,000 maps, BigMod)", ten, u"BigMod"_s },
    };
    for (const Installation &i : installations) {
        if (!only.isEmpty() && only != QLatin1String(i.name)) continue;
        if (!measure(x, program, other, address, i.label, i.game, i.mod, settings)) return 1;
    }
    return 0;
}
