// The plug-in entry of the add-in library, found by the host through QPluginLoader.
#include "addin/TarvexAddinPlugin.h"
