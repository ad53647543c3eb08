// Starting the game: the Run command, RunSiN, the Run button's menu and its wiring.
#pragma once

#include <QString>

class QMenu;
class QPoint;
class QWidget;

// The Run button: checks, composes, shows (debug) or starts, and may end the program.
void RunCommand(QWidget *main);
// Starts the game with commandLine (composed afresh when empty); no checks.
void RunSiN(QWidget *main, const QString &commandLine);
// The command line from the window; writes the server config when hosting.
QString ComString(QWidget *main);
// The mod control's StartGame, when it serves the current game folder.
void MODStartGame(QWidget *main);

// The Run button's right-click menu: its caption (a direct launch) and the viewer.
QMenu *CreateRunMenu(QWidget *main, QWidget *parent);
void ShowRunMenu(QWidget *main, const QPoint &globalPos);
// Connects the Run button's click and its right-button menu.
void WireLaunch(QWidget *main);
