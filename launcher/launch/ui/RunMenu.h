// The Run button's right-click menu: its caption (a direct launch) and the command-line viewer.
#pragma once

#include "launcher/launch/RunSiN.h"

#include <functional>

class ModControlHost;
class QAbstractButton;
class QMenu;
class QPoint;
class QWidget;
struct Options;

QMenu *CreateRunMenu(const LaunchShell &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent);
void ShowRunMenu(const LaunchShell &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent, const QPoint &globalPos);
// Connects the Run button: a click runs the shell's Run command (the code a hidden
// launch runs), and the right button calls showMenu, which opens the Run menu with
// what it needs looked up then. Nothing is kept from the time of wiring.
void WireLaunch(
    LaunchSteps &shell, QAbstractButton *runButton, std::function<void(const QPoint &globalPos)> showMenu);
