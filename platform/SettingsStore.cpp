// The settings store as one INI file per application under the user's config folder.
#include "platform/SettingsStore.h"

#include "platform/IniLines.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// How long a save waits for another program's save of the same file.
constexpr int kLockWaitMs = 10000;

// An application name is fixed by the program, but it still must not walk out
// of the config folder.
QStringList appParts(const QString &app)
{
    const QStringList parts = app.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        if (p == u"."_s || p == u".."_s || p.contains(QLatin1Char('/'))) return {};
    }
    return parts;
}

// "Tarvex" -> Tarvex/Tarvex.ini; "Tarvex\Addin\Redemption" -> Tarvex/Addin/Redemption.ini.
QString iniPath(const QStringList &parts)
{
    if (parts.isEmpty()) return QString();
    QString path = configHome();
    if (parts.size() == 1)
        return path + QLatin1Char('/') + parts.first() + QLatin1Char('/') + parts.first() + u".ini"_s;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        path += QLatin1Char('/') + parts.at(i);
    return path + QLatin1Char('/') + parts.last() + u".ini"_s;
}

// QSettings separates groups with "/"; our sections nest with "\".
QString settingsKey(const QString &section, const QString &key)
{
    QString s = section;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.isEmpty() ? key : s + QLatin1Char('/') + key;
}

// A value typed by hand without quotes and holding a comma reads as a list.
QString valueText(const QVariant &v, const QString &separator = u", "_s)
{
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(separator);
    return v.toString();
}

// A key as QSettings files it: no "/" at either end, none doubled.
QString normalizedKey(const QString &key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (result.isEmpty() || result.endsWith(QLatin1Char('/')))) continue;
        result += c;
    }
    if (result.endsWith(QLatin1Char('/'))) result.chop(1);
    return result;
}

bool fail(SettingsStore::Failure *failure, const QString &path, const QString &reason)
{
    if (failure) *failure = { path, reason };
    return false;
}

QString notSettings()
{
    return u"the file is not in the settings format"_s;
}

const QString kCopyPrefix = u".tarvex-settings-"_s;

// A run killed while it held a private copy leaves it (and QSettings' lock of
// it) in the temporary folder: our own regular files, older than a minute, go.
void removeStaleCopies()
{
    const QDir dir(QDir::tempPath());
    const time_t now = std::time(nullptr);
    for (const QString &name :
        dir.entryList({ kCopyPrefix + u"*"_s }, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st { };
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
            && st.st_uid == ::geteuid() && now - st.st_mtime > 60)
            ::unlink(path.constData());
    }
}

// A private file of the bytes for QSettings to read and write: in the temporary
// folder, else beside the settings file. Removed with the object.
class PrivateCopy {
public:
    PrivateCopy(const QString &settingsFile, const QByteArray &bytes)
    {
        for (const QString &dir : { QDir::tempPath(), QFileInfo(settingsFile).absolutePath() }) {
            auto file = std::make_unique<QTemporaryFile>(dir + u"/"_s + kCopyPrefix + u"XXXXXX"_s);
            if (file->open() && file->write(bytes) == bytes.size() && file->flush()) {
                file->close();
                file_ = std::move(file);
                return;
            }
            if (error_.isEmpty()) error_ = file->errorString();
        }
    }
    bool isValid() const { return file_ != nullptr; }
    QString path() const { return file_ ? file_->fileName() : QString(); }
    QString error() const { return u"no private copy of the settings could be made: "_s + error_; }

private:
    std::unique_ptr<QTemporaryFile> file_;
    QString error_;
};

// What one reading of the file found. The same bytes are parsed only once.
struct Parsed {
    QByteArray bytes;
    IniLineCheck check;
    QSettings::Status status = QSettings::NoError;
    QHash<QString, QVariant> values;
    QString problem; // no private copy could be made
};

std::shared_ptr<const Parsed> parsedFrom(const QString &path, const QByteArray &bytes)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const Parsed>> cache;
    {
        const QMutexLocker lock(&mutex);
        const auto it = cache.constFind(path);
        if (it != cache.constEnd() && (*it)->bytes == bytes) return *it;
    }
    auto parsed = std::make_shared<Parsed>();
    parsed->bytes = bytes;
    parsed->check = checkIniLines(bytes);
    const PrivateCopy copy(path, parsed->check.sound);
    if (!copy.isValid()) {
        parsed->problem = copy.error();
    } else {
        const QSettings s(copy.path(), QSettings::IniFormat);
        parsed->status = s.status();
        for (const QString &key : s.allKeys())
            parsed->values.insert(key, s.value(key));
    }
    const QMutexLocker lock(&mutex);
    cache.insert(path, parsed);
    return parsed;
}

// The file through the one check every read and write takes.
struct Snapshot {
    enum Found { Missing, Unusable, Read } found = Missing;
    QString reason; // Unusable
    std::shared_ptr<const Parsed> parsed; // Read
    const QHash<QString, QVariant> &values() const
    {
        static const QHash<QString, QVariant> none;
        return parsed ? parsed->values : none;
    }
};

Snapshot snapshotOf(const QString &path)
{
    Snapshot snap;
    if (path.isEmpty()) {
        snap.found = Snapshot::Unusable;
        snap.reason = u"the application name is not valid"_s;
        return snap;
    }
    // stat() first: a folder is named as such, and a FIFO or a device is never opened.
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return snap;
        snap.found = Snapshot::Unusable;
        snap.reason = QString::fromLocal8Bit(std::strerror(errno));
        return snap;
    }
    snap.found = Snapshot::Unusable;
    if (S_ISDIR(st.st_mode)) {
        snap.reason = QString::fromLocal8Bit(std::strerror(EISDIR));
        return snap;
    }
    const std::optional<QByteArray> bytes = readRegularFile(path, &snap.reason);
    if (!bytes) return snap;
    snap.found = Snapshot::Read;
    snap.parsed = parsedFrom(path, *bytes);
    if (!snap.parsed->problem.isEmpty()) {
        snap.found = Snapshot::Unusable;
        snap.reason = snap.parsed->problem;
    }
    return snap;
}

// "Tarvex.ini.damaged-2024-05-01", or with "-2", "-3" ... when that name is taken.
QString freeCopyName(const QString &path)
{
    const QString base = path + u".damaged-"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    QString name = base;
    for (int i = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++i)
        name = base + u"-"_s + QString::number(i);
    return name;
}

// An earlier copy of exactly these bytes beside path.
QString earlierCopy(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    const QStringList names
        = dir.entryList({ info.fileName() + u".damaged-*"_s }, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString candidate = dir.filePath(name);
        if (QFileInfo(candidate).size() != bytes.size()) continue;
        if (readRegularFile(candidate) == bytes) return candidate;
    }
    return QString();
}

SettingsStore::Damage keepCopy(
    const QString &path, const Parsed &parsed, SettingsStore::Kept *kept, SettingsStore::Failure *failure)
{
    using Damage = SettingsStore::Damage;
    if (parsed.check.unkept.isEmpty()) return Damage::None;
    SettingsStore::Kept found { path, earlierCopy(path, parsed.bytes), parsed.check.unkept };
    Damage damage = Damage::KeptBefore;
    if (found.copy.isEmpty()) {
        found.copy = freeCopyName(path);
        QString why;
        // The copy may hold what the file held, an old password too.
        if (saveFile(found.copy, parsed.bytes, FileMode::Private, &why)) {
            damage = Damage::KeptNow;
        } else {
            fail(failure, path,
                u"some of its lines hold no setting, and the file could not be kept in "_s + found.copy
                    + u" before saving over it: "_s + why);
            damage = Damage::NotKept;
        }
    }
    if (kept) *kept = found;
    return damage;
}

// Every change goes the same way: under the file's lock, the file as it stands
// now (after the one check) into a private copy, the change made there by
// QSettings, and the result saved over the file in one piece.
bool writeChanges(
    const QString &path, const std::function<bool(QSettings &)> &change, SettingsStore::Failure *failure)
{
    if (path.isEmpty()) return fail(failure, path, u"the application name is not valid"_s);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return fail(failure, path, whyNotWritable(path));
    // A killed run's lock would otherwise hold this write up for half a minute.
    removeStaleLockFile(path + u".lock"_s);
    QLockFile lock(path + u".lock"_s);
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            return fail(failure, path, u"another program kept the file locked ("_s + path + u".lock)"_s);
        return fail(failure, path, whyNotWritable(path));
    }
    removeStaleCopies();
    const Snapshot snap = snapshotOf(path);
    if (snap.found == Snapshot::Unusable) return fail(failure, path, snap.reason);
    QByteArray bytes;
    if (snap.found == Snapshot::Read) {
        if (snap.parsed->status == QSettings::FormatError) return fail(failure, path, notSettings());
        if (keepCopy(path, *snap.parsed, nullptr, failure) == SettingsStore::Damage::NotKept) return false;
        bytes = snap.parsed->check.sound;
    }
    const PrivateCopy copy(path, bytes);
    if (!copy.isValid()) return fail(failure, path, copy.error());
    {
        QSettings s(copy.path(), QSettings::IniFormat);
        if (!change(s)) return true;
        s.sync();
        if (s.status() != QSettings::NoError)
            return fail(
                failure, path, u"the new settings could not be made ready: "_s + whyNotWritable(copy.path()));
    }
    QString why;
    const std::optional<QByteArray> written = readRegularFile(copy.path(), &why);
    if (!written) return fail(failure, path, why);
    if (!saveFile(path, *written, FileMode::Shared, &why)) return fail(failure, path, why);
    return true;
}

} // namespace

QString SettingsStore::filePath(const QString &app)
{
    return iniPath(appParts(app));
}

QString SettingsStore::get(
    const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    const Snapshot snap = snapshotOf(filePath(app));
    const auto it = snap.values().constFind(normalizedKey(settingsKey(section, key)));
    return it == snap.values().constEnd() ? defaultValue : valueText(*it);
}

QString SettingsStore::getJoined(const QString &app, const QString &section, const QString &key,
    const QString &separator, const QString &defaultValue)
{
    const Snapshot snap = snapshotOf(filePath(app));
    const auto it = snap.values().constFind(normalizedKey(settingsKey(section, key)));
    return it == snap.values().constEnd() ? defaultValue : valueText(*it, separator);
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key)
{
    const Snapshot snap = snapshotOf(filePath(app));
    return snap.values().contains(normalizedKey(settingsKey(section, key)));
}

bool SettingsStore::readable(const QString &app, Failure *failure)
{
    const QString path = filePath(app);
    const Snapshot snap = snapshotOf(path);
    if (snap.found == Snapshot::Missing) return true;
    if (snap.found == Snapshot::Unusable) return fail(failure, path, snap.reason);
    if (snap.parsed->status == QSettings::FormatError) return fail(failure, path, notSettings());
    return true;
}

SettingsStore::Damage SettingsStore::keepDamaged(const QString &app, Kept *kept, Failure *failure)
{
    const QString path = filePath(app);
    const Snapshot snap = snapshotOf(path);
    if (snap.found != Snapshot::Read || snap.parsed->status == QSettings::FormatError) return Damage::None;
    return keepCopy(path, *snap.parsed, kept, failure);
}

bool SettingsStore::set(
    const QString &app, const QString &section, const QString &key, const QString &value, Failure *failure)
{
    return setAll(app, { { section, key, value } }, failure);
}

bool SettingsStore::setAll(const QString &app, const QList<Entry> &entries, Failure *failure)
{
    const QString path = filePath(app);
    for (const Entry &e : entries) {
        if (e.key.isEmpty()) return fail(failure, path, u"a value without a key"_s);
    }
    return writeChanges(
        path,
        [&entries](QSettings &s) {
            for (const Entry &e : entries)
                s.setValue(settingsKey(e.section, e.key), e.value);
            return true;
        },
        failure);
}

bool SettingsStore::remove(const QString &app, const QString &section, const QString &key, Failure *failure)
{
    const QString path = filePath(app);
    if (path.isEmpty()) return fail(failure, path, u"the application name is not valid"_s);
    const Snapshot snap = snapshotOf(path);
    if (snap.found == Snapshot::Missing) return true;
    if (snap.found == Snapshot::Unusable) return fail(failure, path, snap.reason);
    const QString k = settingsKey(section, key);
    if (!snap.values().contains(normalizedKey(k))) return true;
    return writeChanges(
        path,
        [&k](QSettings &s) {
            if (!s.contains(k)) return false;
            s.remove(k);
            return true;
        },
        failure);
}

bool SettingsStore::deleteApp(const QString &app)
{
    const QStringList parts = appParts(app);
    if (parts.isEmpty()) return false;
    const QString path = iniPath(parts);
    const QFileInfo info(path);
    // What is nested under the application lies in the folder of its name.
    const QString nested
        = info.absolutePath() + (parts.size() == 1 ? QString() : QLatin1Char('/') + parts.last());
    bool ok = true;
    if (parts.size() > 1 && info.exists()) ok = QFile::remove(path);
    QDir dir(nested);
    if (dir.exists()) ok = dir.removeRecursively() && ok;
    return ok;
}

} // namespace platform
