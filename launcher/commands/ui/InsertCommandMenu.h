// The insert-command popup of the ">" button beside the parameters box
// (mnuRMB_InsertCom): fixed commands, custom commands and "+exec" configs.
#pragma once

#include "launcher/core/Options.h"
#include "shared/DebugLog.h"

#include <QMenu>
#include <QPointer>
#include <array>

class QAction;
class StateAccess;
struct CustomCommands;

class InsertCommandMenu : public QMenu {
    Q_OBJECT
public:
    // The menu keeps the three references for its life; parent owns it. log: the run's debug log.
    InsertCommandMenu(
        StateAccess &shell, DebugLog log, Options &options, CustomCommands &commands, QWidget *parent);

    // The custom items from the commands as they stand, and execMenu (filled by
    // the config discovery just before) as the "+exec" entry. Safe to repeat.
    void build(QMenu *execMenu);
    // The ">" click: built, the focus given to the parameters box, then shown
    // with its top left corner at the button's right edge, level with its top.
    void showBeside(const QWidget *button, QMenu *execMenu, QWidget *parametersBox);
    // What choosing an entry does; the menu's triggered signal comes here.
    void choose(QAction *action);

    QMenu *insertCommandMenu() const { return mnuRMB_AdidCom_; }
    QMenu *insertCustomMenu() const { return mnuRMB_UserComMenu_; }
    QAction *fixedItem(int index) const { return mnuRMB_AdidComSub_.at(index); }
    QAction *customItem(int index) const { return mnuRMB_UserCom_.at(index); }
    QAction *editItem() const { return mnuRMB_EditUserCom_; }
    QMenu *execMenu() const { return exec_; }

private:
    bool inExecMenu(const QAction *action) const;

    StateAccess &shell_;
    const DebugLog log_;
    Options &options_;
    CustomCommands &commands_;
    QMenu *mnuRMB_AdidCom_ = nullptr;
    QMenu *mnuRMB_UserComMenu_ = nullptr;
    std::array<QAction *, 2> mnuRMB_AdidComSub_ {};
    QAction *mnuRMB_EditUserCom_ = nullptr;
    std::array<QAction *, kMaxCustomCommands> mnuRMB_UserCom_ {};
    QPointer<QMenu> exec_;
};
