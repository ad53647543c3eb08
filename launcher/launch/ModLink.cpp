// The mod control's contributions to a launch, each already tested for serving the game folder.
#include "launcher/launch/ModLink.h"

#include <concepts>

#if __has_include("launcher/shell/ModControlHost.h")
#include "launcher/shell/ModControlHost.h"
#endif

// The host's procedures take the game folder; each is called only when the
// host offers it, so the launcher also builds without the add-in side.
namespace {

template <typename Dir>
QString comBefore(const Dir &dir)
{
    if constexpr (requires { { ComStringMODBeforeMap(dir) } -> std::convertible_to<QString>; })
        return ComStringMODBeforeMap(dir);
    else
        return QString();
}

template <typename Dir>
QString comAfter(const Dir &dir)
{
    if constexpr (requires { { ComStringMODAftereMap(dir) } -> std::convertible_to<QString>; })
        return ComStringMODAftereMap(dir);
    else
        return QString();
}

template <typename Dir>
QString cfgBefore(const Dir &dir)
{
    if constexpr (requires { { MODcfgBeforeMap(dir) } -> std::convertible_to<QString>; })
        return MODcfgBeforeMap(dir);
    else
        return QString();
}

template <typename Dir>
QString cfgAfter(const Dir &dir)
{
    if constexpr (requires { { MODcfgAfterMap(dir) } -> std::convertible_to<QString>; })
        return MODcfgAfterMap(dir);
    else
        return QString();
}

template <typename Dir>
void startGame(const Dir &dir)
{
    if constexpr (requires { MODStartGame(dir); })
        MODStartGame(dir);
}

} // namespace

QString ModComLineBefore(const QString &currentGameDir)
{
    return comBefore(currentGameDir);
}

QString ModComLineAfter(const QString &currentGameDir)
{
    return comAfter(currentGameDir);
}

QString ModCfgBefore(const QString &currentGameDir)
{
    return cfgBefore(currentGameDir);
}

QString ModCfgAfter(const QString &currentGameDir)
{
    return cfgAfter(currentGameDir);
}

void ModStartGame(const QString &currentGameDir)
{
    startGame(currentGameDir);
}
