// What the profile tests share: the golden profile, the file's bytes, the
// options a profile carries set away from their defaults and read in one go.
#pragma once

#include "launcher/core/Options.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace profiletest {

using namespace Qt::StringLiterals;

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString golden()
{
    return QStringLiteral(TARVEX_SOURCE_DIR) + u"/tests/launcher/settings/golden/profile_known_state.tvp"_s;
}

// Every option a profile carries, away from the defaults.
inline void setKnownOptions(Options &o)
{
    o.AlwaysSave = -1;
    o.CheckAllErrors = 0;
    o.AlwaysIncCommand = u"echo \"hi\""_s;
    o.AlwaysExecCFG = u"my.cfg"_s;
    o.CDLetter = u"E:"_s;
    o.CheckForMaps = -1;
    o.AutoJoin = 0;
    o.DelAllMapFiles = 0;
    o.AddIDMaps = -1;
    o.AutoCreateAutoexec = false;
    o.allow_download = 1, o.allow_download_players = 0, o.allow_download_models = 1;
    o.allow_download_sounds = 0, o.allow_download_maps = 1;
    o.flood_msgs = 5, o.flood_persecond = 2, o.flood_waitdelay = 3, o.filterban = 0;
}

// What a profile carries of the option settings, comparable in one go.
inline QStringList optionsCarried(const Options &o)
{
    QStringList s;
    s << u"options=%1 %2 %3 %4 %5 %6 %7"_s.arg(o.AlwaysSave)
             .arg(o.CheckAllErrors)
             .arg(o.CheckForMaps)
             .arg(o.AutoJoin)
             .arg(o.DelAllMapFiles)
             .arg(o.AddIDMaps)
             .arg(o.AutoCreateAutoexec);
    s << u"texts="_s + o.AlwaysIncCommand + u"|"_s + o.AlwaysExecCFG + u"|"_s + o.CDLetter;
    s << u"downloads=%1 %2 %3 %4 %5"_s.arg(o.allow_download)
             .arg(o.allow_download_players)
             .arg(o.allow_download_models)
             .arg(o.allow_download_sounds)
             .arg(o.allow_download_maps);
    s << u"flood=%1 %2 %3 %4"_s.arg(o.flood_msgs)
             .arg(o.flood_persecond)
             .arg(o.flood_waitdelay)
             .arg(o.filterban);
    return s;
}

} // namespace profiletest
