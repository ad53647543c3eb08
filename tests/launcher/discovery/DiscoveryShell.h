// The main window as the discovery rules see it: the shared doubles of its
// state and map box, and the map and mod lists its boxes show, the map list
// rebuilt from the selected folder as the window rebuilds it.
#pragma once

#include "launcher/discovery/MapBox.h"
#include "launcher/discovery/MapListModel.h"
#include "shared/RunContext.h"
#include "tests/launcher/discovery/DiscoveryTestSupport.h"
#include "tests/support/FakeShell.h"

#include <QStringList>
#include <QStringListModel>

namespace discoverytest {

class DiscoveryShell : public testsupport::FakeStateAccess, public testsupport::FakeMapBoxList {
public:
    DiscoveryShell()
    {
        rebuild = [this] {
            updateAllMaps();
            return mapItems();
        };
    }
    DiscoveryShell(const DiscoveryShell &) = delete;
    DiscoveryShell &operator=(const DiscoveryShell &) = delete;

    // The run's switches and log the map rules read.
    RunContext run;
    MapListModel mapList;
    QStringListModel modList;
    QStringList mapItems() const { return mapList.names().toStringList(); }
    QStringList modItems() const { return modList.stringList(); }
    QString gameDir() const { return current.gameDir(); }
    // The map list's fills with the selected folder and the options under test.
    void updateAllMaps() { UpdateAllMaps(mapList, gameDir(), opts(), run); }
    bool addMaps(const QString &dir) { return AddMaps(mapList, dir, opts(), run); }
};

} // namespace discoverytest
