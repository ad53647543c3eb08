// The per-user secret store: the keyring, or a 0600 file of protected text
// when no keyring answers in time.
#pragma once

#include <QString>
#include <optional>

namespace platform {

class SecretStore {
public:
    // service is the application title ("Tarvex"), key the secret's name ("Password").
    static std::optional<QString> read(const QString &service, const QString &key);
    // Starts the keyring's part of a read while the caller goes on: the program
    // asks for its password as it starts and builds its window meanwhile.
    static void readAhead(const QString &service, const QString &key);
    static bool write(const QString &service, const QString &key, const QString &secret);
    static bool remove(const QString &service, const QString &key);
    // The file of the fallback, and why a link there was not followed (to a
    // FIFO, a device, a folder, or nowhere): empty for anything but such a link.
    static QString fallbackFile();
    static QString fallbackRefusal();
    // How long a keyring job may take before the file fallback is used.
    static void setTimeoutMs(int ms);
};

// The protected printable form used for passwords inside profile files:
// a prefix and base64 of a secretbox sealed with a per-user key.
QString protectText(const QString &plain);
// Empty optional when the text is not in the protected form or does not open.
std::optional<QString> unprotectText(const QString &text);
// True when text has the protected form's prefix, whether or not it opens.
bool isProtectedText(const QString &text);

} // namespace platform
