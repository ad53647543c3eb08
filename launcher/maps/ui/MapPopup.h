// The map popup of the ">" button beside the map box: demos, map scripts, the map
// cycle list, refreshing the map list, a random map and the map's note.
#pragma once

#include "launcher/core/ShellActions.h"
#include "launcher/discovery/ui/MenuItemArray.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QWidget;
struct Options;

class MapPopup : public QObject {
    Q_OBJECT
public:
    // The note entries act on the map box text; an entry without its action is disabled.
    struct NoteActions {
        std::function<void(const QString &map)> editNote;
        std::function<void(const QString &map)> deleteNote;
        std::function<void(const QString &map)> openManager;
    };

    MapPopup(ShellParts<StateAccess, ProgramLife, MapBoxList> shell, const Options &options, QWidget *parent,
        NoteActions notes = {});
    ~MapPopup() override;

    QMenu *menu() const { return mnuMapPopup_; }

    // ">" (cmdInsertMap) Click: the lists refilled, the focus to the map box, the
    // popup shown at the button's right edge.
    void cmdInsertMap_Click(QWidget *cmdInsertMap, QWidget *cboMapName);
    // The dynamic parts, as they are built before the popup shows.
    void Prepare();

    // Fills the array from source; an empty source leaves item 0 showing defCaption, disabled.
    static void AddToMenu(
        const QString &DefCaption, MenuItemArray &AddMenu, const QStringList &Source, bool ClearFirst = true);

    void mnuEditMapList_Click();
    void mnuRefreshMaps_Click();
    void mnuRandomMap_Click();

private:
    void demoPicked(const QString &demo);

    ShellParts<StateAccess, ProgramLife, MapBoxList> shell_;
    const Options &options_;
    QWidget *parent_;
    NoteActions notes_;
    QPointer<QMenu> mnuMapPopup_;
    QMenu *mnuDemos_ = nullptr;
    QMenu *mnuScriptsBase_ = nullptr;
    QMenu *mnuScriptsMod_ = nullptr;
    QAction *mnuNewBase_ = nullptr;
    QAction *mnuNewMod_ = nullptr;
    std::unique_ptr<MenuItemArray> demos_;
    std::unique_ptr<MenuItemArray> baseScripts_;
    std::unique_ptr<MenuItemArray> modScripts_;
};
