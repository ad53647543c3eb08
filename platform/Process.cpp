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

#ifndef Q_OS_UNIX
#error "Process.cpp starts programs with POSIX calls; no Windows build is made (see the README)"
#endif
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Windows' ShellExecute codes we answer with.
constexpr int kShellOk = 33;
constexpr int kShellFileNotFound = 2;
// How much of a failed runner's error output the user is shown.
constexpr int kErrorLines = 12;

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

// Runners still running when their watch ended. They are never destroyed: a QProcess
// that goes ends its program, and the game must outlive the launcher.
QList<QProcess *> &runningRunners()
{
    static auto *running = new QList<QProcess *>;
    return *running;
}

// The last count lines of what a runner wrote to its error output, CR LF between them.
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

StartResult startWatched(const QString &runnerPath, const QStringList &args, const QString &dir, int watchMs)
{
    StartResult result;
    // The error output goes to a file rather than a pipe: after the watch nobody
    // reads it, and a closed pipe would end the game at its next line of output.
    QTemporaryFile errors(QDir::tempPath() + u"/tarvex-runner-XXXXXX.log"_s);
    if (!errors.open()) {
        result.outcome = StartResult::Outcome::NotStarted;
        return result;
    }
    auto *process = new QProcess;
    process->setWorkingDirectory(dir);
    process->setProgram(runnerPath);
    process->setArguments(args);
    process->setProcessEnvironment(runnerEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process->setStandardErrorFile(errors.fileName());
    // A session of its own, as a detached program has: Ctrl+C in our terminal is not the game's.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        result.outcome = StartResult::Outcome::NotStarted;
        return result;
    }
    if (process->state() != QProcess::NotRunning) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        timer.start(watchMs);
        loop.exec();
    }
    if (process->state() != QProcess::NotRunning) {
        runningRunners().append(process);
        QObject::connect(process, &QProcess::finished, process, [process] {
            runningRunners().removeOne(process);
            process->deleteLater();
        });
        result.outcome = StartResult::Outcome::Started;
        return result;
    }
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    result.exitCode = crashed ? -1 : process->exitCode();
    delete process;
    if (!crashed && result.exitCode == 0) {
        result.outcome = StartResult::Outcome::Started;
        return result;
    }
    result.outcome = StartResult::Outcome::EndedWithError;
    result.errorOutput = lastLines(errors.fileName(), kErrorLines);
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
    const QString &workingDir, const QString &runner, int watchMs)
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
        if (watchMs > 0) return startWatched(runnerPath, args, dir, watchMs);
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
