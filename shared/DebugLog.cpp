// The debug log.
#include "shared/DebugLog.h"

#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "shared/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The log may record paths and settings of the user: only the user may read it.
bool makeLogFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    return QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        || QFileInfo(folder).isDir();
}

// The long time format without its time zone ("t"): the log's lines carry
// local time as the desktop's clock shows it.
QString timeFormatWithoutZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString LogDateTime(const QDateTime &moment, const QLocale &locale)
{
    QString text = locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(moment.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    // The log is in Windows-1252; the narrow no-break space of some time formats is not.
    text.replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

QString LogDateTime(const QDateTime &moment)
{
    return LogDateTime(moment, QLocale::system());
}

QString DebugLogPath()
{
    return platform::stateHome() + u"/"_s + app::kTitle + u"/"_s + app::kTitle + u".log"_s;
}

void DebugLog::write(const QString &text) const
{
    if (!on_) return;
    const QString path = DebugLogPath();
    if (!makeLogFolder(QFileInfo(path).absolutePath())) return;
    QFile file(path);
    if (!file.open(
            QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    // One write per line, so two debugged runs appending at once do not mix within a line.
    file.write(platform::encode1252(text) + QByteArrayLiteral("\r\n"));
    file.close();
}

void DebugLog::opening(const QDateTime &moment) const
{
    write(
        u"Entering debug mode - "_s + app::kTitle + u" "_s + app::kVersion + u" - "_s + LogDateTime(moment));
}

void DebugLog::closing(const QDateTime &moment) const
{
    const QString line = u"Closing "_s + app::kTitle + u" - "_s + LogDateTime(moment);
    write(line);
    write(QString(line.size(), QLatin1Char('=')));
}
