// A small main window stand-in for the discovery tests that work on the boxes.
#pragma once

#include "launcher/core/MainState.h"
#include "launcher/discovery/MapListModel.h"
#include "launcher/discovery/ui/ConfigMenus.h"
#include "shared/RunContext.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <QWidget>
#include <functional>

class ModControlHost;
class ModFolderScan;
class QComboBox;
class QPushButton;
class QListWidget;

namespace discoverytest {

// Makes the mod control from a plug-in offering ControlFactory, owned by parent.
std::function<QObject *(QObject *)> widgetCreator(QWidget *parent);

// A window with the boxes and the button that discovery works on, the lists the
// boxes show, and what the main window does with them around the procedures under test.
class TestWindow : public QWidget {
public:
    TestWindow();
    MapListModel mapList;
    QStringListModel modList;
    QComboBox *maps;
    QComboBox *mods;
    QPushButton *editConf;
    QListWidget *list1;
    QListWidget *list2;
    // The switches the map lists heed, and the log.
    RunContext run;
    QStringList mapItems() const;
    QStringList modItems() const;
    QString gameDir() const;
    MainState state() const;
    ConfigMenus &menus() { return *menus_; }
    // As the main window leaves the mod box: the check, then the map rebuild when the option is on.
    bool leaveModBox();
    // As the main window finds the edit-config target and captions its button.
    void findConf();
    // As the main window refills the map list: the busy box over the map box meanwhile.
    void updateAllMaps();
    bool addMaps(const QString &dir);
    // The refreshes of one folder, which empty the map box's text first.
    void refreshBaseMaps();
    void refreshModMaps();
    // The main window's "Mods List": its scratch lists emptied, the list rebuilt.
    void refreshModsList(ModControlHost *modControl);
    // The map box offers its entries in a popup as the main window's does.
    void offerMaps();

private:
    ConfigMenus *menus_;
};

} // namespace discoverytest
