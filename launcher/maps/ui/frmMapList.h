// The map cycle list editor: maps picked from the map box and put in the order a
// hosted server cycles through them; stored only on "&OK".
#pragma once

#include "launcher/maps/MapCycleEditor.h"
#include "shared/DebugLog.h"

#include <QDialog>

class QListWidget;
class MapBoxList;

class frmMapList : public QDialog {
    Q_OBJECT
public:
    // Loads at once: the available maps from the map box, the cycle list from the store.
    // log: the run's debug log.
    frmMapList(MapBoxList &shell, DebugLog log, QWidget *parent = nullptr);

    void GetMapNames();
    void CheckDublicates();
    void AddMap(int index);
    void RemMap(int index);
    // Stores the cycle list; false (after saying so) when the store cannot be written.
    bool SaveMaps();

    void cdmAdd_Click();
    void cmdRefreshGotMaps_Click();
    void cmdUP_Click();
    void cmdDown_Click();
    void cmdRefreshSelectedMaps_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The Escape key: the same as "&Cancel".
    void reject() override;

    const MapCycleLists &lists() const { return editor_.lists(); }

private:
    // The list widgets show the editor's lists, with the given rows current (-1: none).
    void showLists(int gotRow, int selectedRow);

    MapCycleEditor editor_;
    const DebugLog log_;
    QListWidget *lstMapsGot_ = nullptr;
    QListWidget *lstMapsSelected_ = nullptr;
};
