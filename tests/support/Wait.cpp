// Bounded waits for the tests: on another process or thread, on this thread's
// pending events, and the positive events that show something did not happen.
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <climits>
#include <sys/syscall.h>

namespace testsupport {

namespace {

class Marker : public QObject {
public:
    bool seen = false;
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        seen = true;
        return true;
    }
};

// One round: a marker behind every posted event and a zero timer behind every one set before.
bool oneRound(const QDeadlineTimer &deadline)
{
    Marker posted;
    bool timerRan = false;
    QCoreApplication::postEvent(&posted, new QEvent(QEvent::User), INT_MIN);
    QTimer::singleShot(0, &posted, [&timerRan] { timerRan = true; });
    return QTest::qWaitFor(
        [&] { return posted.seen && timerRan; }, int(qMax<qint64>(deadline.remainingTime(), 0)));
}

QString firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

} // namespace

bool waitUntil(const std::function<bool()> &ready, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

bool runPendingEvents(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The second round runs what the first round's events posted.
    for (int round = 0; round < 2; ++round) {
        if (!oneRound(deadline)) return false;
    }
    return true;
}

bool programRunning(const QString &program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    const QString name = QFileInfo(program).fileName();
    if (wanted.isEmpty()) return false;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number || pid == self) continue;
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &arg : cmdline.readAll().split('\0')) {
            const QString a = QFile::decodeName(arg);
            if (a.endsWith(name) && QFileInfo(a).canonicalFilePath() == wanted) return true;
        }
    }
    return false;
}

bool waitUntilBlockedInFifoOpen(qint64 pid, int timeoutMs)
{
    const QString proc = QStringLiteral("/proc/") + QString::number(pid);
    const QString openCall = QString::number(SYS_openat);
    return waitUntil(
        [&] {
            // The kernel names where the process sleeps; where it does not, the call it sleeps in.
            if (firstLine(proc + QStringLiteral("/wchan")) == QStringLiteral("wait_for_partner")) return true;
            const QString call = firstLine(proc + QStringLiteral("/syscall")).section(QLatin1Char(' '), 0, 0);
            // "pid (name) state ...": the name may hold blanks and brackets of its own.
            const QString stat = firstLine(proc + QStringLiteral("/stat"));
            const qsizetype close = stat.lastIndexOf(QLatin1Char(')'));
            return call == openCall && close >= 0 && stat.mid(close + 2, 1) == QStringLiteral("S");
        },
        timeoutMs);
}

} // namespace testsupport
