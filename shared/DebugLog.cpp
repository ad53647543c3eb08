// The debug log and the test for the launcher's own switches.
#include "shared/DebugLog.h"

#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "shared/AppInfo.h"
#include "shared/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool DebugMode = false;

namespace {

QString &commandLine()
{
    static QString text;
    return text;
}

// The log may record paths and settings of the user: only the user may read it.
bool makeLogFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    return QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        || QFileInfo(folder).isDir();
}

} // namespace

void SetLauncherCommandLine(const QString &text)
{
    commandLine() = text;
}

const QString &LauncherCommandLine()
{
    return commandLine();
}

QString DebugLogPath()
{
    return platform::stateHome() + u"/"_s + app::kTitle + u"/"_s + app::kTitle + u".log"_s;
}

void WriteLog(const QString &text)
{
    if (!DebugMode) return;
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

bool CommandLineHas(const QString &switchText)
{
    return Like(LauncherCommandLine().toLower(), u"*"_s + switchText.toLower() + u"*"_s);
}
