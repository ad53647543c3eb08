// The window's order and filter over the finder's rows.
#include "launcher/serverbrowser/ServerFilter.h"

#include "launcher/serverbrowser/ServerListModel.h"

#include <limits>
#include <tuple>

namespace {

bool isOnline(const FoundServer &s)
{
    return s.state == FoundServer::State::Online;
}

// Servers that have not answered sort after every ping, those still asked first.
qint64 pingKey(const FoundServer &s)
{
    if (isOnline(s)) return s.status.pingMs;
    return std::numeric_limits<qint64>::max() - (s.state == FoundServer::State::Querying ? 1 : 0);
}

// Addresses as numbers; names after them, in order of their text.
std::tuple<bool, qint64, QString> addressKey(const FoundServer &s)
{
    if (s.addressOrder >= 0) return { false, s.addressOrder, QString() };
    return { true, 0, s.address.toLower() };
}

} // namespace

ServerFilter::ServerFilter(ServerListModel *model, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(model)
{
    setSourceModel(model);
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void ServerFilter::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    invalidateFilter();
}

void ServerFilter::setHideEmpty(bool on)
{
    if (on == m_hideEmpty) return;
    m_hideEmpty = on;
    invalidateFilter();
}

void ServerFilter::setHideFull(bool on)
{
    if (on == m_hideFull) return;
    m_hideFull = on;
    invalidateFilter();
}

bool ServerFilter::shows(const FoundServer &s) const
{
    // A listed server that never answered is no server found; the book's stay.
    if (s.state == FoundServer::State::Offline && !(s.sources & kFromBook)) return false;
    const QString text = m_text.trimmed();
    // The book's alias is the user's own name for the server.
    if (!text.isEmpty() && !DisplayName(s).contains(text, Qt::CaseInsensitive)
        && !s.alias.contains(text, Qt::CaseInsensitive)
        && !(isOnline(s) && s.status.map.contains(text, Qt::CaseInsensitive)))
        return false;
    if (m_hideEmpty && !(isOnline(s) && s.status.players > 0)) return false;
    if (m_hideFull && isOnline(s) && s.status.maxPlayers > 0 && s.status.players >= s.status.maxPlayers)
        return false;
    return true;
}

bool ServerFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid()) return false;
    return shows(m_model->server(sourceRow));
}

bool ServerFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const FoundServer &a = m_model->server(left.row());
    const FoundServer &b = m_model->server(right.row());
    int order = 0;
    switch (left.column()) {
    case ServerListModel::kName:
        order = DisplayName(a).compare(DisplayName(b), Qt::CaseInsensitive);
        break;
    case ServerListModel::kAddress: {
        const auto ka = addressKey(a);
        const auto kb = addressKey(b);
        order = ka < kb ? -1 : (kb < ka ? 1 : 0);
        break;
    }
    case ServerListModel::kMap:
        order = (isOnline(a) ? a.status.map : QString())
                    .compare(isOnline(b) ? b.status.map : QString(), Qt::CaseInsensitive);
        break;
    case ServerListModel::kPlayers: {
        const auto key = [](const FoundServer &s) {
            return isOnline(s) ? std::pair(s.status.players, s.status.maxPlayers) : std::pair(-1, -1);
        };
        order = key(a) < key(b) ? -1 : (key(b) < key(a) ? 1 : 0);
        break;
    }
    case ServerListModel::kPing:
        order = pingKey(a) < pingKey(b) ? -1 : (pingKey(b) < pingKey(a) ? 1 : 0);
        break;
    case ServerListModel::kSource:
        order = a.sources < b.sources ? -1 : (b.sources < a.sources ? 1 : 0);
        break;
    default:
        break;
    }
    if (order != 0) return order < 0;
    // Equal in the column: by address, so the order never depends on when a server answered.
    const auto ka = addressKey(a);
    const auto kb = addressKey(b);
    if (ka != kb) return ka < kb;
    return left.row() < right.row();
}
