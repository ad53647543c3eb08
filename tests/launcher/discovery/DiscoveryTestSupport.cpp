// Temp game folders and recorders for the discovery tests.
#include "tests/launcher/discovery/DiscoveryTestSupport.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "shared/DebugLog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace discoverytest {

GameFolder::GameFolder()
{
    cwd_ = std::make_unique<testsupport::CurrentDirGuard>(dir_.path());
}

void GameFolder::file(const QString &rel, const QByteArray &bytes)
{
    const QString full = path() + u'/' + rel;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // ASSERT returns from this helper only; the calling test is marked failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(full);
    f.write(bytes);
}

void GameFolder::dir(const QString &rel)
{
    ASSERT_TRUE(QDir().mkpath(path() + u'/' + rel));
}

QByteArray GameFolder::read(const QString &rel) const
{
    QFile f(path() + u'/' + rel);
    // A missing file reads as empty, so use exists() to tell the two apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GameFolder::exists(const QString &rel) const
{
    return QFileInfo::exists(path() + u'/' + rel);
}

Options &opts()
{
    static Options options;
    return options;
}

OpenRecorder::OpenRecorder()
{
    QDesktopServices::setUrlHandler(u"file"_s, this, "open");
}

OpenRecorder::~OpenRecorder()
{
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

void OpenRecorder::open(const QUrl &url)
{
    opened.append(url.toLocalFile());
}

GlobalsGuard::GlobalsGuard()
    : options_(opts())
{
}

GlobalsGuard::~GlobalsGuard()
{
    opts() = options_;
}

} // namespace discoverytest
