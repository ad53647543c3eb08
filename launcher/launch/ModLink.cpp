// The mod control's contributions to a launch, each already tested for serving the game folder.
#include "launcher/launch/ModLink.h"

// The host header needs QWidget complete.
#include <QWidget>

#if __has_include("launcher/shell/ModControlHost.h")
#include "launcher/shell/ModControlHost.h"
#define TARVEX_HAS_MODHOST 1
#endif

QString ModComLineBefore(const QString &currentGameDir)
{
#ifdef TARVEX_HAS_MODHOST
    return ComStringMODBeforeMap(currentGameDir);
#else
    (void)currentGameDir;
    return QString();
#endif
}

QString ModComLineAfter(const QString &currentGameDir)
{
#ifdef TARVEX_HAS_MODHOST
    return ComStringMODAftereMap(currentGameDir);
#else
    (void)currentGameDir;
    return QString();
#endif
}

QString ModCfgBefore(const QString &currentGameDir)
{
#ifdef TARVEX_HAS_MODHOST
    return MODcfgBeforeMap(currentGameDir);
#else
    (void)currentGameDir;
    return QString();
#endif
}

QString ModCfgAfter(const QString &currentGameDir)
{
#ifdef TARVEX_HAS_MODHOST
    return MODcfgAfterMap(currentGameDir);
#else
    (void)currentGameDir;
    return QString();
#endif
}

void ModStartGame(const QString &currentGameDir)
{
#ifdef TARVEX_HAS_MODHOST
    MODStartGame(currentGameDir);
#else
    (void)currentGameDir;
#endif
}
