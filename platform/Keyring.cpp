// Runs QtKeychain jobs in a local event loop bounded by a timer.
#include "platform/Keyring.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

int g_timeoutMs = 1500;
bool g_givenUp = false;

// The job deletes itself when it finishes, also after we stopped waiting for it.
// onDone runs only while we still wait, so it may touch the caller's locals.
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

KeyringStatus runJob(QKeychain::Job *job, const std::function<void(QKeychain::Job *)> &onDone = {})
{
    if (g_givenUp || !sessionBusReachable()) {
        delete job;
        return KeyringStatus::Unavailable;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        done = true;
        error = j->error();
        if (onDone) onDone(j);
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    timer.start(g_timeoutMs);
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        g_givenUp = true;
        return KeyringStatus::Unavailable;
    }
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

} // namespace

KeyringStatus Keyring::read(const QString &service, const QString &key, QString *text)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    QString data;
    const KeyringStatus status = runJob(
        job, [&data](QKeychain::Job *j) { data = static_cast<QKeychain::ReadPasswordJob *>(j)->textData(); });
    if (status == KeyringStatus::Ok && text) *text = data;
    return status;
}

KeyringStatus Keyring::write(const QString &service, const QString &key, const QString &text)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(text);
    return runJob(job);
}

KeyringStatus Keyring::remove(const QString &service, const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    return runJob(job);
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
