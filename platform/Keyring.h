// The desktop keyring through QtKeychain, made synchronous with a time limit.
// Every job runs on one thread of the keyring's own; callers wait for it in a
// local event loop.
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace platform {

enum class KeyringStatus {
    Ok,
    NotFound, // the keyring answered and holds no such entry
    Unavailable, // no keyring, or it did not answer in time
    Failed, // the keyring answered with an error
};

class Keyring {
public:
    static KeyringStatus read(const QString &service, const QString &key, QString *text);
    // Starts reading an entry now and returns; the next read of it takes the
    // answer (waiting for it, within the time limit, if it has not come yet).
    // A write or remove of the entry in between drops it.
    static void readAhead(const QString &service, const QString &key);
    // Takes the read started ahead of the entry without waiting for it: answered
    // runs with its outcome on the application's thread, where context lives,
    // when the keyring answers, however late (at once, queued, when it has), and
    // not once context is gone. msLeft gets what is left of its time limit.
    // False, taking nothing, when no read of the entry is ahead.
    static bool takeAhead(const QString &service, const QString &key, QObject *context,
        std::function<void(KeyringStatus status, const QString &text)> answered, int *msLeft = nullptr);
    // Skips the keyring from now on, as a job that timed out does (until every
    // job given to it has answered).
    static void giveUp();
    static KeyringStatus write(const QString &service, const QString &key, const QString &text);
    static KeyringStatus remove(const QString &service, const QString &key);

    static void setTimeoutMs(int ms);
    static int timeoutMs();
    // After a job has timed out the keyring is skipped: its jobs run one after
    // another, so every later job would wait as well. Once every job it was
    // given has answered (a prompt answered late), it is asked again.
    static bool givenUp();
};

} // namespace platform
