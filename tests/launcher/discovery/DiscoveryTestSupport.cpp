// Temp game folders, a small main window stand-in and recorders for the discovery tests.
#include "DiscoveryTestSupport.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/settings/OptionSettings.h"
#include "shared/DebugLog.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GameFolder::exists(const QString &rel) const
{
    return QFileInfo::exists(path() + u'/' + rel);
}

TestWindow::TestWindow()
{
    maps = new QComboBox(this);
    maps->setObjectName(u"cboMapName"_s);
    maps->setEditable(true);
    mods = new QComboBox(this);
    mods->setObjectName(u"cboMODName"_s);
    mods->setEditable(true);
    editConf = new QPushButton(u"Edit Config"_s, this);
    editConf->setObjectName(u"cmdEditConf"_s);
    for (const QString &name : {u"List1"_s, u"List2"_s}) {
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        list->hide();
    }
    for (const QString &name :
         {u"mnuRefreshMods"_s, u"mnuRefreshAllMaps"_s, u"mnuRefreshBaseMaps"_s, u"mnuRefreshModMaps"_s}) {
        auto *action = new QAction(this);
        action->setObjectName(name);
    }
}

QStringList TestWindow::mapItems() const
{
    QStringList out;
    for (int i = 0; i < maps->count(); ++i)
        out.append(maps->itemText(i));
    return out;
}

QStringList TestWindow::modItems() const
{
    QStringList out;
    for (int i = 0; i < mods->count(); ++i)
        out.append(mods->itemText(i));
    return out;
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
    : addIdMaps_(AddIDMaps), checkForMaps_(CheckForMaps), autoCreate_(AutoCreateAutoexec),
      alwaysInc_(AlwaysIncCommand), editConfig_(EditConfigName), commandLine_(LauncherCommandLine()),
      debug_(DebugMode)
{
}

GlobalsGuard::~GlobalsGuard()
{
    AddIDMaps = addIdMaps_;
    CheckForMaps = checkForMaps_;
    AutoCreateAutoexec = autoCreate_;
    AlwaysIncCommand = alwaysInc_;
    EditConfigName = editConfig_;
    SetLauncherCommandLine(commandLine_);
    DebugMode = debug_;
}

} // namespace discoverytest
