// The real launcher binary with the dialog watch: start, wait, end, collect.
#include "LauncherRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace reliability {

namespace {

// Starts the launcher as a child process with a dialog watch plug-in loaded through its
// environment, and turns what the run leaves behind into a LauncherResult. The watch's log file is
// the channel back: its path goes out in a variable, and records() parses the file again on each
// call, during the run or after it. A run goes through start() or startWrapped(), then optionally
// waitForRecord() or a signal, then finish(). Setters must be called before the start, since
// environment() is read there. The free functions sort sanitizer output in the collected error
// text.
QString unescaped(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= field.size()) {
            out += c;
            continue;
        }
        const QChar n = field.at(++i);
        // Any other escaped character stands for itself, so two backslashes give one. As both are
        // consumed together, a doubled backslash followed by n stays a backslash and an n, not a
        // line break.
        out += n == QLatin1Char('r') ? QChar(u'\r')
            : n == QLatin1Char('n')  ? QChar(u'\n')
            : n == QLatin1Char('t')  ? QChar(u'\t')
                                     : n;
    }
    return out;
}

// Set by shareWithOtherUsers() for a child run as another user.
constexpr char kSharedBin[] = "TARVEX_TEST_SHARED_BIN";
constexpr char kSharedPlugins[] = "TARVEX_TEST_SHARED_PLUGINS";

QString pluginDir()
{
    const QString shared = qEnvironmentVariable(kSharedPlugins);
    return shared.isEmpty() ? QStringLiteral(TARVEX_TEST_PLUGIN_DIR) : shared;
}

bool copyInto(const QString &from, const QString &toDir)
{
    const QString to = toDir + u"/"_s + QFileInfo(from).fileName();
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}

} // namespace

// Relies on the watch's field order: kind, one field not used here, title, text. value() gives an
// empty string for a missing field, so a short record cannot fail here.
QStringList LauncherResult::messages() const
{
    QStringList out;
    for (const WatchRecord &r : records) {
        if (r.value(0) == u"message"_s) out << r.value(2) + u"\n"_s + r.value(3);
    }
    return out;
}

// Accepts a leak report only if each leak in it fits the known pattern; a single other leak,
// direct or indirect, makes the answer false. False is also the answer when there is no leak
// report at all.
bool onlyQtThreadDataLeft(const QByteArray &err)
{
    const qsizetype start = err.indexOf("ERROR: LeakSanitizer");
    if (start < 0) return false;
    const qsizetype end = err.indexOf("SUMMARY: AddressSanitizer", start);
    // The list of leaks ends at the summary line; without one, -1 takes everything to the end.
    const QList<QByteArray> lines = err.mid(start, end < 0 ? -1 : end - start).split('\n');
    int blocks = 0;
    int frame = 0;
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.contains("leak of")) {
            if (!line.startsWith("Direct leak of 152 byte(s) in 1 object(s) allocated from")) return false;
            ++blocks;
            frame = 0;
        } else if (line.startsWith('#')) {
            // Only the first frame of a stack may be operator new. The frame count restarts at
            // each leak, and every other frame must lie in Qt Core.
            const bool allocator = frame == 0 && line.contains("in operator new");
            if (!allocator && !line.contains("/libQt6Core.so")) return false;
            ++frame;
        }
    }
    // A report header without a recognised leak below it must not count as harmless.
    return blocks > 0;
}

QString sanitizerReport(const QByteArray &err)
{
    // The marks are tried in this order, not by their place in the text. When the known Qt leak is
    // passed over, the later marks are still searched, so a runtime error in the same output is
    // not hidden by it.
    for (const char *mark : { "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
             "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer", "Segmentation fault" }) {
        const qsizetype at = err.indexOf(mark);
        if (at < 0) continue;
        if (std::string_view(mark) == "ERROR: LeakSanitizer" && onlyQtThreadDataLeft(err)) continue;
        return QString::fromUtf8(err.mid(at, 2000));
    }
    return QString();
}

QString LauncherResult::sanitizerReport() const
{
    // Qualified, because the member of the same name hides the free function and would call
    // itself.
    return reliability::sanitizerReport(err);
}

// The order matters: a result that never started has finished false as well, and must not be
// called a hang. The exit code is not judged here, so callers check it themselves.
QString LauncherResult::trouble() const
{
    if (!started) return u"the launcher did not start"_s;
    if (!finished) return u"the launcher did not end within the deadline (a hang?)"_s;
    if (crashed) return u"the launcher crashed: "_s + QString::fromUtf8(err.right(2000));
    const QString report = sanitizerReport();
    if (!report.isEmpty()) return u"a sanitizer reported: "_s + report;
    return QString();
}

LauncherRun::LauncherRun()
{
    // The process id keeps test programs running side by side apart, and the counter keeps several
    // runs within one program apart.
    static std::atomic<int> counter { 0 };
    watchLog_ = QDir::tempPath() + u"/tarvex-watch-"_s + QString::number(::getpid()) + u"-"_s
        + QString::number(++counter) + u".log"_s;
    QFile::remove(watchLog_);
}

LauncherRun::~LauncherRun()
{
    // The launcher is ended before the log is removed, so that it does not go on writing after the
    // test.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(10000);
    }
    QFile::remove(watchLog_);
}

QString LauncherRun::program()
{
    const QString shared = qEnvironmentVariable(kSharedBin);
    return (shared.isEmpty() ? QStringLiteral(TARVEX_BIN_DIR) : shared) + u"/Tarvex"_s;
}

bool LauncherRun::shareWithOtherUsers(QString *why)
{
    // Without root there is nothing to share, and a set variable means the copies already exist,
    // perhaps made by a parent process.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet(kSharedBin)) return true;
    // Kept for the whole test program: every child run as another user may use it.
    static QTemporaryDir copies;
    const QString root = copies.path();
    const QString bin = root + u"/bin"_s;
    const QString styles = root + u"/plugins/styles"_s;
    bool ok = copies.isValid() && QDir().mkpath(bin) && QDir().mkpath(styles);
    ok = ok && copyInto(program(), bin)
        && copyInto(QStringLiteral(TARVEX_BIN_DIR) + u"/libTarvexAddin.so"_s, bin);
    const QDir watch(pluginDir() + u"/styles"_s);
    for (const QString &name : watch.entryList({ u"*tarvex_dialog_watch*"_s }, QDir::Files))
        ok = ok && copyInto(watch.filePath(name), styles);
    // QTemporaryDir makes its folder for the owner alone. Another user needs the execute bit on
    // each folder of the path to pass through it, and the read bit to list the plug-ins.
    for (const QString &dir : QStringList { root, bin, root + u"/plugins"_s, styles })
        ok = ok
            && QFile::setPermissions(dir,
                QFile::permissions(dir) | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                    | QFile::ExeGroup);
    if (!ok) {
        *why = u"cannot copy the launcher where another user can run it: "_s + root;
        return false;
    }
    // Set last and only on success: program() and pluginDir() read these variables on each call,
    // and while copying they must still name the build folders.
    qputenv(kSharedBin, QFile::encodeName(bin));
    qputenv(kSharedPlugins, QFile::encodeName(root + u"/plugins"_s));
    return true;
}

bool LauncherRun::available(QString *why)
{
    if (!QFileInfo(program()).isExecutable()) {
        *why = u"the launcher is not built: "_s + program();
        return false;
    }
    if (QDir(pluginDir() + u"/styles"_s).entryList({ u"*tarvex_dialog_watch*"_s }, QDir::Files).isEmpty()) {
        *why = u"the dialog watch plug-in is not built in "_s + pluginDir();
        return false;
    }
    return true;
}

QProcessEnvironment LauncherRun::environment() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    e.insert(u"QT_PLUGIN_PATH"_s, pluginDir());
    e.insert(u"QT_STYLE_OVERRIDE"_s, u"tarvexwatch"_s);
    e.insert(u"TARVEX_WATCH_LOG"_s, watchLog_);
    e.insert(u"TARVEX_WATCH_ANSWERS"_s, answers_.join(QLatin1Char(',')));
    e.insert(u"TARVEX_WATCH_FILES"_s, files_.join(QLatin1Char('\n')));
    e.insert(u"TARVEX_WATCH_INPUTS"_s, inputs_.join(QLatin1Char('\n')));
    e.insert(u"TARVEX_WATCH_TRIGGER"_s, triggers_.join(QLatin1Char(',')));
    e.insert(u"TARVEX_WATCH_GATE"_s, gate_);
    // The watch is a plug-in of its own: ASan must not insist on being loaded first.
    QString asan = e.value(u"ASAN_OPTIONS"_s);
    // Options the caller already set are kept and ours go behind them: "a=1" becomes
    // "a=1:verify_asan_link_order=0".
    if (!asan.isEmpty()) asan += QLatin1Char(':');
    e.insert(u"ASAN_OPTIONS"_s, asan + u"verify_asan_link_order=0"_s);
    // A leak is reported and read from the error output, and the program's own
    // exit code stays what it was (LeakSanitizer would replace it).
    QString lsan = e.value(u"LSAN_OPTIONS"_s);
    if (!lsan.isEmpty()) lsan += QLatin1Char(':');
    e.insert(u"LSAN_OPTIONS"_s, lsan + u"exitcode=0"_s);
    // No keyring in these runs: the secret store falls back to its file at once.
    e.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tarvex-test-no-bus"_s);
    // Put in last, so a variable set by the test wins over the ones above.
    for (const QString &key : extra_.keys())
        e.insert(key, extra_.value(key));
    return e;
}

bool LauncherRun::start(const QStringList &args)
{
    return startWrapped(program(), args);
}

bool LauncherRun::startWrapped(const QString &wrapper, const QStringList &wrapperArgs)
{
    // Records of an earlier run with this object must not satisfy waitForRecord() in the new one.
    QFile::remove(watchLog_);
    process_ = std::make_unique<QProcess>();
    // A test that is killed takes its launcher with it.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->setProcessEnvironment(environment());
    if (!workingDir_.isEmpty()) process_->setWorkingDirectory(workingDir_);
    QStringList args = wrapperArgs;
    for (QString &a : args)
        a.replace(u"{launcher}"_s, program());
    process_->start(wrapper, args);
    return process_->waitForStarted(30000);
}

QList<WatchRecord> LauncherRun::records() const
{
    QList<WatchRecord> out;
    QFile f(watchLog_);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        WatchRecord r;
        // Split before unescaping, so an escaped tab inside a field does not become a field
        // border.
        for (const QString &field : QString::fromUtf8(line).split(QLatin1Char('\t')))
            r << unescaped(field);
        out << r;
    }
    return out;
}

bool LauncherRun::waitForRecord(const QString &kind, const QString &first, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        for (const WatchRecord &r : records()) {
            if (r.value(0) == kind && (first.isEmpty() || r.value(1) == first)) return true;
        }
        // Once the process has ended no further record can come, so the wait stops before its
        // deadline.
        if (!process_ || process_->state() == QProcess::NotRunning) return false;
        // Serves as the pause between two looks at the log, and also lets QProcess notice the end
        // without an event loop.
        process_->waitForFinished(20);
    }
    return false;
}

qint64 LauncherRun::pid() const
{
    return process_ ? process_->processId() : 0;
}

void LauncherRun::terminate()
{
    // The state check matters: processId() is 0 when nothing runs, and kill() with 0 would signal
    // the whole process group, the test included. After startWrapped() the signal goes to the
    // process that was started.
    if (process_ && process_->state() != QProcess::NotRunning) ::kill(pid_t(process_->processId()), SIGTERM);
}

void LauncherRun::kill()
{
    if (process_ && process_->state() != QProcess::NotRunning) ::kill(pid_t(process_->processId()), SIGKILL);
}

LauncherResult LauncherRun::finish(int ms)
{
    LauncherResult r;
    if (!process_) return r;
    r.started = true;
    // waitForFinished answers false for a process that has already ended.
    r.finished = process_->state() == QProcess::NotRunning || process_->waitForFinished(ms);
    if (!r.finished) {
        process_->kill();
        process_->waitForFinished(10000);
    }
    // A process killed above at the deadline also reports CrashExit, so finished is checked first
    // to keep a hang from being called a crash. The exit code means something only for a normal
    // end.
    r.crashed = r.finished && process_->exitStatus() == QProcess::CrashExit;
    r.exitCode = process_->exitCode();
    r.err = process_->readAllStandardError();
    r.records = records();
    if (onlyQtThreadDataLeft(r.err)) {
        printf("[ note     ] LeakSanitizer: Qt's thread data at the end of this run, not counted\n");
        fflush(stdout);
    }
    return r;
}

LauncherResult LauncherRun::run(const QStringList &args, int ms)
{
    // The default result has started false, which trouble() reports as a launcher that did not
    // start.
    if (!start(args)) return LauncherResult();
    return finish(ms);
}

// Gives one bracketed line per entry, with CR and LF spelled out so that a difference in line
// breaks shows.
std::string quoted(const QStringList &lines)
{
    std::string out;
    for (QString l : lines)
        out += "  [" + l.replace(u"\r"_s, u"\\r"_s).replace(u"\n"_s, u"\\n"_s).toStdString() + "]\n";
    return out;
}

} // namespace reliability
