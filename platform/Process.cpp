// Starting programs from argument lists, the shell's "open", and command-line texts.
#include "platform/Process.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef Q_OS_UNIX
#error "Process.cpp starts programs with POSIX calls; no Windows build is made (see the README)"
#endif
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#endif

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Windows' ShellExecute codes we answer with.
constexpr int kShellOk = 33;
constexpr int kShellFileNotFound = 2;
// How much of each of a failed runner's outputs the user is shown.
constexpr int kErrorLines = 12;
// How often a followed runner's processes are looked at for the game's files.
constexpr int kLookMs = 200;
// How long xdg-open is given to say it found nothing that shows folders.
constexpr int kOpenerFollowMs = 10000;

bool isCLocale(const QString &value)
{
    return value.isEmpty() || value == u"C"_s || value == u"POSIX"_s;
}

// Wine turns non-ASCII arguments into garbage under the C locale.
QProcessEnvironment runnerEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString effective = env.value(u"LC_ALL"_s);
    if (effective.isEmpty()) effective = env.value(u"LC_CTYPE"_s);
    if (effective.isEmpty()) effective = env.value(u"LANG"_s);
    if (!isCLocale(effective)) return env;
    for (const QString &name : { u"LC_ALL"_s, u"LC_CTYPE"_s }) {
        if (env.contains(name) && isCLocale(env.value(name))) env.remove(name);
    }
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    return env;
}

bool startsWithMZ(const QString &path)
{
    QFile f;
    if (!openRegularFile(f, path)) return false;
    return f.read(2) == "MZ";
}

QString stripQuotes(const QString &s)
{
    QString t = s.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    return t;
}

// Runners still running when their follow ended, and folder openers still at work.
// They are never destroyed while they run: a QProcess that goes ends its program, and
// the game (or the file manager) must outlive the launcher.
QList<QProcess *> &runningRunners()
{
    static auto *running = new QList<QProcess *>;
    return *running;
}

// The last count lines of what a runner wrote to one of its outputs, CR LF between them.
QString lastLines(const QString &path, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Wine's chatter before the error can be long; the end is what tells.
    constexpr qint64 kTail = 16 * 1024;
    if (f.size() > kTail) f.seek(f.size() - kTail);
    QStringList lines;
    for (QString line : QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.trimmed().isEmpty()) lines.append(line);
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u"\r\n"_s);
}

#ifdef Q_OS_LINUX
// The session a process belongs to: field 6 of /proc/<pid>/stat, counted after the
// command name, which is in parentheses and may hold anything.
long sessionOf(const QByteArray &pid)
{
    const int fd = ::open(QByteArray("/proc/" + pid + "/stat").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) return -1;
    buffer[n] = '\0';
    const char *p = std::strrchr(buffer, ')');
    if (!p) return -1;
    char state = 0;
    long parent = 0, group = 0, session = -1;
    if (std::sscanf(p + 1, " %c %ld %ld %ld", &state, &parent, &group, &session) != 4) return -1;
    return session;
}

// A file in a folder of the game folder ("base/pak0.sin") that a process of the
// runner's session holds open, as the game does with its archives from its first
// moments on; empty when there is none. Wine itself never opens the game's folders
// (it maps the program and the libraries beside it and closes them), so only the
// game running can be seen this way, however long Wine takes to prepare its folder.
QString heldGameFile(long session, const QString &gameRoot, const QStringList &ignored)
{
    const QByteArray root = QFile::encodeName(gameRoot) + '/';
    DIR *proc = ::opendir("/proc");
    if (!proc) return QString();
    QString found;
    while (found.isEmpty()) {
        const dirent *entry = ::readdir(proc);
        if (!entry) break;
        const QByteArray pid(entry->d_name);
        if (pid.isEmpty() || pid.at(0) < '0' || pid.at(0) > '9' || sessionOf(pid) != session) continue;
        const QByteArray fdPath = "/proc/" + pid + "/fd/";
        DIR *fds = ::opendir(fdPath.constData());
        if (!fds) continue;
        while (const dirent *fdEntry = ::readdir(fds)) {
            if (fdEntry->d_name[0] == '.') continue;
            char target[4096];
            const ssize_t n
                = ::readlink(QByteArray(fdPath + fdEntry->d_name).constData(), target, sizeof target - 1);
            if (n <= 0) continue;
            const QByteArray held(target, n);
            if (!held.startsWith(root)) continue;
            const QByteArray rest = held.mid(root.size());
            // The program and what lies beside it are the loader's; the folders are the game's.
            if (!rest.contains('/')) continue;
            const QString file = QFile::decodeName(held);
            if (ignored.contains(file) || !QFileInfo(file).isFile()) continue;
            found = QFile::decodeName(rest);
            break;
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return found;
}
#endif

StartResult startWatched(const QString &runnerPath, const QStringList &args, const QString &dir, int followMs)
{
    StartResult result;
    // Both outputs go to files rather than pipes: after the follow nobody reads them,
    // and a closed pipe would end the game at its next line of output.
    QTemporaryFile output(QDir::tempPath() + u"/tarvex-runner-XXXXXX.out"_s);
    QTemporaryFile errors(QDir::tempPath() + u"/tarvex-runner-XXXXXX.log"_s);
    if (!output.open() || !errors.open()) {
        result.outcome = StartResult::Outcome::NotStarted;
        return result;
    }
    auto *process = new QProcess;
    process->setWorkingDirectory(dir);
    process->setProgram(runnerPath);
    process->setArguments(args);
    process->setProcessEnvironment(runnerEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(output.fileName());
    process->setStandardErrorFile(errors.fileName());
    // A session of its own, as a detached program has: Ctrl+C in our terminal is not the
    // game's, and the session tells the runner's processes from all others.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        result.outcome = StartResult::Outcome::NotStarted;
        return result;
    }
    if (process->state() != QProcess::NotRunning) {
        const QString gameRoot = QFileInfo(dir).canonicalFilePath();
        const QStringList ours { QFileInfo(output.fileName()).canonicalFilePath(),
            QFileInfo(errors.fileName()).canonicalFilePath() };
        const long session = long(process->processId());
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        // A coarse timer may end a minute's follow seconds early.
        bound.setTimerType(Qt::PreciseTimer);
        QTimer look;
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
#ifdef Q_OS_LINUX
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (process->state() == QProcess::NotRunning) return;
            result.gameFile = heldGameFile(session, gameRoot, ours);
            if (!result.gameFile.isEmpty()) loop.quit();
        });
        look.start(kLookMs);
#else
        (void)session;
#endif
        bound.start(followMs);
        loop.exec();
    }
    if (process->state() != QProcess::NotRunning) {
        runningRunners().append(process);
        QObject::connect(process, &QProcess::finished, process, [process] {
            runningRunners().removeOne(process);
            process->deleteLater();
        });
        result.outcome = StartResult::Outcome::Started;
        result.follow = result.gameFile.isEmpty() ? StartResult::Follow::StillStarting
                                                  : StartResult::Follow::GameRunning;
        return result;
    }
    result.gameFile.clear();
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    result.exitCode = crashed ? -1 : process->exitCode();
    delete process;
    if (!crashed && result.exitCode == 0) {
        result.outcome = StartResult::Outcome::Started;
        result.follow = StartResult::Follow::RunnerEnded;
        return result;
    }
    result.outcome = StartResult::Outcome::EndedWithError;
    result.follow = StartResult::Follow::RunnerEnded;
    result.errorOutput = lastLines(errors.fileName(), kErrorLines);
    result.output = lastLines(output.fileName(), kErrorLines);
    return result;
}

} // namespace

// The post-2008 msvcrt (UCRT) rules, which SiN's runtime and CommandLineToArgvW
// agree on for everything but the program name:
//  - blanks and tabs outside quotes separate arguments;
//  - a double quote toggles quoting and is dropped; inside quotes, "" is one literal quote;
//  - 2n backslashes before a quote give n backslashes and the quote acts as above;
//  - 2n+1 backslashes before a quote give n backslashes and a literal quote;
//  - backslashes not before a quote are literal;
//  - quotes with nothing between them ("") still make an (empty) argument.
QStringList splitWindowsCommandLine(const QString &commandLine)
{
    QStringList args;
    QString current;
    bool inArg = false;
    bool inQuotes = false;
    const qsizetype n = commandLine.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = commandLine.at(i);
        if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArg) {
                args.append(current);
                current.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        inArg = true;
        if (c == QLatin1Char('\\')) {
            qsizetype count = 0;
            while (i < n && commandLine.at(i) == QLatin1Char('\\')) {
                ++count;
                ++i;
            }
            if (i < n && commandLine.at(i) == QLatin1Char('"')) {
                current += QString(count / 2, QLatin1Char('\\'));
                if (count % 2 == 1) {
                    current += QLatin1Char('"');
                    ++i;
                }
                // An even count leaves the quote to the branch below.
            } else {
                current += QString(count, QLatin1Char('\\'));
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < n && commandLine.at(i + 1) == QLatin1Char('"')) {
                current += QLatin1Char('"');
                i += 2;
            } else {
                inQuotes = !inQuotes;
                ++i;
            }
            continue;
        }
        current += c;
        ++i;
    }
    if (inArg) args.append(current);
    return args;
}

ProgramWord splitProgramWord(const QString &commandLine)
{
    qsizetype i = 0;
    const qsizetype n = commandLine.size();
    while (i < n && (commandLine[i] == QLatin1Char(' ') || commandLine[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    ProgramWord word;
    if (end < n && commandLine[end] == QLatin1Char('"')) {
        const qsizetype closing = commandLine.indexOf(QLatin1Char('"'), end + 1);
        end = closing < 0 ? n : closing + 1;
        word.program = commandLine.mid(i + 1, (closing < 0 ? n : closing) - i - 1);
    } else {
        while (end < n && commandLine[end] != QLatin1Char(' ') && commandLine[end] != QLatin1Char('\t'))
            ++end;
        word.program = commandLine.mid(i, end - i);
    }
    word.arguments = commandLine.mid(end);
    return word;
}

QString findProgram(const QString &program, const QString &workingDir, bool searchPath)
{
    if (program.isEmpty()) return QString();
    const QString dir = workingDir.isEmpty() ? QDir::currentPath() : workingDir;
    const QString inFolder = QFileInfo(resolvePathIn(dir, program)).absoluteFilePath();
    if (QFileInfo(inFolder).isFile()) return inFolder;
    // A bare name not in the folder is looked up on the search path, as Windows does.
    const bool bareName = !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'));
    if (!searchPath || !bareName) return QString();
    const QString onPath = QStandardPaths::findExecutable(program);
    return !onPath.isEmpty() && QFileInfo(onPath).isFile() ? onPath : QString();
}

bool isWindowsProgram(const QString &path)
{
    return startsWithMZ(path);
}

QString findRunner(const QString &runner)
{
    const QString name = runner.trimmed();
    if (name.isEmpty()) return QString();
    if (!name.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(name);
    const QFileInfo info(name);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

bool startProgram(
    const QString &program, const QString &commandLine, const QString &workingDir, const QString &runnerApp)
{
    return bool(startProgramWithRunner(program, commandLine, workingDir,
        SettingsStore::get(runnerApp, u"Settings"_s, u"Runner"_s, u"wine"_s)));
}

StartResult startProgramWithRunner(const QString &program, const QString &commandLine,
    const QString &workingDir, const QString &runner, int followMs)
{
    StartResult result;
    const QString dir = workingDir.isEmpty() ? QDir::currentPath() : workingDir;
    const QString path = findProgram(program, dir);
    if (path.isEmpty()) return result;

    QStringList args = splitWindowsCommandLine(commandLine);
    QProcess process;
    process.setWorkingDirectory(dir);
    if (isWindowsProgram(path)) {
        const QString runnerPath = findRunner(runner);
        if (runnerPath.isEmpty()) {
            result.outcome = StartResult::Outcome::RunnerMissing;
            return result;
        }
        args.prepend(path);
        if (followMs > 0) return startWatched(runnerPath, args, dir, followMs);
        process.setProgram(runnerPath);
        process.setProcessEnvironment(runnerEnvironment());
    } else {
        process.setProgram(path);
    }
    process.setArguments(args);
    result.outcome
        = process.startDetached() ? StartResult::Outcome::Started : StartResult::Outcome::NotStarted;
    return result;
}

int shellOpen(const QString &target, const QString &folder)
{
    const QString t = stripQuotes(target);
    if (t.isEmpty()) return kShellFileNotFound;
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]+:"_s);
    QUrl url;
    if (scheme.match(t).hasMatch() && !t.startsWith(u"file:"_s, Qt::CaseInsensitive)) {
        url = QUrl(t, QUrl::TolerantMode);
        if (!url.isValid()) return kShellFileNotFound;
    } else {
        const QString local = t.startsWith(u"file:"_s, Qt::CaseInsensitive) ? QUrl(t).toLocalFile() : t;
        const QFileInfo info(resolvePath(local));
        if (!info.exists()) return kShellFileNotFound;
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    // The opener (xdg-open and what it starts) inherits our current folder, so
    // the folder asked for is made current for the call. The target is already
    // resolved against the game folder.
    const QString previous = QDir::currentPath();
    const QString workingFolder = folder.isEmpty() ? QString() : resolvePath(folder);
    const bool moved
        = !workingFolder.isEmpty() && QFileInfo(workingFolder).isDir() && QDir::setCurrent(workingFolder);
    const bool opened = QDesktopServices::openUrl(url);
    if (moved) QDir::setCurrent(previous);
    return opened ? kShellOk : kShellFileNotFound;
}

void showFolder(
    const QString &folder, QObject *context, const std::function<void(bool shown, const QString &why)> &done)
{
#ifdef Q_OS_LINUX
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty()) {
        done(false,
            u"xdg-open, which shows folders in the desktop's file manager, is not installed "
            u"(on Debian: sudo apt-get install xdg-utils)."_s);
        return;
    }
    // xdg-open runs the file manager itself, and may stay as long as it does: it is left
    // running like a runner, its outputs going nowhere that could close under it.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({ folder });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setChildProcessModifier([] { ::setsid(); });
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, done](bool shown, const QString &why) {
        if (*answered) return;
        *answered = true;
        done(shown, why);
    };
    QObject::connect(process, &QProcess::finished, context, [answer](int code, QProcess::ExitStatus) {
        // xdg-open's exit codes: 2 no such folder, 3 a tool it needs is missing (for a
        // folder: nothing that shows folders), 4 the program it started failed.
        if (code == 0)
            answer(true, QString());
        else if (code == 3)
            answer(false,
                u"No program that shows folders (a file manager) is installed. Install one, "
                u"for example on Debian: sudo apt-get install pcmanfm"_s);
        else if (code == 2)
            answer(false, u"The folder is no longer there."_s);
        else
            answer(false, u"xdg-open could not show it (exit code "_s + QString::number(code) + u")."_s);
    });
    runningRunners().append(process);
    auto forget = [process] {
        runningRunners().removeOne(process);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, forget);
    QObject::connect(process, &QProcess::errorOccurred, process, [forget](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) forget();
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [answer](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) answer(false, u"xdg-open could not be started."_s);
    });
    // Still at it after a while: the file manager is up and xdg-open waits for it.
    QTimer::singleShot(kOpenerFollowMs, context, [answer] { answer(true, QString()); });
    process->start();
#else
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    (void)context;
    done(opened, QString());
#endif
}

QString commandLineText(const QStringList &argsWithoutProgram)
{
    static const QRegularExpression keyed(
        u"^(/[^\\s:\"]+:)(.*)$"_s, QRegularExpression::DotMatchesEverythingOption);
    QStringList parts;
    for (const QString &arg : argsWithoutProgram) {
        if (arg.isEmpty()) {
            parts.append(u"\"\""_s);
            continue;
        }
        if (!arg.contains(QLatin1Char(' ')) && !arg.contains(QLatin1Char('\t'))) {
            parts.append(arg);
            continue;
        }
        const QRegularExpressionMatch m = keyed.match(arg);
        if (m.hasMatch())
            parts.append(m.captured(1) + QLatin1Char('"') + m.captured(2) + QLatin1Char('"'));
        else
            parts.append(QLatin1Char('"') + arg + QLatin1Char('"'));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace platform
