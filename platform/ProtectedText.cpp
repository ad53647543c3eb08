// protectText/unprotectText: libsodium secretbox under a per-user random key
// kept in the keyring, or in a 0600 key file when there is no keyring.
#include "platform/Keyring.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SecretFile.h"
#include "platform/SecretStore.h"

#include <QFile>
#include <QHash>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kPrefix = u"tvx1:"_s;
const QString kKeyService = u"Tarvex"_s;
const QString kKeyName = u"ProtectKey"_s;

// Beside the user's data, not in the settings entry: removing every setting
// ("/clean") must not make the passwords sealed in profiles unreadable.
QString keyFilePath()
{
    return dataHome() + u"/Tarvex/secret.key"_s;
}

QByteArray decodeKey(const QByteArray &base64)
{
    const auto r = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_secretbox_KEYBYTES) return QByteArray();
    return r.decoded;
}

// Keyed by the data folder: without a keyring the key lives there.
QHash<QString, QByteArray> &keyCache()
{
    static QHash<QString, QByteArray> cache;
    return cache;
}

QByteArray userKey(bool create)
{
    if (sodium_init() < 0) return QByteArray();
    const QString where = dataHome();
    QByteArray key = keyCache().value(where);
    if (!key.isEmpty()) return key;

    QString stored;
    const KeyringStatus status = Keyring::read(kKeyService, kKeyName, &stored);
    if (status == KeyringStatus::Ok) key = decodeKey(stored.toLatin1());
    if (key.isEmpty()) {
        if (const std::optional<QByteArray> bytes = readRegularFile(keyFilePath())) key = decodeKey(*bytes);
    }
    if (key.isEmpty() && create) {
        QByteArray fresh(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
        randombytes_buf(fresh.data(), size_t(fresh.size()));
        const QByteArray text = fresh.toBase64();
        // A keyring that answers but refuses the key (Failed) is not trusted with it
        // either: the file keeps the key so that the text can be opened again.
        if ((status == KeyringStatus::Ok || status == KeyringStatus::NotFound)
            && Keyring::write(kKeyService, kKeyName, QString::fromLatin1(text)) == KeyringStatus::Ok)
            key = fresh;
        else if (SecretFile::writePrivate(keyFilePath(), text + '\n'))
            key = fresh;
    }
    if (!key.isEmpty()) keyCache().insert(where, key);
    return key;
}

} // namespace

QString protectText(const QString &plain)
{
    const QByteArray key = userKey(true);
    if (key.isEmpty()) return QString();
    const QByteArray message = plain.toUtf8();
    QByteArray sealed(
        crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
        reinterpret_cast<const unsigned char *>(message.constData()),
        static_cast<unsigned long long>(message.size()), nonce,
        reinterpret_cast<const unsigned char *>(key.constData()));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> unprotectText(const QString &text)
{
    if (!text.startsWith(kPrefix)) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        text.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const QByteArray &sealed = decoded.decoded;
    if (sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray key = userKey(false);
    if (key.isEmpty()) return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray message(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
            nonce + crypto_secretbox_NONCEBYTES, static_cast<unsigned long long>(cipherSize), nonce,
            reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

bool isProtectedText(const QString &text)
{
    return text.startsWith(kPrefix);
}

} // namespace platform
