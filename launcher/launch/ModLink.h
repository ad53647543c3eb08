// The mod control's contributions to a launch, each already tested for serving the game folder.
#pragma once

#include <QString>

QString ModComLineBefore(const QString &currentGameDir); // " " + text + " ", or empty
QString ModComLineAfter(const QString &currentGameDir);
QString ModCfgBefore(const QString &currentGameDir); // the text unchanged, or empty
QString ModCfgAfter(const QString &currentGameDir);
void ModStartGame(const QString &currentGameDir);
