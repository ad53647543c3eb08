// The per-user secret store: the keyring, or a 0600 file of protected text
// when no keyring answers in time.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace platform {

class SecretStore {
public:
    // service is the application title ("Tarvex"), key the secret's name ("Password").
    static std::optional<QString> read(const QString &service, const QString &key);
    // Starts the keyring's part of a read while the caller goes on: the program
    // asks for its password as it starts and builds its window meanwhile.
    static void readAhead(const QString &service, const QString &key);
    // Takes that read without waiting for it: done runs once, on the
    // application's thread where context lives (and not once context is gone),
    // with what read() gives, as soon as the keyring answers. When it
    // has not answered within its time limit, the keyring is given up and done
    // gets the fallback file's secret; when the file holds none, done waits for
    // the keyring's late answer (a locked keyring whose prompt is answered
    // later). False when no read of the entry is ahead: read() answers then.
    static bool takeReadAhead(const QString &service, const QString &key, QObject *context,
        std::function<void(const std::optional<QString> &secret)> done);
    static bool write(const QString &service, const QString &key, const QString &secret);
    static bool remove(const QString &service, const QString &key);
    // The file of the fallback, and why a link there was not followed (to a
    // FIFO, a device, a folder, or nowhere): empty for anything but such a link.
    static QString fallbackFile();
    static QString fallbackRefusal();
    // How long a keyring job may take before the file fallback is used.
    static void setTimeoutMs(int ms);
    static int timeoutMs();
};

// The protected printable form used for passwords inside profile files:
// a prefix and base64 of a secretbox sealed with a per-user key.
QString protectText(const QString &plain);
// Empty optional when the text is not in the protected form or does not open.
std::optional<QString> unprotectText(const QString &text);
// True when text has the protected form's prefix, whether or not it opens.
bool isProtectedText(const QString &text);

} // namespace platform
