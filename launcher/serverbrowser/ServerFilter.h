// What the finder's window shows of the list, and in which order: sorting by
// every column (numbers as numbers), the filter box (name, book alias or map, ignoring
// case), "Hide empty" and "Hide full".
#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class ServerListModel;
struct FoundServer;

class ServerFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ServerFilter(ServerListModel *model, QObject *parent = nullptr);

    void setText(const QString &text);
    void setHideEmpty(bool on);
    void setHideFull(bool on);

    // Whether a server passes the filter as it is set now.
    bool shows(const FoundServer &server) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ServerListModel *m_model;
    QString m_text;
    bool m_hideEmpty = false;
    bool m_hideFull = false;
};
