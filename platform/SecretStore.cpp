// Secrets in the keyring; when it is missing or slow, protected text in a 0600 file.
#include "platform/SecretStore.h"

#include "platform/Keyring.h"
#include "platform/SaveFile.h"
#include "platform/SecretFile.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

std::optional<QString> fromFile(const QString &service, const QString &key)
{
    const std::optional<QString> stored = SecretFile::read(service, key);
    if (!stored) return std::nullopt;
    return unprotectText(*stored);
}

} // namespace

std::optional<QString> SecretStore::read(const QString &service, const QString &key)
{
    QString text;
    if (Keyring::read(service, key, &text) == KeyringStatus::Ok) return text;
    return fromFile(service, key);
}

void SecretStore::readAhead(const QString &service, const QString &key)
{
    Keyring::readAhead(service, key);
}

bool SecretStore::takeReadAhead(const QString &service, const QString &key, QObject *context,
    std::function<void(const std::optional<QString> &secret)> done)
{
    // Answered by the keyring, or by the file once the time limit is over.
    auto delivered = std::make_shared<bool>(false);
    auto deliver = std::make_shared<std::function<void(const std::optional<QString> &)>>(std::move(done));
    int msLeft = 0;
    const bool taken = Keyring::takeAhead(
        service, key, context,
        [service, key, delivered, deliver](KeyringStatus status, const QString &text) {
            if (*delivered) return;
            *delivered = true;
            (*deliver)(status == KeyringStatus::Ok ? std::optional<QString>(text) : fromFile(service, key));
        },
        &msLeft);
    if (!taken) return false;
    QTimer::singleShot(std::max(msLeft, 0), context, [service, key, delivered, deliver] {
        if (*delivered) return;
        Keyring::giveUp();
        const std::optional<QString> stored = fromFile(service, key);
        if (!stored) return;
        *delivered = true;
        (*deliver)(stored);
    });
    return true;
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

int SecretStore::timeoutMs()
{
    return Keyring::timeoutMs();
}

} // namespace platform
