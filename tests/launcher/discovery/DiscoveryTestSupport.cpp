// Temp game folders, a small main window stand-in and recorders for the discovery tests.
#include "DiscoveryTestSupport.h"

#include "launcher/core/Options.h"
#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/ui/MapBox.h"
#include "launcher/discovery/ui/ModBox.h"
#include "modcontract/ControlFactory.h"
#include "shared/DebugLog.h"
#include "shared/FolderNames.h"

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

Options &opts()
{
    static Options options;
    return options;
}

std::function<QObject *(QObject *)> widgetCreator(QWidget *parent)
{
    return [parent](QObject *plugin) -> QObject * {
        auto *factory = qobject_cast<ControlFactory *>(plugin);
        return factory ? factory->CreateControl(u"TarvexAddin.ReDeMpTiOn"_s, parent) : nullptr;
    };
}

TestWindow::TestWindow()
{
    maps = new QComboBox(this);
    maps->setEditable(true);
    mods = new QComboBox(this);
    mods->setEditable(true);
    editConf = new QPushButton(u"Edit Config"_s, this);
    list1 = new QListWidget(this);
    list1->hide();
    list2 = new QListWidget(this);
    list2->hide();
    menus_ = new ConfigMenus(
        this, [this] { return gameDir(); }, [] { return opts().AlwaysIncCommand; });
}

QString TestWindow::gameDir() const
{
    return GameDirFor(mods->currentText());
}

MainState TestWindow::state() const
{
    MainState s;
    s.modName = mods->currentText();
    s.mapName = maps->currentText();
    return s;
}

bool TestWindow::leaveModBox()
{
    if (!LeaveModBox(mods)) return false;
    if (opts().CheckForMaps != 0) UpdateAllMaps(maps, gameDir(), opts());
    return true;
}

void TestWindow::findConf()
{
    const QString name = FindConf();
    editConf->setText(EditConfigCaption(name));
    editConf->setEnabled(!name.isEmpty());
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
    : options_(opts())
    , editConfig_(EditConfigName)
    , commandLine_(LauncherCommandLine())
    , debug_(DebugMode)
{
}

GlobalsGuard::~GlobalsGuard()
{
    opts() = options_;
    EditConfigName = editConfig_;
    SetLauncherCommandLine(commandLine_);
    DebugMode = debug_;
}

} // namespace discoverytest
