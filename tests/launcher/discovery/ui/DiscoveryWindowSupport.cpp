// A small main window stand-in for the discovery tests that work on the boxes.
#include "tests/launcher/discovery/ui/DiscoveryWindowSupport.h"

#include "launcher/discovery/ConfigDiscovery.h"
#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/ModBox.h"
#include "launcher/discovery/ModDiscovery.h"
#include "launcher/discovery/ui/BusyBox.h"
#include "launcher/shell/ui/MainStateBinding.h"
#include "launcher/windows/PopupCompleter.h"
#include "modcontract/ControlFactory.h"
#include "shared/FolderNames.h"
#include "shared/TextFunctions.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace discoverytest {

// Supplies a window with map and mod boxes, and repeats around the discovery procedures what the
// main window does with them. The boxes show mapList and modList, so the procedures change the
// lists and the boxes follow. The folder to work on is read from the mod box at each call, which
// lets a test type a name and call the next method. Map refills run under a BusyBox on the map
// box.
std::function<QObject *(QObject *)> widgetCreator(QWidget *parent)
{
    return [parent](QObject *plugin) -> QObject * {
        // The cast gives null for a plug-in without the ControlFactory interface, and the creator
        // then returns null instead of a control.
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
    ShowList(maps, &mapList);
    ShowList(mods, &modList);
    editConf = new QPushButton(u"Edit Config"_s, this);
    list1 = new QListWidget(this);
    list1->hide();
    list2 = new QListWidget(this);
    list2->hide();
    // Both callbacks are evaluated when the menus need them, so later changes to the mod box or
    // the options are picked up.
    menus_ = new ConfigMenus(
        this, [this] { return gameDir(); }, [] { return opts().AlwaysIncCommand; }, run.log());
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

// Trims the box's text first, so "  Mod  " is checked and kept as "Mod". A name that fails the
// check sends the focus back to the box and returns false before any maps are rebuilt.
bool TestWindow::leaveModBox()
{
    const QString name = TrimSpaces(mods->currentText());
    if (name != mods->currentText()) mods->setEditText(name);
    if (!CheckModName(name)) {
        mods->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (opts().CheckForMaps != 0) updateAllMaps();
    return true;
}

void TestWindow::updateAllMaps()
{
    // Lives until the end of the method and so spans the whole refill.
    const BusyBox busy(maps);
    UpdateAllMaps(mapList, gameDir(), opts(), run);
}

bool TestWindow::addMaps(const QString &dir)
{
    const BusyBox busy(maps);
    return AddMaps(mapList, dir, opts(), run);
}

void TestWindow::refreshBaseMaps()
{
    // Emptied before the BusyBox is made; the full rebuild above leaves the typed text alone.
    maps->setEditText(QString());
    const BusyBox busy(maps);
    RefreshBaseMaps(mapList, opts(), run);
}

void TestWindow::refreshModMaps()
{
    const QString dir = gameDir();
    maps->setEditText(QString());
    const BusyBox busy(maps);
    RefreshModMaps(mapList, dir, opts(), run);
}

void TestWindow::refreshModsList(ModControlHost *modControl)
{
    list1->clear();
    list2->clear();
    RefreshModsList(modList, modControl, run.log());
}

void TestWindow::offerMaps()
{
    (new PopupCompleter(maps))->setObjectName(u"cboMapNameCompleter"_s);
}

// Passes one result to the menus, the caption and the enabled state, so the three agree. Call it
// again after the files change.
void TestWindow::findConf()
{
    const QString name = FindConfName();
    menus_->setEditConfigName(name);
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

} // namespace discoverytest
