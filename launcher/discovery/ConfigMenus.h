// The config popup of the "Edit Config" button (mnuRMBConf) and the "+exec"
// submenus of the insert-command menu, refilled each time they open.
#pragma once

#include <QString>
#include <QStringList>

class MenuItemArray;
class QMenu;
class QPoint;
class QWidget;

// Object names of the menus built here, children of the main window.
namespace configmenu {
inline constexpr char16_t kPopup[] = u"mnuRMBConf";
inline constexpr char16_t kPopupBase[] = u"mnuRMBConfBase";
inline constexpr char16_t kPopupBaseItem[] = u"mnuRMBConfBaseItem";
inline constexpr char16_t kPopupBaseNew[] = u"mnuRMBConfBaseNew";
inline constexpr char16_t kPopupMod[] = u"mnuRMBConfMOD";
inline constexpr char16_t kPopupModItem[] = u"mnuRMBConfMODItem";
inline constexpr char16_t kPopupModNew[] = u"mnuRMBConfMODNew";
inline constexpr char16_t kExec[] = u"mnuRMB_exec";
inline constexpr char16_t kExecBase[] = u"mnuRMB_exec_base";
inline constexpr char16_t kExecBaseItem[] = u"mnuRMB_exec_item";
inline constexpr char16_t kExecMod[] = u"mnuRMB_exec_MODname";
inline constexpr char16_t kExecModItem[] = u"mnuRMB_exec_MOD";
} // namespace configmenu

// Builds the menus once (and connects their items); later calls find them.
void EnsureConfigMenus(QWidget *main);
QMenu *ConfigPopupMenu(QWidget *main);
// The "+exec" submenu ("Base" and the mod submenu), for the insert-command menu.
QMenu *ExecMenu(QWidget *main);

// Fills where from source; an empty source leaves only a hidden item 0.
void AddItemsToMenu(const QStringList &source, MenuItemArray &where);
// The "+exec" submenus "Base" and the mod one.
void AddExecConfigs(QWidget *main);
void AddExecMODConfigs(QWidget *main);
// Steps 1 and 2 of the config popup: both submenus refilled and captioned.
void BuildConfigPopup(QWidget *main);
// The whole popup: built, then shown at globalPos.
void ShowConfigPopup(QWidget *main, const QPoint &globalPos);
