// Runs QtKeychain jobs on a thread of their own, each bounded by a timer.
#include "platform/Keyring.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <qt6keychain/keychain.h>
#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif

namespace platform {

namespace {

std::atomic<int> g_timeoutMs = 1500;
std::atomic<bool> g_givenUp = false;

// Without a session bus, D-Bus would autolaunch a bus of its own under X11,
// whose keyring then waits on a prompt nobody answers: go to the file at once.
bool sessionBusReachable()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
    return true;
#endif
}

KeyringStatus statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeyringStatus::Ok;
    case QKeychain::EntryNotFound:
        return KeyringStatus::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeyringStatus::Unavailable;
    default:
        return KeyringStatus::Failed;
    }
}

// What a job brought back. The keyring thread fills it in; the caller may have
// stopped waiting by then, so the loop it waits in is reached only under the lock.
struct Outcome {
    QMutex mutex;
    bool done = false;
    KeyringStatus status = KeyringStatus::Unavailable;
    QString text;
    QEventLoop *waiter = nullptr;
    // Whoever took the outcome without waiting hears of it on the application's thread.
    QPointer<QObject> context;
    std::function<void(KeyringStatus, const QString &)> answered;

    void finish(KeyringStatus s, const QString &t)
    {
        const QMutexLocker lock(&mutex);
        done = true;
        status = s;
        text = t;
        if (waiter) QMetaObject::invokeMethod(waiter, "quit", Qt::QueuedConnection);
        notify();
    }

    // Under the lock. Posted to the application, which outlives the keyring's
    // thread, and looked at there: the context may be going on its own thread.
    void notify()
    {
        if (!answered) return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [target = context, answered = std::move(answered), s = status, t = text] {
                if (target) answered(s, t);
            },
            Qt::QueuedConnection);
        answered = nullptr;
    }
};

// QtKeychain queues its jobs in an object that belongs to the thread of the
// first job, so every job runs on this one thread. It also lets a read run
// while the caller goes on (readAhead).
class KeyringThread {
public:
    static KeyringThread &instance()
    {
        // Never deleted: a job that never answers may still be pending at exit.
        static KeyringThread *thread = new KeyringThread;
        return *thread;
    }

    // Starts a job there; outcome is filled in when it finishes.
    void start(std::function<QKeychain::Job *()> make, std::shared_ptr<Outcome> outcome,
        std::function<QString(QKeychain::Job *)> textOf)
    {
        QMetaObject::invokeMethod(
            context_,
            [this, make = std::move(make), outcome = std::move(outcome), textOf = std::move(textOf)] {
                QKeychain::Job *job = make();
                job->setAutoDelete(true);
                job->setInsecureFallback(false);
                ++running_;
                QObject::connect(
                    job, &QKeychain::Job::finished, job, [this, outcome, textOf](QKeychain::Job *j) {
                        // A keyring given up on that has answered every job it was
                        // given (a prompt that was answered late) is asked again.
                        if (--running_ == 0) g_givenUp = false;
                        outcome->finish(statusOf(j->error()), textOf ? textOf(j) : QString());
                    });
                job->start();
                pumpGlib();
            },
            Qt::QueuedConnection);
    }

    void stop()
    {
        thread_.quit();
        // A job stuck in a call of its own would hold the exit up; it is left behind.
        thread_.wait(2000);
    }

private:
    KeyringThread()
    {
        thread_.setObjectName(QStringLiteral("keyring"));
        context_ = new QObject;
        context_->moveToThread(&thread_);
        thread_.start();
        qAddPostRoutine([] { instance().stop(); });
    }

    // QtKeychain talks to the Secret Service through libsecret, whose answers
    // come through GLib's main context. Qt runs that context in its event loop,
    // unless it was told not to (QT_NO_GLIB=1): then every job would wait for
    // its time limit. Here the context is run while jobs are out.
    void pumpGlib()
    {
#ifdef Q_OS_LINUX
        if (pump_ || running_ == 0) return;
        QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
        if (!dispatcher || dispatcher->inherits("QEventDispatcherGlib")) return;
        using Iteration = int (*)(void *context, int mayBlock);
        static const auto iterate
            = reinterpret_cast<Iteration>(::dlsym(RTLD_DEFAULT, "g_main_context_iteration"));
        if (!iterate) return;
        pump_ = new QTimer(context_);
        pump_->setInterval(1);
        pumpTicks_ = 0;
        QObject::connect(pump_, &QTimer::timeout, context_, [this] {
            for (int i = 0; i < 64 && iterate(nullptr, 0); ++i) { }
            if (running_ == 0) {
                pump_->deleteLater();
                pump_ = nullptr;
                return;
            }
            // A job that waits on a prompt is looked at less often.
            if (++pumpTicks_ == 500) pump_->setInterval(25);
        });
        pump_->start();
#endif
    }

    QThread thread_;
    QObject *context_ = nullptr;
    // Jobs started and not finished; used on the keyring thread only.
    int running_ = 0;
    QTimer *pump_ = nullptr;
    int pumpTicks_ = 0;
};

// Waits for outcome in a local event loop, at most the time limit, as the
// synchronous calls always did.
KeyringStatus wait(Outcome &outcome, QString *text)
{
    QEventLoop loop;
    {
        const QMutexLocker lock(&outcome.mutex);
        outcome.waiter = &loop;
    }
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(g_timeoutMs.load());
    bool done = false;
    {
        const QMutexLocker lock(&outcome.mutex);
        done = outcome.done;
    }
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QMutexLocker lock(&outcome.mutex);
    outcome.waiter = nullptr;
    if (!outcome.done) {
        g_givenUp = true;
        return KeyringStatus::Unavailable;
    }
    if (outcome.status == KeyringStatus::Ok && text) *text = outcome.text;
    return outcome.status;
}

KeyringStatus runJob(std::function<QKeychain::Job *()> make, QString *text = nullptr,
    std::function<QString(QKeychain::Job *)> textOf = {})
{
    if (g_givenUp || !sessionBusReachable()) return KeyringStatus::Unavailable;
    auto outcome = std::make_shared<Outcome>();
    KeyringThread::instance().start(std::move(make), outcome, std::move(textOf));
    return wait(*outcome, text);
}

QString readText(QKeychain::Job *job)
{
    return static_cast<QKeychain::ReadPasswordJob *>(job)->textData();
}

QKeychain::Job *newRead(const QString &service, const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    return job;
}

// The one read started ahead, until a read of the same entry takes it or a
// change of the entry makes it stale.
struct Ahead {
    QString service;
    QString key;
    std::shared_ptr<Outcome> outcome;
    QDeadlineTimer limit;
};

Ahead &ahead()
{
    static Ahead a;
    return a;
}

void dropAhead(const QString &service, const QString &key)
{
    Ahead &a = ahead();
    if (a.outcome && a.service == service && a.key == key) a.outcome.reset();
}

} // namespace

void Keyring::readAhead(const QString &service, const QString &key)
{
    if (g_givenUp || !sessionBusReachable()) return;
    Ahead &a = ahead();
    a = { service, key, std::make_shared<Outcome>(), QDeadlineTimer(g_timeoutMs.load()) };
    KeyringThread::instance().start([service, key] { return newRead(service, key); }, a.outcome, &readText);
}

bool Keyring::takeAhead(const QString &service, const QString &key, QObject *context,
    std::function<void(KeyringStatus status, const QString &text)> answered, int *msLeft)
{
    Ahead &a = ahead();
    if (!a.outcome || a.service != service || a.key != key || !context) return false;
    const std::shared_ptr<Outcome> outcome = std::move(a.outcome);
    a.outcome.reset();
    if (msLeft) *msLeft = int(a.limit.remainingTime());
    const QMutexLocker lock(&outcome->mutex);
    outcome->context = context;
    outcome->answered = std::move(answered);
    if (outcome->done) outcome->notify();
    return true;
}

void Keyring::giveUp()
{
    g_givenUp = true;
}

KeyringStatus Keyring::read(const QString &service, const QString &key, QString *text)
{
    Ahead &a = ahead();
    if (a.outcome && a.service == service && a.key == key) {
        const std::shared_ptr<Outcome> outcome = std::move(a.outcome);
        a.outcome.reset();
        // Given up since it started: it would only be waited for again.
        if (g_givenUp) return KeyringStatus::Unavailable;
        return wait(*outcome, text);
    }
    return runJob([service, key] { return newRead(service, key); }, text, &readText);
}

KeyringStatus Keyring::write(const QString &service, const QString &key, const QString &text)
{
    dropAhead(service, key);
    return runJob([service, key, text] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(text);
        return job;
    });
}

KeyringStatus Keyring::remove(const QString &service, const QString &key)
{
    dropAhead(service, key);
    return runJob([service, key] {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        return job;
    });
}

void Keyring::setTimeoutMs(int ms)
{
    g_timeoutMs = ms < 0 ? 0 : ms;
}

int Keyring::timeoutMs()
{
    return g_timeoutMs;
}

bool Keyring::givenUp()
{
    return g_givenUp;
}

} // namespace platform
