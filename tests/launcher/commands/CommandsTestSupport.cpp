// The shell's opener answered in the test, temp game folders and the debug log,
// for the command and document tests.
#include "tests/launcher/commands/CommandsTestSupport.h"

#include "shared/DebugLog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace commandstest {

// Registers this object for the file scheme, so QDesktopServices::openUrl on a local file calls
// the open slot instead of starting a program. The slot is found by its name, so it must stay a
// slot called "open".
OpenRecorder::OpenRecorder()
{
    QDesktopServices::setUrlHandler(u"file"_s, this, "open");
}

OpenRecorder::~OpenRecorder()
{
    // Without this the scheme would still point at a destroyed object.
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

void OpenRecorder::open(const QUrl &url)
{
    opened.append(url.toLocalFile());
}

// dir_ is declared before cwd_, so its path exists here, and cwd_ is destroyed before the folder
// is removed.
GameFolder::GameFolder()
    : cwd_(std::make_unique<testsupport::CurrentDirGuard>(dir_.path()))
{
}

void GameFolder::file(const QString &rel, const QByteArray &bytes)
{
    const QString full = absolute(rel);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void GameFolder::dir(const QString &rel)
{
    QDir().mkpath(absolute(rel));
}

QString GameFolder::absolute(const QString &rel) const
{
    return dir_.path() + u'/' + rel;
}

DebugLogCapture::DebugLogCapture() = default;

QStringList DebugLogCapture::lines() const
{
    QFile f(DebugLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Text ending in a line break leaves an empty last piece: "a\r\nb\r\n" splits into a, b and
    // "". An empty log ends up as an empty list.
    QStringList out = QString::fromLatin1(f.readAll()).split(u"\r\n"_s);
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

} // namespace commandstest
