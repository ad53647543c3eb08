// The players box: the status line and the players' table.
#include "launcher/serverstatus/ui/PlayersPanel.h"

#include "launcher/uicommon/ElidedLabel.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum PlayerColumn { kPlayerName, kPlayerScore, kPlayerPing };

} // namespace

PlayersPanel::PlayersPanel(QWidget *parent)
    : QGroupBox(u"&Players"_s, parent)
{
    setObjectName(u"fraPlayers"_s);
    lblStatus_ = new ElidedLabel(this);
    lblStatus_->setObjectName(u"lblStatus"_s);
    lstPlayers_ = new QTreeWidget(this);
    lstPlayers_->setObjectName(u"lstPlayers"_s);
    lstPlayers_->setHeaderLabels({ u"Name"_s, u"Score"_s, u"Ping (ms)"_s });
    lstPlayers_->setRootIsDecorated(false);
    lstPlayers_->setUniformRowHeights(true);
    lstPlayers_->setSelectionMode(QAbstractItemView::NoSelection);
    lstPlayers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPlayers_->setSortingEnabled(true);
    lstPlayers_->sortByColumn(kPlayerScore, Qt::DescendingOrder);
    lstPlayers_->header()->setStretchLastSection(false);
    lstPlayers_->header()->setSectionResizeMode(kPlayerName, QHeaderView::Stretch);
    lstPlayers_->header()->setSectionResizeMode(kPlayerScore, QHeaderView::ResizeToContents);
    lstPlayers_->header()->setSectionResizeMode(kPlayerPing, QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus_);
    layout->addWidget(lstPlayers_, 1);
    // The box's mnemonic goes to the table.
    setFocusProxy(lstPlayers_);
}

void PlayersPanel::clear()
{
    setStatus(QString());
}

void PlayersPanel::setStatus(const QString &line, const QList<PlayerStatus> &players)
{
    lstPlayers_->clear();
    lblStatus_->setFullText(line);
    QList<QTreeWidgetItem *> items;
    items.reserve(players.size());
    for (const PlayerStatus &p : players) {
        auto *item = new QTreeWidgetItem;
        item->setText(kPlayerName, p.name);
        // Numbers, so that the columns sort as numbers.
        item->setData(kPlayerScore, Qt::DisplayRole, p.score);
        item->setData(kPlayerPing, Qt::DisplayRole, p.ping);
        item->setTextAlignment(kPlayerScore, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(kPlayerPing, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    lstPlayers_->addTopLevelItems(items);
}
