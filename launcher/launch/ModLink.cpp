// The mod control's contributions to a launch, each already tested for serving the game folder.
#include "launcher/launch/ModLink.h"

// The host header needs QWidget complete.
#include <QWidget>

#include "launcher/shell/ModControlHost.h"

QString ModComLineBefore(const QString &currentGameDir)
{
    return ComStringMODBeforeMap(currentGameDir);
}

QString ModComLineAfter(const QString &currentGameDir)
{
    return ComStringMODAftereMap(currentGameDir);
}

QString ModCfgBefore(const QString &currentGameDir)
{
    return MODcfgBeforeMap(currentGameDir);
}

QString ModCfgAfter(const QString &currentGameDir)
{
    return MODcfgAfterMap(currentGameDir);
}

void ModStartGame(const QString &currentGameDir)
{
    MODStartGame(currentGameDir);
}
