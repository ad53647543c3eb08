// The "/map:" switch value turned into a map name, fetching a map given by path.
#include "launcher/launch/MapToUse.h"

#include "launcher/launch/ComString.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "shared/AppInfo.h"
#include "shared/FileProcs.h"
#include "shared/RunContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The name after the last separator; on Linux "/" separates as well.
QString lastPart(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent, so the larger index wins, and with neither
    // present mid(0) returns the whole text. For "maps\ctf/a.bsp" the indexes are 4 and 8, which
    // leaves "a.bsp".
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}

QString shownPath(QString gamePath)
{
    // The game path comes with backslashes, which toNativeSeparators does not convert on Linux, so
    // they are turned into "/" first.
    gamePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(QDir::currentPath() + u"/"_s + gamePath);
}

QString dropBsp(const QString &value)
{
    // The comparison ignores case, so "Q1.BSP" becomes "Q1". A text shorter than four characters
    // comes back whole from right() and cannot match.
    return value.right(4).toLower() == u".bsp"_s ? value.left(value.size() - 4) : value;
}

} // namespace

bool IsMapPath(const QString &value)
{
    // A backslash settles it without a look at the disk, so a missing file given this way later
    // ends in the copy error.
    if (value.contains(QLatin1Char('\\'))) return true;
    if (!value.contains(QLatin1Char('/'))) return false;
    // A packaged map's name ("ctf/castle") is never absolute: a missing file given by
    // its full path is a file that cannot be copied, not a map name.
    if (value.startsWith(QLatin1Char('/'))) return true;
    // A relative value with "/" is ambiguous: "ctf/castle" stays a map name unless a file is found
    // at that path.
    return QFileInfo(platform::resolvePath(value)).isFile();
}

MapChoice ChooseMap(
    const QString &valueIn, const QString &mapBoxText, const QString &currentGameDir, const RunContext &run)
{
    const DebugLog &log = run.log();
    const QString &title = app::kTitle;
    QString value = valueIn;
    MapChoice choice;

    if (value == u"?"_s) {
        log.write(u"\tmap = ?, bringing up map requester"_s);
        const std::optional<QString> answer
            = platform::dialogs().input(u"Enter the name of the map"_s, u"Enter The Map Name"_s, mapBoxText);
        // Cancelling the box and confirming it empty count the same: there is no map, and the
        // caller is told to end.
        if (!answer || answer->isEmpty()) {
            log.write(u"\tno map, closing "_s + title + u"..."_s);
            choice.endProgram = true;
            return choice;
        }
        // The answer is taken as a map name. The path branch is the other arm of this test, so
        // nothing is copied for it, and only a ".bsp" ending is dropped below.
        value = *answer;
    } else if (IsMapPath(value)) {
        log.write(u"\tmap name contains path..."_s);
        const QString name = lastPart(value);
        const QString dir = FileTypeDir(value);
        log.write(u"\tmap file name : "_s + name);
        log.write(u"\tmap path : "_s + dir);
        log.write(u"\tchecking base..."_s);
        const QString target = u"base\\"_s + dir + name;
        // A name that is no file name cannot be placed inside "base".
        const bool validName = !name.isEmpty() && name != u"."_s && name != u".."_s;
        // A map already in "base" is used as it is; the given file neither replaces it nor is
        // compared with it.
        if (validName && FileExists(target)) {
            log.write(u"\tmap found in base, no need to copy"_s);
        } else {
            if (validName) log.write(u"\tmap not found, checking current mod dir..."_s);
            if (validName && FileExists(currentGameDir + u"\\"_s + dir + name)) {
                log.write(u"\tmap found in current mod dir, no need to copy"_s);
            } else {
                if (validName) log.write(u"\tfile not found, copying to base..."_s);
                // The last character of dir is its separator, which is cut off to get the folder's
                // own name.
                const QString folder = u"base\\"_s + dir.left(dir.size() - 1);
                if (validName && !dir.isEmpty() && !FileExists(folder)) {
                    log.write(u"\tno "_s + dir + u" in base, creating one..."_s);
                    // mkpath also makes missing parent folders. Its result is not needed here,
                    // because without the folder the copy below fails and is reported.
                    QDir().mkpath(platform::resolvePath(folder));
                }
                bool copied = false;
                if (validName) {
                    log.write(u"\tcopying file..."_s);
                    // A FIFO or a device would block the copy, or never end it.
                    const QString source = platform::resolvePath(value);
                    copied = platform::isRegularFile(source)
                        && QFile::copy(source, platform::resolvePath(target));
                }
                // An invalid name also arrives here, since copied is still false: a value ending
                // in a separator has an empty name, so it gets this message and ends the program.
                if (!copied) {
                    log.write(u"\terror copying map, closing "_s + title + u"..."_s);
                    platform::dialogs().message(
                        u"Error copying '"_s + value + u"'\r\nto '"_s + shownPath(target) + u"'"_s,
                        u"Can't Copy '"_s + name + u"'"_s, platform::Icon::Error);
                    choice.endProgram = true;
                    return choice;
                }
                // Reached only after a successful copy, so a map already found in "base" or the
                // mod folder leaves the given file in place. A failed delete is told, but the
                // launch goes on.
                if (run.has(u"/delfile"_s)) {
                    log.write(u"\t/delfile in command line, deleting origonal file..."_s);
                    if (!QFile::remove(platform::resolvePath(value))) {
                        log.write(u"\terror deleting, continue to load "_s + title + u"...."_s);
                        platform::dialogs().message(
                            u"Unable to delete "_s + value, u"Can't Delete "_s + name, platform::Icon::Error);
                    }
                }
            }
        }
        // Only the file name goes on from here: a value ending in "\x.bsp" becomes "x.bsp", then
        // "x" below.
        value = name;
    }

    value = dropBsp(value);
    log.write(u"\tcompleted map procesing..."_s);
    choice.map = value;
    return choice;
}
