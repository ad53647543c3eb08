// The insert-command popup of the ">" button beside the parameters box
// (mnuRMB_InsertCom): fixed commands, custom commands and "+exec" configs.
#include "launcher/commands/ui/InsertCommandMenu.h"

#include "launcher/commands/CustomCommands.h"
#include "launcher/commands/ParametersBox.h"
#include "launcher/commands/ui/frmEditUser.h"

#include <QAction>
#include <QCursor>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Offers commands in a popup and puts the chosen one into the parameters text. The constructor
// creates the fixed and custom items once; build() then brings the custom ones up to date with
// options_ and commands_ and attaches the caller's exec submenu before each popup. A choice
// arrives in choose(), which tells the kinds apart by action pointer and passes the text to
// InsertCommand or InsertExecConfig on the shell's state.
QString arrayName(const QString &name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

// A menu shows "&" as a mnemonic; the command itself travels in the data.
QString menuCaption(const QString &text)
{
    QString caption = text;
    // A doubled sign is drawn as a single one: "a&b" becomes "a&&b" and reads "a&b" in the menu.
    return caption.replace(u'&', u"&&"_s);
}

QAction *commandItem(QMenu *menu, const QString &name, const QString &command)
{
    QAction *a = menu->addAction(menuCaption(command));
    a->setObjectName(name);
    a->setData(command);
    return a;
}

// The config discovery keeps the display name in the item's data; a caption
// alone still names it once its "&&" is undone.
QString execEntry(const QAction *action)
{
    const QString entry = action->data().toString();
    if (!entry.isEmpty()) return entry;
    QString caption = action->text();
    return caption.replace(u"&&"_s, u"&"_s);
}

// Goes down through nested submenus, so a config grouped at a deeper level is found as well.
bool menuHolds(const QMenu *menu, const QAction *action)
{
    for (QAction *a : menu->actions()) {
        if (a == action) return true;
        if (a->menu() && menuHolds(a->menu(), action)) return true;
    }
    return false;
}

} // namespace

InsertCommandMenu::InsertCommandMenu(
    StateAccess &shell, DebugLog log, Options &options, CustomCommands &commands, QWidget *parent)
    : QMenu(parent)
    , shell_(shell)
    , log_(log)
    , options_(options)
    , commands_(commands)
{
    setObjectName(u"mnuRMB_InsertCom"_s);

    mnuRMB_AdidCom_ = addMenu(u"Insert Command"_s);
    mnuRMB_AdidCom_->setObjectName(u"mnuRMB_AdidCom"_s);
    for (int i = 0; i < int(kFixedCommands.size()); ++i)
        mnuRMB_AdidComSub_[i]
            = commandItem(mnuRMB_AdidCom_, arrayName(u"mnuRMB_AdidComSub"_s, i), kFixedCommands[i]);

    mnuRMB_UserComMenu_ = addMenu(u"Insert Custom"_s);
    mnuRMB_UserComMenu_->setObjectName(u"mnuRMB_UserComMenu"_s);
    mnuRMB_EditUserCom_ = mnuRMB_UserComMenu_->addAction(u"Edit Custom Comands..."_s);
    mnuRMB_EditUserCom_->setObjectName(u"mnuRMB_EditUserCom"_s);
    mnuRMB_UserComMenu_->addSeparator();
    for (int i = 0; i < kMaxCustomCommands; ++i) {
        mnuRMB_UserCom_[i]
            = commandItem(mnuRMB_UserComMenu_, arrayName(u"mnuRMB_UserCom"_s, i), kUnsetCustomCommand);
        // All items exist from the start and stay hidden until build() shows those in use, so the
        // array has no null entries.
        mnuRMB_UserCom_[i]->setVisible(false);
    }

    // QMenu reports a submenu's choice through its parent menu too, so this one connection serves
    // the submenus.
    connect(this, &QMenu::triggered, this, &InsertCommandMenu::choose);
}

void InsertCommandMenu::build(QMenu *execMenu)
{
    for (int i = 0; i < kMaxCustomCommands; ++i) {
        QAction *item = mnuRMB_UserCom_[i];
        // Both tests count: with a count of 3, items 3 and up are hidden, and so is item 1 if its
        // shown flag is false.
        const bool used = i < options_.CustomCommandCount && commands_.shown[i];
        item->setText(menuCaption(commands_.caption[i]));
        item->setData(commands_.caption[i]);
        // Undoes the disabling of item 0 that an earlier build without commands left behind.
        item->setEnabled(true);
        item->setVisible(used);
    }
    // Item 0 doubles as the placeholder; disabled and with empty data, its caption cannot be
    // inserted as a command.
    if (options_.CustomCommandCount <= 0) {
        QAction *zero = mnuRMB_UserCom_[0];
        zero->setText(u"No Custom Commands"_s);
        zero->setData(QString());
        zero->setEnabled(false);
        zero->setVisible(true);
    }

    // The same submenu passed again is left in place. A replaced one is only detached, because
    // removeAction does not delete it.
    if (exec_ != execMenu) {
        if (exec_) removeAction(exec_->menuAction());
        exec_ = execMenu;
        if (exec_) addMenu(exec_);
    }
}

void InsertCommandMenu::showBeside(const QWidget *button, QMenu *execMenu, QWidget *parametersBox)
{
    build(execMenu);
    if (parametersBox) parametersBox->setFocus(Qt::PopupFocusReason);
    const QPoint corner = button ? button->mapToGlobal(QPoint(button->width(), 0)) : QCursor::pos();
    // popup() returns at once and the choice comes later through choose(), so execMenu has to
    // outlive this call.
    popup(corner);
}

bool InsertCommandMenu::inExecMenu(const QAction *action) const
{
    return exec_ && menuHolds(exec_, action);
}

void InsertCommandMenu::choose(QAction *action)
{
    if (!action || action->isSeparator() || action->menu()) return;
    if (action == mnuRMB_EditUserCom_) {
        EditUserCommands(options_, commands_, log_, parentWidget());
        return;
    }
    const bool fixed
        = std::find(mnuRMB_AdidComSub_.begin(), mnuRMB_AdidComSub_.end(), action) != mnuRMB_AdidComSub_.end();
    const bool custom
        = std::find(mnuRMB_UserCom_.begin(), mnuRMB_UserCom_.end(), action) != mnuRMB_UserCom_.end();
    if (fixed || custom) {
        const QString command = action->data().toString();
        if (!command.isEmpty()) InsertCommand(shell_, command);
        return;
    }
    // Whatever is neither fixed, custom nor inside the exec submenu is ignored.
    if (inExecMenu(action)) {
        const QString entry = execEntry(action);
        if (!entry.isEmpty()) InsertExecConfig(shell_, entry);
    }
}
