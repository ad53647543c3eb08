// The map box's list: the map names, held once (MapNames), shown by the box and
// offered by its completer; each name becomes text only when a view asks for it.
#pragma once

#include "launcher/discovery/MapNames.h"

#include <QAbstractListModel>

class MapListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MapListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Taking an entry out is what the box may do (removeItem, clear); entries
    // come in only as a whole list (setNames).
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Replaces the list in one reset.
    void setNames(MapNames names);
    const MapNames &names() const { return names_; }

private:
    MapNames names_;
};
