// The plug-in entry of the add-in library, found by the host through QPluginLoader.
#include "addin/TarvexAddinPlugin.h"

#include "platform/widgets/InstallQtDialogs.h"

TarvexAddinPlugin::TarvexAddinPlugin(QObject *parent)
    : QObject(parent)
{
    platform::installQtDialogs();
}
