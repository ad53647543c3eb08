// The fallback for secrets when no keyring answers: a 0600 file of protected text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class SecretFile {
public:
    // configHome()/Tarvex/secrets.ini
    static QString path();
    // The stored (protected) text of an entry.
    static std::optional<QString> read(const QString &service, const QString &key);
    static bool write(const QString &service, const QString &key, const QString &value);
    // True also when there was no such entry.
    static bool remove(const QString &service, const QString &key);

    // Replaces path with bytes through a save-file whose mode is 0600 from the start.
    static bool writePrivate(const QString &path, const QByteArray &bytes);
};

} // namespace platform
