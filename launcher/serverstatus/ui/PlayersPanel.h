// The "Players" box of a window that shows one server's status: its status
// line, cut to the box's width, over its players, highest score first.
#pragma once

#include "launcher/serverstatus/ServerStatus.h"

#include <QGroupBox>
#include <QList>

class ElidedLabel;
class QTreeWidget;

class PlayersPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PlayersPanel(QWidget *parent = nullptr);

    // No server: neither a line nor players.
    void clear();
    // The line as given and these players in place of those shown; every text
    // shows as sent, never as markup.
    void setStatus(const QString &line, const QList<PlayerStatus> &players = {});

    // The table, for the window's tab order and its height.
    QTreeWidget *list() const { return lstPlayers_; }

private:
    ElidedLabel *lblStatus_ = nullptr;
    QTreeWidget *lstPlayers_ = nullptr;
};
