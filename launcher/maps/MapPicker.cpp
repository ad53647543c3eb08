// The map picker's rules: a random map, the map box's frame caption and tooltip,
// and what leaving the box does to its text.
#include "launcher/maps/MapPicker.h"

#include "launcher/core/MainState.h"
#include "launcher/maps/Demos.h"
#include "launcher/maps/MapFiles.h"
#include "shared/TextFunctions.h"

#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Works out what the map picker shows for the text in its box, and picks random maps.
// MapItemKindOf sorts the text into map, demo or cinematic, and that kind decides both the frame
// caption and the folder SetMapToolTip searches. A demo's tooltip names the map read from its
// head, while the other kinds show a file date written by GeneralDate. MapBoxLostFocus is the one
// function here that changes the launcher's state.
QString RandomMap(const QStringList &mapList, QRandomGenerator &generator)
{
    // For three maps bounded gives 0, 1 or 2, each a valid row; an empty list has no valid row to
    // give.
    if (mapList.isEmpty()) return QString();
    return mapList.at(int(generator.bounded(quint32(mapList.size()))));
}

QString RandomMap(const QStringList &mapList)
{
    return RandomMap(mapList, *QRandomGenerator::global());
}

QString MapFrameCaption(const QString &text)
{
    switch (MapItemKindOf(text)) {
    case MapItemKind::Demo:
        return u"Demo"_s;
    case MapItemKind::Cinematic:
        return u"Cin"_s;
    case MapItemKind::Map:
        break;
    }
    return u"Map"_s;
}

QString GeneralDate(const QDateTime &when)
{
    const QLocale locale;
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // Only exact midnight drops the time: one millisecond later no longer equals QTime(0, 0).
    if (when.time() == QTime(0, 0)) return date;
    // The long time format names the time zone, which the general date leaves out.
    static const QRegularExpression zone(u"\\s*\\bt+\\b"_s);
    // A format such as "h:mm:ss AP tttt" becomes "h:mm:ss AP". The later trimming covers a locale
    // that puts the zone first, where a blank would be left in front.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(zone);
    return date + QLatin1Char(' ') + locale.toString(when.time(), timeFormat.trimmed());
}

QString SetMapToolTip(const QString &text, const QString &gameDir)
{
    // No text names no map (a file called ".bsp" gives none either).
    if (text.isEmpty()) return QString();
    const auto createdOn = [&text](const QString &path) -> QString {
        return u"'"_s + text + u"' created on "_s + GeneralDate(QFileInfo(GameFilePath(path)).lastModified());
    };
    switch (MapItemKindOf(text)) {
    case MapItemKind::Demo: {
        const QString dir = GetFileDir(text, u"demos\\"_s, gameDir);
        if (dir.isEmpty()) return QString();
        return u"'"_s + text + u"' recored on map '"_s + DemoMapName(dir + text) + u"'"_s;
    }
    case MapItemKind::Cinematic: {
        const QString dir = GetFileDir(text, u"video\\"_s, gameDir);
        return dir.isEmpty() ? QString() : createdOn(dir + text);
    }
    case MapItemKind::Map:
        break;
    }
    // A map's text is a bare name, unlike demo and cinematic texts, which already carry their
    // extension, so ".bsp" is added for the search and again for the path.
    const QString dir = GetFileDir(text + u".bsp"_s, u"maps\\"_s, gameDir);
    return dir.isEmpty() ? QString() : createdOn(dir + text + u".bsp"_s);
}

bool MapBoxLostFocus(MainState &state)
{
    const QString trimmed = TrimSpaces(state.mapName);
    // Unchanged text leaves the state untouched, and the result tells the caller whether there is
    // anything to pass on.
    if (trimmed == state.mapName) return false;
    state.mapName = trimmed;
    return true;
}

QStringList MapScriptFiles(const QString &mapsFolder)
{
    return FilesIn(mapsFolder, u"*.scr"_s);
}
