// The window's list without the window: its texts, the order of every column
// (numbers as numbers), the filter box, "Hide empty" and "Hide full".
#include "launcher/serverbrowser/ServerFilter.h"
#include "launcher/serverbrowser/ServerListModel.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Builds a server that has answered. The key is the address itself, so two rows of a test stay
// apart only if their addresses differ.
FoundServer online(const QString &address, const QString &name, const QString &map, int players, int max,
    int ping, unsigned sources = kFromMaster)
{
    FoundServer s;
    s.key = address;
    s.address = address;
    // No search runs here to fill this in, so the helper derives it from the same text as the
    // address and the two agree.
    s.addressOrder = AddressOrder(address);
    s.sources = sources;
    s.state = FoundServer::State::Online;
    s.status.online = true;
    s.status.hostName = name;
    s.status.map = map;
    s.status.pingMs = ping;
    s.status.maxPlayers = max;
    s.status.players = players;
    // As many entries as the count says: with 9 players the list holds P0 to P8, and 0 leaves it
    // empty.
    for (int i = 0; i < players; ++i)
        s.status.playerList.append({ u"P"_s + QString::number(i), i, 10 });
    return s;
}

// Builds a server without an answer: the host name, map, player counts and ping keep their
// defaults, so what a row shows comes from the alias and the state. The error is set for Offline
// alone, as a server still being asked has not failed yet.
FoundServer notAnswered(
    const QString &address, const QString &alias, FoundServer::State state, unsigned sources)
{
    FoundServer s;
    s.key = address;
    s.address = address;
    s.addressOrder = AddressOrder(address);
    s.alias = alias;
    s.sources = sources;
    s.state = state;
    if (state == FoundServer::State::Offline) s.status.error = u"no reply"_s;
    return s;
}

class ServerListView : public ::testing::Test {
protected:
    ServerListView()
    {
        // The tests address these rows by index, so their order matters. The values are chosen to
        // tell orders apart: as text, 10 players would sort before 9 and a ping of 120 before 7,
        // 35 and 60; "alpha" and "Bravo", or "dm/castle" and "dm/Castle2", show whether case
        // counts; two rows share an IP and differ in port only.
        servers = {
            online(u"10.0.0.9:22450"_s, u"alpha"_s, u"dm/castle"_s, 9, 16, 120),
            online(u"10.0.0.10:22450"_s, u"Bravo"_s, u"dm/mansion"_s, 10, 16, 35, kFromLan),
            online(u"10.0.0.2:22451"_s, u"charlie <b>bold</b>"_s, u"ctf/dam"_s, 0, 8, 7),
            online(u"10.0.0.2:22450"_s, u"Delta"_s, u"dm/Castle2"_s, 8, 8, 60, kFromLan | kFromBook),
            notAnswered(u"10.0.0.3:22450"_s, QString(), FoundServer::State::Querying, kFromMaster),
            notAnswered(u"sin.example.org"_s, u"Friday"_s, FoundServer::State::Offline, kFromBook),
            notAnswered(u"10.0.0.4:22450"_s, QString(), FoundServer::State::Offline, kFromMaster),
        };
        // The list of changed rows may be empty here: rows the model does not hold yet are taken
        // all the same.
        model.sync(servers, {});
    }

    // Reads through the filter, not the model, so the result shows both which rows pass and the
    // order they are sorted in.
    QStringList column(int col) const
    {
        QStringList out;
        for (int row = 0; row < filter.rowCount(); ++row)
            out << filter.index(row, col).data().toString();
        return out;
    }
    QStringList names() const { return column(ServerListModel::kName); }

    // Kept as a member so that a test can change entries and hand the list to sync() again.
    QList<FoundServer> servers;
    ServerListModel model;
    // Must stand after the model: it is built on its address and is destroyed before it.
    ServerFilter filter { &model };
};

TEST_F(ServerListView, TheTextsOfEachColumn)
{
    // Asks the model directly, so a row number here is the position in the constructor's list,
    // whatever the filter hides or sorts.
    const auto text = [this](int row, int col) { return model.index(row, col).data().toString(); };
    EXPECT_EQ(text(0, ServerListModel::kName), u"alpha"_s);
    EXPECT_EQ(text(0, ServerListModel::kAddress), u"10.0.0.9:22450"_s);
    EXPECT_EQ(text(0, ServerListModel::kMap), u"dm/castle"_s);
    EXPECT_EQ(text(0, ServerListModel::kPlayers), u"9/16"_s);
    EXPECT_EQ(text(0, ServerListModel::kPing), u"120"_s);
    EXPECT_EQ(text(3, ServerListModel::kSource), u"LAN, book"_s);
    EXPECT_EQ(text(4, ServerListModel::kPing), u"querying..."_s);
    // Without an answer the cell is blank and not "0/0", which would read as an empty server.
    EXPECT_EQ(text(4, ServerListModel::kPlayers), QString());
    EXPECT_EQ(text(5, ServerListModel::kName), u"Friday"_s) << "the book's alias while it has not answered";
    EXPECT_EQ(text(5, ServerListModel::kPing), u"offline"_s);
    // Server text is text: the tooltip, which Qt may read as markup, is escaped.
    EXPECT_EQ(text(2, ServerListModel::kName), u"charlie <b>bold</b>"_s);
    EXPECT_EQ(model.index(2, 0).data(Qt::ToolTipRole).toString(),
        u"<p>charlie &lt;b&gt;bold&lt;/b&gt;, ctf/dam, 0/8, 7 ms</p>"_s);
    EXPECT_EQ(model.index(5, 0).data(Qt::ToolTipRole).toString(), u"<p>offline (no reply)</p>"_s);
    EXPECT_EQ(model.headerData(ServerListModel::kPing, Qt::Horizontal).toString(), u"Ping (ms)"_s);
}

TEST_F(ServerListView, AListedServerThatNeverAnsweredIsLeftOutTheBooksStay)
{
    EXPECT_EQ(filter.rowCount(), 6);
    EXPECT_FALSE(column(ServerListModel::kAddress).contains(u"10.0.0.4:22450"_s));
    EXPECT_TRUE(column(ServerListModel::kAddress).contains(u"sin.example.org"_s));
    EXPECT_TRUE(column(ServerListModel::kAddress).contains(u"10.0.0.3:22450"_s)) << "still being asked";
}

struct SortCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    int column;
    Qt::SortOrder order;
    QStringList addresses;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SortCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class ServerListSort : public ServerListView, public ::testing::WithParamInterface<SortCase> { };

TEST_P(ServerListSort, SortsTheColumn)
{
    filter.sort(GetParam().column, GetParam().order);
    EXPECT_EQ(column(ServerListModel::kAddress), GetParam().addresses);
}

INSTANTIATE_TEST_SUITE_P(Columns, ServerListSort,
    ::testing::Values(SortCase { "name_ignoring_case", ServerListModel::kName, Qt::AscendingOrder,
                          { u"10.0.0.3:22450"_s, u"10.0.0.9:22450"_s, u"10.0.0.10:22450"_s,
                              u"10.0.0.2:22451"_s, u"10.0.0.2:22450"_s, u"sin.example.org"_s } },
        SortCase { "address_as_numbers_then_names", ServerListModel::kAddress, Qt::AscendingOrder,
            { u"10.0.0.2:22450"_s, u"10.0.0.2:22451"_s, u"10.0.0.3:22450"_s, u"10.0.0.9:22450"_s,
                u"10.0.0.10:22450"_s, u"sin.example.org"_s } },
        SortCase { "players_as_numbers", ServerListModel::kPlayers, Qt::DescendingOrder,
            { u"10.0.0.10:22450"_s, u"10.0.0.9:22450"_s, u"10.0.0.2:22450"_s, u"10.0.0.2:22451"_s,
                u"sin.example.org"_s, u"10.0.0.3:22450"_s } },
        SortCase { "ping_as_numbers_the_unanswered_last", ServerListModel::kPing, Qt::AscendingOrder,
            { u"10.0.0.2:22451"_s, u"10.0.0.10:22450"_s, u"10.0.0.2:22450"_s, u"10.0.0.9:22450"_s,
                u"10.0.0.3:22450"_s, u"sin.example.org"_s } },
        SortCase { "map_ignoring_case", ServerListModel::kMap, Qt::AscendingOrder,
            { u"10.0.0.3:22450"_s, u"sin.example.org"_s, u"10.0.0.2:22451"_s, u"10.0.0.9:22450"_s,
                u"10.0.0.2:22450"_s, u"10.0.0.10:22450"_s } },
        SortCase { "where_found", ServerListModel::kSource, Qt::AscendingOrder,
            { u"10.0.0.10:22450"_s, u"10.0.0.2:22451"_s, u"10.0.0.3:22450"_s, u"10.0.0.9:22450"_s,
                u"sin.example.org"_s, u"10.0.0.2:22450"_s } }),
    [](const ::testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(ServerListView, TheFilterBoxTakesNameAliasOrMapIgnoringCase)
{
    filter.setText(u"CASTLE"_s);
    EXPECT_EQ(names(), (QStringList { u"alpha"_s, u"Delta"_s }));
    // Blanks around the typed text do not count.
    filter.setText(u"  bravo "_s);
    EXPECT_EQ(names(), QStringList { u"Bravo"_s });
    // This row has no host name, so the match can only come from its alias.
    filter.setText(u"fri"_s);
    EXPECT_EQ(names(), QStringList { u"Friday"_s });
    filter.setText(u"<b>"_s);
    EXPECT_EQ(names(), QStringList { u"charlie <b>bold</b>"_s });
    filter.setText(u"nothing like it"_s);
    EXPECT_EQ(filter.rowCount(), 0);
    // Six and not seven: an empty filter text does not bring back the listed server that never
    // answered.
    filter.setText(QString());
    EXPECT_EQ(filter.rowCount(), 6);
}

TEST_F(ServerListView, HideEmptyAndHideFull)
{
    filter.sort(ServerListModel::kAddress, Qt::AscendingOrder);
    // Drops 0/8, and also the two rows without an answer, since their player count is unknown.
    filter.setHideEmpty(true);
    EXPECT_EQ(column(ServerListModel::kAddress),
        (QStringList { u"10.0.0.2:22450"_s, u"10.0.0.9:22450"_s, u"10.0.0.10:22450"_s }))
        << "only servers known to have players";
    filter.setHideFull(true);
    EXPECT_EQ(column(ServerListModel::kAddress), (QStringList { u"10.0.0.9:22450"_s, u"10.0.0.10:22450"_s }));
    // With "Hide full" alone, 8/8 stays hidden while 0/8 and the unanswered rows return: an
    // unknown count is not taken as full, though it was not taken as having players either.
    filter.setHideEmpty(false);
    EXPECT_EQ(column(ServerListModel::kAddress),
        (QStringList { u"10.0.0.2:22451"_s, u"10.0.0.3:22450"_s, u"10.0.0.9:22450"_s, u"10.0.0.10:22450"_s,
            u"sin.example.org"_s }));
}

TEST_F(ServerListView, ASyncAddsNewRowsUpdatesChangedOnesAndARestartStartsAfresh)
{
    // Sorted once, before the changes: the new pings of 1 and 2 must then move to the top without
    // another call.
    filter.sort(ServerListModel::kPing, Qt::AscendingOrder);
    servers[4] = online(u"10.0.0.3:22450"_s, u"Echo"_s, u"dm/x"_s, 1, 8, 1);
    servers.append(online(u"10.0.0.20:22450"_s, u"Foxtrot"_s, u"dm/y"_s, 2, 8, 2));
    // Only the rows named change: a change the finder did not name is not taken yet.
    servers[0].status.hostName = u"renamed"_s;
    model.sync(servers, { 4, 7 });
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(names().mid(0, 3), (QStringList { u"Echo"_s, u"Foxtrot"_s, u"charlie <b>bold</b>"_s }));
    EXPECT_TRUE(names().contains(u"alpha"_s));
    // A list shorter than the model's is a new search: the old rows go, and row 0 is read anew
    // although no change is named, which is why "renamed" appears now.
    model.sync({ servers.first() }, {});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(names(), QStringList { u"renamed"_s });
}

} // namespace
