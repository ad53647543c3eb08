// The finder's list as a table for the window: one row per found server, in the
// order found; sorting and filtering are ServerFilter's.
#pragma once

#include "launcher/serverbrowser/FoundServer.h"

#include <QAbstractTableModel>
#include <QList>

class ServerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kAddress, kMap, kPlayers, kPing, kSource, kColumns };

    explicit ServerListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Takes the finder's list: rows past the model's end are added, the rows
    // named in changed are updated; a shorter list starts the model afresh.
    void sync(const QList<FoundServer> &servers, const QList<int> &changed);
    const FoundServer &server(int row) const { return m_servers.at(row); }

private:
    QList<FoundServer> m_servers;
};

// The server's name as the list shows it: its host name, or the book's alias
// while it has not answered.
QString DisplayName(const FoundServer &server);
// The status line of the address book, with the reason when it is offline.
QString StatusDetail(const FoundServer &server);
