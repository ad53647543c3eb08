// The map box's list.
#include "launcher/discovery/MapListModel.h"

#include <utility>

// Serves the compactly held map names to views as a flat list. Changes are wrapped in the model's
// begin and end calls, so that attached views follow a removal or a whole replacement.
MapListModel::MapListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int MapListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant MapListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= names_.size()) return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    return names_.at(index.row());
}

bool MapListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 0 || row + count > names_.size()) return false;
    if (count == 0) return true;
    // The last row is inclusive: row 2 with count 3 announces rows 2 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    if (count == names_.size()) {
        names_ = MapNames();
    } else {
        // The index stays at row because the later names move up after each removal.
        for (int i = 0; i < count; ++i)
            names_.remove(row);
    }
    endRemoveRows();
    return true;
}

void MapListModel::setNames(MapNames names)
{
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}
