// Making a file type and its verbs known to the desktop shell.
#include "platform/FileTypeRegistration.h"

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#ifdef Q_OS_WIN
#include <QSettings>
#include <shlobj.h>
#endif

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The Desktop Entry rules: an argument holding one of these must be quoted.
bool needsQuotes(const QString &arg)
{
    // The blank, quote and backslash here are the characters that would split or alter an unquoted
    // argument. "%" is not among them, so a lone "%1" stays unquoted.
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    // An empty argument has to be written as "", or it would vanish when desktopExec joins the
    // parts with blanks.
    if (arg.isEmpty()) return true;
    for (const QChar c : arg) {
        if (reserved.contains(c)) return true;
    }
    return false;
}

// Inside double quotes the Desktop Entry rules keep four characters special, and each gets a
// backslash: a$b becomes "a\$b". This is the first of two escaping layers; keyFileString adds the
// second.
QString quoteArgument(const QString &arg)
{
    QString out = u"\""_s;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'"';
}

// "%1" is where the shell puts the file (never in the program's own path); any
// other "%" is literal.
QString fieldCodes(const QString &arg, bool isProgram)
{
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        // The bounds check lets a "%" at the very end fall through to the literal case.
        // "--file=%1" gives "--file=%f", "50%" gives "50%%", and "%1" in the program's path gives
        // "%%1".
        if (!isProgram && arg.at(i) == u'%' && i + 1 < arg.size() && arg.at(i + 1) == u'1') {
            out += u"%f"_s;
            ++i;
        } else if (arg.at(i) == u'%') {
            out += u"%%"_s;
        } else {
            out += arg.at(i);
        }
    }
    return out;
}

// A value of type string in a key file.
QString keyFileString(const QString &value)
{
    // A raw line break would end the entry early, and a reader strips blanks after the "=", so a
    // leading blank becomes "\s". Later blanks stay as they are.
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += u"\\\\"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else if (c == u' ' && i == 0)
            out += u"\\s"_s;
        else
            out += c;
    }
    return out;
}

// Escapes <, >, & and the double quote but not the single quote, so attributes built with it must
// stand in double quotes, as in writeMimePackage.
QString xmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

bool isOpenVerb(const QString &verb)
{
    return verb.compare(u"open"_s, Qt::CaseInsensitive) == 0;
}

QStringList dataDirs()
{
    QStringList dirs { dataHome() };
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    // An empty variable counts the same as an unset one. The user's own folder is already first in
    // the list.
    if (system.isEmpty()) system = u"/usr/local/share:/usr/share"_s;
    for (const QString &dir : system.split(u':', Qt::SkipEmptyParts))
        dirs.append(dir);
    return dirs;
}

// Runs a desktop database tool when it is installed; a tool that hangs is stopped.
void runTool(const QString &tool, const QString &dir)
{
    const QString path = QStandardPaths::findExecutable(tool);
    // The tools are optional: without the program or the folder there is nothing to do, and no
    // error is reported.
    if (path.isEmpty() || !QFileInfo(dir).isDir()) return;
    QProcess process;
    process.setProgram(path);
    process.setArguments({ dir });
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // Blocks the caller for up to ten seconds. The tool's exit code is not looked at.
    if (!process.waitForFinished(10000)) {
        process.kill();
        // Gives the killed process up to a second to end before the QProcess object is destroyed.
        process.waitForFinished(1000);
    }
}

bool olderThan(const QString &cache, const QStringList &sources)
{
    const QFileInfo info(cache);
    // A cache that was never built counts as out of date. Equal times count as up to date, because
    // the comparison below is strict.
    if (!info.exists()) return true;
    for (const QString &source : sources) {
        if (QFileInfo(source).lastModified() > info.lastModified()) return true;
    }
    return false;
}

} // namespace

DesktopFileTypes::DesktopFileTypes(QString mimeType, QString fileStem, QString appName, QString iconSvg)
    : mimeType_(std::move(mimeType))
    , fileStem_(std::move(fileStem))
    , appName_(std::move(appName))
    , iconSvg_(std::move(iconSvg))
{
}

QString DesktopFileTypes::desktopExec(const QString &windowsCommand)
{
    const QStringList args = splitWindowsCommandLine(windowsCommand);
    QStringList parts;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The "%" codes are replaced before quoting. They add no reserved character, so
        // needsQuotes can judge the argument as it was given.
        const QString arg = fieldCodes(args.at(i), i == 0);
        // The program is always quoted, so a path with blanks never splits.
        parts.append(i == 0 || needsQuotes(args.at(i)) ? quoteArgument(arg) : arg);
    }
    // Key-file escaping comes last because a reader undoes it first. One backslash in an argument
    // is two after quoteArgument and four in the file.
    return keyFileString(parts.join(u' '));
}

QString DesktopFileTypes::desktopFileName(const QString &fileStem, const QString &verb)
{
    QString slug;
    bool dash = false;
    for (const QChar c : verb.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            // The dash is held back until another accepted character follows, so runs at either
            // end leave none: "Start on map..." gives "start-on-map".
            if (dash && !slug.isEmpty()) slug += u'-';
            slug += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    // Reached when the verb has no a-z or 0-9 at all, such as "...".
    if (slug.isEmpty()) slug = u"verb"_s;
    // publish() finds the entries by the pattern fileStem_ + "-*.desktop", so the two must change
    // together.
    return fileStem + u'-' + slug + u".desktop"_s;
}

bool DesktopFileTypes::registerVerb(const FileTypeVerb &verb)
{
    const QString fileName = desktopFileName(fileStem_, verb.verb);
    bool ok = writeMimePackage(verb);
    // The call stands to the left of "&& ok" so that it runs even after an earlier failure.
    // Swapped, one failed part would skip the rest.
    ok = writeDesktopFile(verb, fileName) && ok;
    ok = addToMimeApps(fileName, isOpenVerb(verb.verb)) && ok;
    ok = writeIconIfMissing(verb.icon) && ok;
    return ok;
}

// The file is named by the stem alone, so each verb of the type rewrites the same package, and the
// last one registered decides title, icon and extension.
bool DesktopFileTypes::writeMimePackage(const FileTypeVerb &verb)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  u"<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  u"  <mime-type type=\""_s
        + xmlText(mimeType_) + u"\">\n"_s;
    if (!verb.title.isEmpty()) xml += u"    <comment>"_s + xmlText(verb.title) + u"</comment>\n"_s;
    if (!verb.icon.isEmpty()) xml += u"    <icon name=\""_s + xmlText(verb.icon) + u"\"/>\n"_s;
    if (!verb.extension.isEmpty()) {
        // Takes the extension with or without its dot: ".tvp" and "tvp" both give "*.tvp".
        const QString glob
            = verb.extension.startsWith(u'.') ? u"*"_s + verb.extension : u"*."_s + verb.extension;
        xml += u"    <glob pattern=\""_s + xmlText(glob) + u"\"/>\n"_s;
    }
    xml += u"  </mime-type>\n</mime-info>\n"_s;
    return writeIfDifferent(dataHome() + u"/mime/packages/"_s + fileStem_ + u".xml"_s, xml.toUtf8());
}

bool DesktopFileTypes::writeDesktopFile(const FileTypeVerb &verb, const QString &fileName)
{
    // The open verb carries the plain application name; others add the verb, as in "App - Start on
    // map...", to tell the entries apart.
    const QString name = isOpenVerb(verb.verb) ? appName_ : appName_ + u" - "_s + verb.verb;
    QString entry = u"[Desktop Entry]\n"
                    u"Type=Application\n"
                    u"Name="_s
        + keyFileString(name) + u"\nExec="_s + desktopExec(verb.command) + u'\n';
    if (!verb.icon.isEmpty()) entry += u"Icon="_s + keyFileString(verb.icon) + u'\n';
    // Only for opening these files: kept out of the application menus.
    entry += u"MimeType="_s + mimeType_ + u";\nNoDisplay=true\nTerminal=false\n"_s;
    return writeIfDifferent(dataHome() + u"/applications/"_s + fileName, entry.toUtf8());
}

bool DesktopFileTypes::addToMimeApps(const QString &fileName, bool isDefault)
{
    const QString path = configHome() + u"/mimeapps.list"_s;
    QStringList lines;
    QFile in(path);
    if (in.exists()) {
        // An existing list that cannot be read stops here; going on would replace the user's
        // associations with ours alone.
        if (!in.open(QIODevice::ReadOnly)) return false;
        lines = QString::fromUtf8(in.readAll()).split(u'\n');
        in.close();
        // A final line break leaves an empty last element. It is dropped because the join at the
        // end adds one again, and the file would otherwise grow with each call.
        if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    }

    // Every other line of the file stays as it is.
    auto setKey = [&](const QString &section, const std::function<QString(const QString &)> &value) {
        const QString header = u'[' + section + u']';
        qsizetype start = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed() == header) {
                start = i;
                break;
            }
        }
        if (start < 0) {
            if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) lines.append(QString());
            lines.append(header);
            lines.append(mimeType_ + u'=' + value(QString()));
            return;
        }
        // Tracks the last non-blank line of the section, so a new key goes before the blank lines
        // that separate it from the next header.
        qsizetype last = start;
        for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).trimmed().startsWith(u'['); ++i) {
            const QString &line = lines.at(i);
            if (!line.trimmed().isEmpty()) last = i;
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed() == mimeType_) {
                lines[i] = mimeType_ + u'=' + value(line.mid(eq + 1).trimmed());
                return;
            }
        }
        lines.insert(last + 1, mimeType_ + u'=' + value(QString()));
    };

    // The default is replaced whatever it was, while the associations below keep their old entries
    // and order.
    if (isDefault) setKey(u"Default Applications"_s, [&](const QString &) { return fileName; });
    setKey(u"Added Associations"_s, [&](const QString &old) {
        QStringList ids = old.split(u';', Qt::SkipEmptyParts);
        if (!ids.contains(fileName)) ids.append(fileName);
        // The empty element makes the join end in ";": "a.desktop" with x.desktop added becomes
        // "a.desktop;x.desktop;".
        ids.append(QString());
        return ids.join(u';');
    });
    return writeIfDifferent(path, (lines.join(u'\n') + u'\n').toUtf8());
}

bool DesktopFileTypes::writeIconIfMissing(const QString &iconName)
{
    // A Windows-form icon ("file,index") or a path names no theme icon.
    if (iconSvg_.isEmpty() || iconName.isEmpty() || iconName.contains(u'/') || iconName.contains(u','))
        return true;
    // The user's folder is searched too, so an icon written by an earlier call counts as installed
    // and is left alone.
    for (const QString &dir : dataDirs()) {
        const QDir hicolor(dir + u"/icons/hicolor"_s);
        if (!hicolor.exists()) continue;
        for (const QString &size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &ext : { u".svg"_s, u".png"_s }) {
                if (QFileInfo::exists(hicolor.filePath(size + u"/mimetypes/"_s + iconName + ext)))
                    return true;
            }
        }
    }
    return writeIfDifferent(
        dataHome() + u"/icons/hicolor/scalable/mimetypes/"_s + iconName + u".svg"_s, iconSvg_.toUtf8());
}

bool DesktopFileTypes::writeIfDifferent(const QString &path, const QByteArray &bytes)
{
    // Read and written as every file: a FIFO there is never opened, a link followed only to a regular file.
    if (readRegularFile(path) == bytes) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    if (!saveFile(path, bytes)) return false;
    // Set only after a successful save, and shared by all the writers. An unchanged file also
    // keeps its modification time, which publish() compares with the caches.
    changed_ = true;
    return true;
}

void DesktopFileTypes::publish()
{
    const QString mimeDir = dataHome() + u"/mime"_s;
    const QString package = mimeDir + u"/packages/"_s + fileStem_ + u".xml"_s;
    // The time check catches files written by an earlier run that never got as far as publishing.
    if (QFileInfo::exists(package) && (changed_ || olderThan(mimeDir + u"/mime.cache"_s, { package })))
        runTool(u"update-mime-database"_s, mimeDir);

    const QString appsDir = dataHome() + u"/applications"_s;
    const QStringList entries = QDir(appsDir).entryList({ fileStem_ + u"-*.desktop"_s }, QDir::Files);
    QStringList paths;
    for (const QString &entry : entries)
        paths.append(appsDir + u'/' + entry);
    if (!paths.isEmpty() && (changed_ || olderThan(appsDir + u"/mimeinfo.cache"_s, paths)))
        runTool(u"update-desktop-database"_s, appsDir);
    // Cleared whether or not a tool ran; after this only the file times can trigger another run.
    changed_ = false;
}

#ifdef Q_OS_WIN
bool ClassRegistryFileTypes::registerVerb(const FileTypeVerb &verb)
{
    QSettings classes(u"HKEY_CURRENT_USER\\Software\\Classes"_s, QSettings::NativeFormat);
    // QSettings maps a key ending in "/Default" to the registry key's unnamed default value, which
    // is where the shell looks for all four entries.
    classes.setValue(verb.className + u"/Default"_s, verb.title);
    classes.setValue(verb.extension + u"/Default"_s, verb.className);
    classes.setValue(verb.className + u"/shell/"_s + verb.verb + u"/command/Default"_s, verb.command);
    classes.setValue(verb.className + u"/DefaultIcon/Default"_s, verb.icon);
    // setValue reports nothing itself, so the status after sync() answers for the four writes
    // together.
    classes.sync();
    return classes.status() == QSettings::NoError;
}

void ClassRegistryFileTypes::publish()
{
    // Tells the shell that associations changed, so it reloads icons and verbs. This event takes
    // SHCNF_IDLIST and two null items.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
#endif

std::unique_ptr<FileTypeRegistration> systemFileTypes(
    const QString &mimeType, const QString &fileStem, const QString &appName, const QString &iconSvg)
{
#ifdef Q_OS_WIN
    Q_UNUSED(mimeType);
    Q_UNUSED(fileStem);
    Q_UNUSED(appName);
    Q_UNUSED(iconSvg);
    return std::make_unique<ClassRegistryFileTypes>();
#else
    // Construction only stores the names; no file is touched until registerVerb.
    return std::make_unique<DesktopFileTypes>(mimeType, fileStem, appName, iconSvg);
#endif
}

} // namespace platform
