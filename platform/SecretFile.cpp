// Entries are lines "service/key=value", names percent-encoded so that any text fits.
#include "platform/SecretFile.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

using Entries = QList<std::pair<QByteArray, QByteArray>>;

// Percent-encoding leaves no '/', '=' or line break inside either part, so the separators stay
// unambiguous: service "a/b" with key "c=d" gives "a%2Fb/c%3Dd".
QByteArray entryName(const QString &service, const QString &key)
{
    return QUrl::toPercentEncoding(service) + '/' + QUrl::toPercentEncoding(key);
}

Entries load()
{
    Entries entries;
    const std::optional<QByteArray> bytes = readRegularFile(SecretFile::path());
    if (!bytes) return entries;
    const QList<QByteArray> lines = bytes->split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=' or without a name, such as the empty piece after the final line
        // break. The next save rewrites the file from this list, so skipped lines disappear then.
        if (eq > 0) entries.append({ line.left(eq), line.mid(eq + 1) });
    }
    return entries;
}

bool save(const Entries &entries)
{
    QByteArray bytes;
    for (const auto &[name, value] : entries)
        bytes += name + '=' + value + '\n';
    return SecretFile::writePrivate(SecretFile::path(), bytes);
}

} // namespace

QString SecretFile::path()
{
    return configHome() + u"/Tarvex/secrets.ini"_s;
}

std::optional<QString> SecretFile::read(const QString &service, const QString &key)
{
    const QByteArray name = entryName(service, key);
    // The first match wins; write() updates every line of that name, so duplicates agree
    // afterwards.
    for (const auto &[n, value] : load()) {
        if (n == name) return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return std::nullopt;
}

// Loads all entries, changes or appends one and rewrites the whole file. The value is only
// percent-encoded here, which keeps it on one line but does not seal it.
bool SecretFile::write(const QString &service, const QString &key, const QString &value)
{
    const QByteArray name = entryName(service, key);
    const QByteArray encoded = QUrl::toPercentEncoding(value);
    Entries entries = load();
    bool replaced = false;
    for (auto &entry : entries) {
        if (entry.first == name) {
            entry.second = encoded;
            replaced = true;
        }
    }
    if (!replaced) entries.append({ name, encoded });
    return save(entries);
}

bool SecretFile::remove(const QString &service, const QString &key)
{
    // Without a file there is nothing to remove, and none is created for it.
    if (!QFileInfo::exists(path())) return true;
    const QByteArray name = entryName(service, key);
    Entries entries = load();
    const qsizetype before = entries.size();
    entries.removeIf([&name](const auto &entry) { return entry.first == name; });
    // Nothing matched, so the file is not rewritten.
    if (entries.size() == before) return true;
    return save(entries);
}

bool SecretFile::writePrivate(const QString &path, const QByteArray &bytes)
{
    // The save-file creates its temporary file beside path, so the folder must exist first; mkpath
    // also succeeds when it already does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return saveFile(path, bytes, FileMode::Private);
}

} // namespace platform
