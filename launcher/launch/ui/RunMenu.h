// The Run button's right-click menu: its caption (a direct launch) and the command-line viewer.
#pragma once

class ModControlHost;
class QAbstractButton;
class QMenu;
class QPoint;
class QWidget;
class ShellActions;
struct Options;

QMenu *CreateRunMenu(ShellActions &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent);
void ShowRunMenu(ShellActions &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent, const QPoint &globalPos);
// Connects the Run button's click and its right-button menu.
void WireLaunch(ShellActions &shell, Options &options, ModControlHost *modControl, QAbstractButton *runButton,
    QWidget *window);
