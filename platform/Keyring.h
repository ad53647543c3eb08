// The desktop keyring through QtKeychain, made synchronous with a time limit.
// Every job runs on one thread of the keyring's own; callers wait for it in a
// local event loop.
#pragma once

#include <QString>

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
    static KeyringStatus write(const QString &service, const QString &key, const QString &text);
    static KeyringStatus remove(const QString &service, const QString &key);

    static void setTimeoutMs(int ms);
    static int timeoutMs();
    // After a job has timed out the keyring is skipped for the rest of the run:
    // its jobs run one after another, so every later job would wait as well.
    static bool givenUp();
};

} // namespace platform
