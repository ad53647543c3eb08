// The plug-in entry of the add-in library, found by the host through QPluginLoader.
#pragma once

#include "addin/TarvexAddinFactory.h"

#include <QObject>

class TarvexAddinPlugin : public QObject, public TarvexAddinFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ControlFactory_iid FILE "TarvexAddin.json")
    Q_INTERFACES(ControlFactory)
public:
    // The library keeps its own copy of the dialogs seam; its messages are windows too.
    explicit TarvexAddinPlugin(QObject *parent = nullptr);
};
