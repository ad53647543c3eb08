// The config popup of the "Edit Config" button (mnuRMBConf) and the "+exec"
// submenus of the insert-command menu, refilled each time they open.
#pragma once

#include "shared/DebugLog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class MenuItemArray;
class QMenu;
class QPoint;
class QWidget;

// Object names of the menus built here.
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

// Fills where from source; an empty source leaves only a hidden item 0.
void AddItemsToMenu(const QStringList &source, MenuItemArray &where);

// The menus, children of the window that owns this object.
class ConfigMenus : public QObject {
    Q_OBJECT
public:
    // gameDir answers the selected game directory (the mod box text, or "base");
    // alwaysInclude the line a new "autoexec.cfg" starts with.
    // log: the run's debug log.
    ConfigMenus(QWidget *window, std::function<QString()> gameDir, std::function<QString()> alwaysInclude,
        DebugLog log);

    // The edit-config target ("Edit Config" opens it; every list leaves it out),
    // as start-up found it.
    const QString &editConfigName() const { return editConfigName_; }
    void setEditConfigName(const QString &name) { editConfigName_ = name; }

    QMenu *popup() const { return popup_; }
    // The "+exec" submenu ("Base" and the mod submenu), for the insert-command menu.
    QMenu *execMenu() const { return exec_; }
    // The "+exec" submenus "Base" and the mod one.
    void AddExecConfigs();
    void AddExecMODConfigs();
    // Both submenus of the config popup refilled and captioned.
    void BuildConfigPopup();
    // The whole popup: built, then shown at globalPos.
    void ShowConfigPopup(const QPoint &globalPos);

private:
    std::function<QString()> gameDir_;
    std::function<QString()> alwaysInclude_;
    const DebugLog log_;
    QString editConfigName_;
    QMenu *popup_ = nullptr;
    QMenu *popupBase_ = nullptr;
    QMenu *popupMod_ = nullptr;
    QMenu *exec_ = nullptr;
    QMenu *execBase_ = nullptr;
    QMenu *execMod_ = nullptr;
};
