// Starting programs from argument lists, the shell's "open", and command-line texts.
#include "platform/Process.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SettingsStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Windows' ShellExecute codes we answer with.
constexpr int kShellOk = 33;
constexpr int kShellFileNotFound = 2;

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

bool startProgram(
    const QString &program, const QString &commandLine, const QString &workingDir, const QString &runnerApp)
{
    return startProgramWithRunner(program, commandLine, workingDir,
        SettingsStore::get(runnerApp, u"Settings"_s, u"Runner"_s, u"wine"_s));
}

bool startProgramWithRunner(
    const QString &program, const QString &commandLine, const QString &workingDir, const QString &runner)
{
    if (program.isEmpty()) return false;
    const QString dir = workingDir.isEmpty() ? QDir::currentPath() : workingDir;
    QString path = QFileInfo(resolvePathIn(dir, program)).absoluteFilePath();
    // A bare name not in the folder is looked up on the search path, as Windows does.
    const bool bareName = !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'));
    if (!QFileInfo(path).isFile() && bareName) path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;

    QProcess process;
    process.setWorkingDirectory(dir);
    QStringList args = splitWindowsCommandLine(commandLine);
    if (startsWithMZ(path)) {
        const QString runnerPath = runner.contains(QLatin1Char('/')) ? QFileInfo(runner).absoluteFilePath()
                                                                     : QStandardPaths::findExecutable(runner);
        if (runnerPath.isEmpty()) return false;
        process.setProgram(runnerPath);
        args.prepend(path);
        process.setProcessEnvironment(runnerEnvironment());
    } else {
        process.setProgram(path);
    }
    process.setArguments(args);
    return process.startDetached();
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
