// The settings store as one INI file per application under the user's config folder.
#include "platform/SettingsStore.h"

#include "platform/Paths.h"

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

} // namespace

QString SettingsStore::filePath(const QString &app)
{
    return iniPath(appParts(app));
}

QString SettingsStore::get(
    const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    const QString path = filePath(app);
    if (path.isEmpty() || !QFileInfo::exists(path)) return defaultValue;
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
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QSettings s(path, QSettings::IniFormat);
    return s.contains(settingsKey(section, key));
}

bool SettingsStore::set(const QString &app, const QString &section, const QString &key, const QString &value)
{
    return setAll(app, { { section, key, value } });
}

bool SettingsStore::setAll(const QString &app, const QList<Entry> &entries)
{
    const QString path = filePath(app);
    if (path.isEmpty()) return false;
    for (const Entry &e : entries) {
        if (e.key.isEmpty()) return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return false; // a file we cannot parse is left as it is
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
    return false;
}

bool SettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    const QString path = filePath(app);
    if (path.isEmpty()) return false;
    if (!QFileInfo::exists(path)) return true;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return false;
    const QString k = settingsKey(section, key);
    if (!s.contains(k)) return true;
    const QVariant old = s.value(k);
    s.remove(k);
    s.sync();
    if (s.status() == QSettings::NoError) return true;
    undoPending(s, k, true, old);
    return false;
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
