// A safety net under the desktop's quit signals for a start-up that cannot answer them.
#include "platform/QuitSignals.h"

#include <QtGlobal>
#include <csignal>

#ifndef Q_OS_UNIX
#error "QuitSignals.cpp handles POSIX quit signals; no Windows build is made (see the README)"
#endif
#include <unistd.h>

namespace platform {

namespace {

constexpr int kQuitSignals[] = { SIGTERM, SIGINT, SIGHUP };
constexpr int kMaxSignal = 65;

// Indexed by signal number. An entry is filled before onQuitSignal is installed for that signal,
// so the handler finds it ready.
struct sigaction g_previous[kMaxSignal];
// Holds the first quit signal received, 0 before that, and is not reset afterwards.
volatile sig_atomic_t g_pending = 0;
unsigned g_graceSeconds = 5;

// Only async-signal-safe calls from here on.
[[noreturn]] void endAsDefault(int signalNumber)
{
    // The default action goes back first, or raise() would lead into onQuitSignal again.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    // A signal is blocked while its own handler runs, so raise() would leave it pending.
    // Unblocked, it ends the process; otherwise _exit reports it, 143 for SIGTERM (15).
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

extern "C" void onQuitSignal(int signalNumber, siginfo_t *info, void *context)
{
    if (g_pending != 0) endAsDefault(signalNumber);
    g_pending = signalNumber;
    const struct sigaction &previous = g_previous[signalNumber];
    // SA_SIGINFO tells which of the two handler fields is valid.
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) previous.sa_sigaction(signalNumber, info, context);
    } else if (previous.sa_handler == SIG_DFL) {
        endAsDefault(signalNumber);
    } else if (previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signalNumber);
    }
    ::alarm(g_graceSeconds);
}

extern "C" void onGraceOver(int)
{
    // Ends by the quit signal received, not SIGALRM, so the parent sees the real cause.
    if (g_pending != 0) endAsDefault(g_pending);
}

} // namespace

void installQuitSignalsFallback(std::chrono::seconds grace)
{
    // At least 1, because alarm(0) sets no alarm.
    g_graceSeconds = grace.count() > 0 ? unsigned(grace.count()) : 1u;
    struct sigaction alarmAction = {};
    alarmAction.sa_handler = onGraceOver;
    sigemptyset(&alarmAction.sa_mask);
    alarmAction.sa_flags = SA_RESTART;
    ::sigaction(SIGALRM, &alarmAction, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kQuitSignals)
        sigaddset(&action.sa_mask, s);
    // Restarting keeps the calls the signal interrupts as they were; the alarm ends a blocked one.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    for (int s : kQuitSignals) {
        struct sigaction previous = {};
        if (::sigaction(s, nullptr, &previous) != 0) continue;
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
        // Saving onQuitSignal as its own predecessor would make it call itself with g_pending set,
        // ending the process at the first signal.
        if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction == onQuitSignal) continue;
        g_previous[s] = previous;
        ::sigaction(s, &action, nullptr);
    }
}

} // namespace platform
