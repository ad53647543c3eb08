// Child modes of the test programs.
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstring>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Starts child processes of the test program and, inside such a child, picks the function to run.
// ChildMode objects fill the table below, runChildModeIfAsked() looks a name up in it, and
// runChild() and runWrapped() start a process and hand it to finish(). The table is a
// function-local static, so it is built on first use, even when a ChildMode at namespace scope
// registers before other statics exist.
QHash<QString, ChildEntry> &modes()
{
    static QHash<QString, ChildEntry> m;
    return m;
}

// Waits up to waitMs for the start and again for the end. A child that fails to start leaves the
// default result: not finished, exit code -1.
ChildResult finish(QProcess &p, int waitMs)
{
    ChildResult r;
    if (!p.waitForStarted(waitMs)) return r;
    r.finished = p.waitForFinished(waitMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

ChildMode::ChildMode(const char *name, ChildEntry entry)
{
    modes().insert(QString::fromUtf8(name), entry);
}

std::optional<int> runChildModeIfAsked(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--tarvex-child") != 0) continue;
        const QString name = QString::fromUtf8(argv[i + 1]);
        QStringList args;
        for (int j = i + 2; j < argc; ++j)
            args.append(QString::fromLocal8Bit(argv[j]));
        // value() yields a null pointer for an unknown name, which becomes exit code 2.
        const ChildEntry entry = modes().value(name);
        if (!entry) {
            fprintf(stderr, "unknown child mode %s\n", argv[i + 1]);
            return 2;
        }
        return entry(args);
    }
    return std::nullopt;
}

ChildResult runChild(const QString &name, const QStringList &args, const QProcessEnvironment &env, int waitMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), QStringList { u"--tarvex-child"_s, name } + args);
    return finish(p, waitMs);
}

ChildResult runWrapped(
    const QString &wrapper, QStringList wrapperArgs, const QProcessEnvironment &env, int waitMs)
{
    for (QString &a : wrapperArgs)
        a.replace(u"{self}"_s, QCoreApplication::applicationFilePath());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(wrapper, wrapperArgs);
    return finish(p, waitMs);
}

} // namespace testsupport
