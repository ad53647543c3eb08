// Turns the desktop's "please quit" signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal.
#include "platform/UnixSignalWatcher.h"

#include <QSocketNotifier>
#include <csignal>

#ifndef Q_OS_UNIX
#error "UnixSignalWatcher.cpp watches POSIX signals; no Windows build is made (see the README)"
#endif
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads it.
int g_pipe[2] = { -1, -1 };

// Runs in signal context, where write is allowed but Qt calls are not. The number travels as one
// byte, so SIGTERM arrives as 15.
extern "C" void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) return;
    ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnixSignalWatcher::readPending);
    // Handlers go in last, because onSignal needs the socket pair open and non-blocking as soon as
    // a signal can arrive.
    for (int s : signalNumbers) {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(s, &action, nullptr) == 0) watched_.push_back(s);
    }
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    // Default actions return before the descriptors close, so onSignal can no longer write to a
    // closed or reused one.
    for (int s : watched_)
        std::signal(s, SIG_DFL);
    delete notifier_;
    if (g_pipe[0] >= 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void UnixSignalWatcher::readPending()
{
    unsigned char byte = 0;
    // Empties the socket, one emit per byte in order of arrival; being non-blocking, the read
    // fails when nothing is left, which ends the loop.
    while (::read(g_pipe[1], &byte, 1) == 1)
        emit received(byte);
}
