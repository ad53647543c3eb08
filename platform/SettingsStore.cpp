// The settings store as one INI file per application under the user's config folder.
#include "platform/SettingsStore.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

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

// Qt keeps a file's unwritten changes in a per-process cache that the next
// QSettings on the same file reads, so a refused write would seem to have
// happened. Putting the old value back makes the cache agree with the disk.
void undoPending(QSettings &s, const QString &k, bool had, const QVariant &old)
{
    if (had)
        s.setValue(k, old);
    else
        s.remove(k);
}

// QSettings opens the file with a plain blocking open, so only a regular file
// (or none) is ever handed to it: a FIFO in its place would hang the program.
bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

bool fail(SettingsStore::Failure *failure, const QString &path, const QString &reason)
{
    if (failure) *failure = { path, reason };
    return false;
}

// What QSettings could not read, in words.
QString readProblem(const QString &path, QSettings::Status status)
{
    if (status == QSettings::FormatError) return u"the file is not in the settings format"_s;
    const QString why = whyNotWritable(path);
    return why.isEmpty() ? u"the file cannot be read"_s : why;
}

// Makes the folder, refuses anything but a regular file, and clears what a
// killed earlier save left: its temporary files and its lock file, which would
// otherwise hold this write up for half a minute.
bool prepareWrite(const QString &path, SettingsStore::Failure *failure)
{
    if (path.isEmpty()) return fail(failure, path, u"the application name is not valid"_s);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return fail(failure, path, whyNotWritable(path));
    if (exists(path) && !isRegularFile(path)) return fail(failure, path, whyNotWritable(path));
    removeStaleSaveFiles(path);
    removeStaleLockFile(path + u".lock"_s);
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
    const QString path = filePath(app);
    if (path.isEmpty() || !exists(path) || !isRegularFile(path)) return defaultValue;
    QSettings s(path, QSettings::IniFormat);
    const QString k = settingsKey(section, key);
    if (!s.contains(k)) return defaultValue;
    return valueText(s.value(k));
}

QString SettingsStore::getJoined(const QString &app, const QString &section, const QString &key,
    const QString &separator, const QString &defaultValue)
{
    const QString path = filePath(app);
    if (path.isEmpty() || !QFileInfo::exists(path)) return defaultValue;
    QSettings s(path, QSettings::IniFormat);
    const QString k = settingsKey(section, key);
    if (!s.contains(k)) return defaultValue;
    return valueText(s.value(k), separator);
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key)
{
    const QString path = filePath(app);
    if (path.isEmpty() || !exists(path) || !isRegularFile(path)) return false;
    QSettings s(path, QSettings::IniFormat);
    return s.contains(settingsKey(section, key));
}

bool SettingsStore::readable(const QString &app, Failure *failure)
{
    const QString path = filePath(app);
    if (path.isEmpty()) return fail(failure, path, u"the application name is not valid"_s);
    if (!exists(path)) return true;
    if (!isRegularFile(path)) return fail(failure, path, whyNotWritable(path));
    QFile probe;
    QString why;
    if (!openRegularFile(probe, path, &why)) return fail(failure, path, why);
    probe.close();
    // Only a parse error counts here: an access error can also be Qt's cache
    // failing to write back an earlier refused change, and reading just worked.
    QSettings s(path, QSettings::IniFormat);
    if (s.status() == QSettings::FormatError) return fail(failure, path, readProblem(path, s.status()));
    return true;
}

bool SettingsStore::set(
    const QString &app, const QString &section, const QString &key, const QString &value, Failure *failure)
{
    return setAll(app, { { section, key, value } }, failure);
}

bool SettingsStore::setAll(const QString &app, const QList<Entry> &entries, Failure *failure)
{
    const QString path = filePath(app);
    qint64 size = QFileInfo(path).size();
    for (const Entry &e : entries) {
        if (e.key.isEmpty()) return fail(failure, path, u"a value without a key"_s);
        size += 2 * (e.section.size() + e.key.size() + e.value.size()) + 8;
    }
    if (!prepareWrite(path, failure)) return false;
    QSettings s(path, QSettings::IniFormat);
    // A file we cannot read or parse is left as it is.
    if (s.status() != QSettings::NoError) return fail(failure, path, readProblem(path, s.status()));
    struct Before {
        QString key;
        bool had;
        QVariant old;
    };
    QList<Before> before;
    for (const Entry &e : entries) {
        const QString k = settingsKey(e.section, e.key);
        before.append({ k, s.contains(k), s.value(k) });
        s.setValue(k, e.value);
    }
    s.sync();
    if (s.status() == QSettings::NoError) return true;
    for (auto it = before.crbegin(); it != before.crend(); ++it)
        undoPending(s, it->key, it->had, it->old);
    return fail(failure, path, whyNotWritable(path, size));
}

bool SettingsStore::remove(const QString &app, const QString &section, const QString &key, Failure *failure)
{
    const QString path = filePath(app);
    if (path.isEmpty()) return fail(failure, path, u"the application name is not valid"_s);
    if (!exists(path)) return true;
    if (!prepareWrite(path, failure)) return false;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return fail(failure, path, readProblem(path, s.status()));
    const QString k = settingsKey(section, key);
    if (!s.contains(k)) return true;
    const QVariant old = s.value(k);
    s.remove(k);
    s.sync();
    if (s.status() == QSettings::NoError) return true;
    undoPending(s, k, true, old);
    return fail(failure, path, whyNotWritable(path, QFileInfo(path).size()));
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
