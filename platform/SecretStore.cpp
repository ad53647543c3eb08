// Secrets in the keyring; when it is missing or slow, protected text in a 0600 file.
#include "platform/SecretStore.h"

#include "platform/Keyring.h"
#include "platform/SaveFile.h"
#include "platform/SecretFile.h"

#include <QFileInfo>

namespace platform {

std::optional<QString> SecretStore::read(const QString &service, const QString &key)
{
    QString text;
    if (Keyring::read(service, key, &text) == KeyringStatus::Ok) return text;
    const std::optional<QString> stored = SecretFile::read(service, key);
    if (!stored) return std::nullopt;
    return unprotectText(*stored);
}

void SecretStore::readAhead(const QString &service, const QString &key)
{
    Keyring::readAhead(service, key);
}

bool SecretStore::write(const QString &service, const QString &key, const QString &secret)
{
    if (Keyring::write(service, key, secret) == KeyringStatus::Ok) {
        // An older fallback copy would come back when the keyring is gone.
        SecretFile::remove(service, key);
        return true;
    }
    const QString sealed = protectText(secret);
    if (sealed.isEmpty()) return false;
    return SecretFile::write(service, key, sealed);
}

bool SecretStore::remove(const QString &service, const QString &key)
{
    bool keyringOk = true;
    const KeyringStatus status = Keyring::remove(service, key);
    if (status == KeyringStatus::Failed) {
        // QtKeychain reports a missing bus like any other error; only a keyring
        // that still hands the secret out has kept it.
        keyringOk = Keyring::read(service, key, nullptr) != KeyringStatus::Ok;
    }
    const bool fileOk = SecretFile::remove(service, key);
    return fileOk && keyringOk;
}

QString SecretStore::fallbackFile()
{
    return SecretFile::path();
}

QString SecretStore::fallbackRefusal()
{
    QString why;
    if (!QFileInfo(SecretFile::path()).isSymLink() || !writeTarget(SecretFile::path(), &why).isEmpty())
        return QString();
    return why;
}

void SecretStore::setTimeoutMs(int ms)
{
    Keyring::setTimeoutMs(ms);
}

} // namespace platform
