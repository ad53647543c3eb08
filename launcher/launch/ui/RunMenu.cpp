// The Run button's right-click menu: its caption (a direct launch) and the command-line viewer.
#include "launcher/launch/ui/RunMenu.h"

#include "launcher/core/ShellActions.h"
#include "launcher/launch/RunSiN.h"
#include "launcher/launch/ui/RunButtonFilter.h"
#include "launcher/launch/ui/frmComLine.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

// Builds the Run button's menu, shows it and wires the button. A click goes to runCommand, while a
// right press reaches showMenu through the event filter. The menu's entries keep a copy of the
// shell but only a reference to options, which must outlive the menu.
QMenu *CreateRunMenu(const LaunchShell &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(u"mnuRunSiN"_s);
    QAction *launch = menu->addAction(runButton ? runButton->text() : u"Run &SiN"_s);
    launch->setObjectName(u"mnuRunSiNRun"_s);
    QAction *view = menu->addAction(u"&View Command Line..."_s);
    view->setObjectName(u"mnuRunSiNViewCommandLine"_s);
    // The empty line makes RunSiN check the names and compose from the window, without
    // RunCommand's CheckOKRun.
    QObject::connect(launch, &QAction::triggered, menu,
        [shell, &options, modControl] { RunSiN(shell, options, modControl, QString()); });
    // A plain copy capture would stay const even in a mutable lambda; the init-capture gives a
    // changeable shell.
    QObject::connect(view, &QAction::triggered, menu,
        [shell = LaunchShell(shell), &options, modControl, parent]() mutable {
            // The viewer composes the line, and writes the password into the server config.
            if (shell.state().usePassword && !shell.waitForPassword()) return;
            frmComLine viewer(shell, options, modControl, parent);
            viewer.exec();
        });
    return menu;
}

void ShowRunMenu(const LaunchShell &shell, Options &options, ModControlHost *modControl,
    const QAbstractButton *runButton, QWidget *parent, const QPoint &globalPos)
{
    QMenu *menu = CreateRunMenu(shell, options, modControl, runButton, parent);
    // Turns null if the menu is destroyed with its parent during exec, so the delete below does
    // nothing then.
    QPointer<QMenu> keep(menu);
    menu->exec(globalPos);
    delete keep.data();
}

void WireLaunch(
    LaunchSteps &shell, QAbstractButton *runButton, std::function<void(const QPoint &globalPos)> showMenu)
{
    if (!runButton) return;
    // The shell is held by reference and must outlive the button's clicks.
    QObject::connect(runButton, &QAbstractButton::clicked, runButton, [&shell] { shell.runCommand(); });
    runButton->installEventFilter(new RunButtonFilter(std::move(showMenu), runButton));
}
