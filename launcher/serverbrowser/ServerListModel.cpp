// The rows and their texts.
#include "launcher/serverbrowser/ServerListModel.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps its own copy of the finder's list and answers the view from that copy. Rows change only
// through sync, which announces each change in the way Qt's views and proxies expect. A row number
// here equals the server's line in the finder, so the window can use one number for both. The text
// helpers also serve the window's player panel and its address book dialog.
QString pingText(const FoundServer &s)
{
    switch (s.state) {
    case FoundServer::State::Querying:
        return u"querying..."_s;
    case FoundServer::State::Offline:
        return u"offline"_s;
    case FoundServer::State::Online:
        break;
    }
    return QString::number(s.status.pingMs);
}

} // namespace

// An online server that sent an empty host name falls back to the alias too, and the result can be
// empty when there is no alias either.
QString DisplayName(const FoundServer &server)
{
    if (server.state == FoundServer::State::Online && !server.status.hostName.isEmpty())
        return server.status.hostName;
    return server.alias;
}

QString StatusDetail(const FoundServer &server)
{
    if (server.state == FoundServer::State::Querying) return u"querying..."_s;
    // The reason is added only when there is one: an offline server whose error is "no reply" ends
    // in " (no reply)".
    if (server.status.online || server.status.error.isEmpty()) return StatusLine(server.status);
    return StatusLine(server.status) + u" ("_s + server.status.error + u')';
}

ServerListModel::ServerListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int ServerListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children. A valid parent must give 0, or a tree view would look for
    // rows beneath each cell.
    return parent.isValid() ? 0 : int(m_servers.size());
}

int ServerListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ServerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_servers.size()) return {};
    const FoundServer &s = m_servers.at(index.row());
    const bool online = s.state == FoundServer::State::Online;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case kName:
            return DisplayName(s);
        case kAddress:
            return s.address;
        case kMap:
            // Map and players stay blank until the server is online, so default values do not pass
            // for a real "0/0".
            return online ? s.status.map : QString();
        case kPlayers:
            return online ? QString::number(s.status.players) + u'/' + QString::number(s.status.maxPlayers)
                          : QString();
        case kPing:
            return pingText(s);
        case kSource:
            return SourceText(s.sources);
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        // Escaped and marked up, so that a host name that looks like markup shows as sent.
        return QString(u"<p>"_s + StatusDetail(s).toHtmlEscaped() + u"</p>"_s);
    }
    if (role == Qt::AccessibleDescriptionRole) return StatusDetail(s);
    // Numbers line up on the right. The alignment is a flags type, so fromValue wraps it
    // explicitly.
    if (role == Qt::TextAlignmentRole && (index.column() == kPlayers || index.column() == kPing))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant ServerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case kName:
        return u"Name"_s;
    case kAddress:
        return u"Address"_s;
    case kMap:
        return u"Map"_s;
    case kPlayers:
        return u"Players"_s;
    case kPing:
        return u"Ping (ms)"_s;
    case kSource:
        return u"Found on"_s;
    default:
        return {};
    }
}

void ServerListModel::sync(const QList<FoundServer> &servers, const QList<int> &changed)
{
    // The reset takes over every row, so changed is not consulted here. Views drop their selection
    // on a reset.
    if (servers.size() < m_servers.size()) {
        beginResetModel();
        m_servers = servers;
        endResetModel();
        return;
    }
    const qsizetype known = m_servers.size();
    // One signal for each run of neighbouring rows: the filter re-sorts once per signal.
    qsizetype at = 0;
    // Needs changed in ascending order without duplicates. With 5 known rows, 7 servers and
    // changed 1, 2, 4, 5, 6, this signals rows 1-2 and row 4, then stops at 5; rows 5 and 6 are
    // new and are inserted below.
    while (at < changed.size() && changed.at(at) < known) {
        const int first = changed.at(at);
        int last = first;
        m_servers[first] = servers.at(first);
        while (at + 1 < changed.size() && changed.at(at + 1) == last + 1 && last + 1 < known) {
            ++at;
            ++last;
            m_servers[last] = servers.at(last);
        }
        ++at;
        emit dataChanged(index(first, 0), index(last, kColumns - 1));
    }
    if (servers.size() > known) {
        // The announcement must come before the append, and its last row is inclusive: 5 known and
        // 7 servers give rows 5 to 6.
        beginInsertRows({}, int(known), int(servers.size() - 1));
        m_servers.append(servers.mid(known));
        endInsertRows();
    }
}
