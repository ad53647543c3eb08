// One search over the three sources at once: one line per server, where it was
// found, its status, and the counts the window's progress shows.
#include "launcher/serverbrowser/ServerFinder.h"

#include "tests/launcher/serverbrowser/BrowserTestSupport.h"
#include "tests/support/MasterServer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using browsertest::StatusReplyKind;
using browsertest::StatusServer;
using testsupport::MasterReplyKind;
using testsupport::MasterServer;

namespace {

TEST(ServerFinder, MergesTheLocalNetworkTheMastersAndTheBookByServer)
{
    // The kinds set the indexes used below: 0 is the normal server, 1 the empty one.
    std::optional<browsertest::LanRange> lan
        = browsertest::bindLanRange({ StatusReplyKind::Normal, StatusReplyKind::Empty });
    ASSERT_TRUE(lan) << "no free port range";
    StatusServer listedOnly(StatusReplyKind::SixtyFour);
    StatusServer listedSilent(StatusReplyKind::Silent);
    StatusServer bookOnly(StatusReplyKind::MissingKey);
    ASSERT_TRUE(listedOnly.listen() && listedSilent.listen() && bookOnly.listen());
    MasterServer master;
    ASSERT_TRUE(master.listen());
    // The master also lists a server of the local network and one of the book.
    master.addLoopbackServers({ listedOnly.port(), listedSilent.port(), lan->port(0), bookOnly.port() });
    // This master never answers, yet the search must still end and give the reason in this
    // master's own entry.
    MasterServer silentMaster(MasterReplyKind::Silent);
    ASSERT_TRUE(silentMaster.listen());

    FinderRequest request;
    request.lanTargets = { browsertest::loopbackTarget() };
    request.lanPorts = lan->range;
    request.masters = { master.address(), silentMaster.address() };
    // The first two entries name one server, the second with blanks around the address, so they
    // must merge and keep the first alias. The last has no usable port and must still get a line
    // of its own.
    request.book = { { u"Mine"_s, bookOnly.address() },
        { u"Also mine"_s, u" "_s + bookOnly.address() + u" "_s }, { u"Home"_s, lan->address(1) },
        { u"Gone"_s, u"127.0.0.1:1"_s }, { u"Broken"_s, u"host:notaport"_s } };
    const browsertest::SearchRun run = browsertest::runSearch(request);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.finishedSignals, 1);

    QStringList lines;
    for (const FoundServer &s : run.servers) {
        // A line still marked as querying after the end of the search would match none of the
        // expected lines.
        const char *state = s.state == FoundServer::State::Online
            ? "online"
            : (s.state == FoundServer::State::Offline ? "offline" : "querying");
        lines << s.key + u" | "_s + s.address + u" | "_s + s.alias + u" | "_s + SourceText(s.sources)
                + u" | "_s + QString::fromLatin1(state) + u" | "_s
                + (s.status.online ? s.status.hostName : s.status.error);
    }
    // Replies come in no fixed order and the ports differ from run to run, so both lists are
    // sorted before they are compared.
    lines.sort();
    // Two servers on the local network, four from the master and five book entries make eleven
    // mentions. One server is shared by network and master, one by network and book, and one is in
    // the master's list and twice in the book, which leaves seven lines. An address that cannot be
    // read has no server to merge by, so its key is "book:" and the text itself.
    QStringList expected {
        bookOnly.address() + u" | "_s + bookOnly.address()
            + u" | Mine | master, book | online | No Map Here"_s,
        lan->address(0) + u" | "_s + lan->address(0) + u" |  | LAN, master | online | Tarvex Test"_s,
        lan->address(1) + u" | "_s + lan->address(1) + u" | Home | LAN, book | online | Empty Arena"_s,
        listedOnly.address() + u" | "_s + listedOnly.address() + u" |  | master | online | Full House"_s,
        listedSilent.address() + u" | "_s + listedSilent.address() + u" |  | master | offline | no reply"_s,
        u"127.0.0.1:1 | 127.0.0.1:1 | Gone | book | offline | no reply"_s,
        u"book:host:notaport | host:notaport | Broken | book | offline | invalid address"_s,
    };
    expected.sort();
    EXPECT_EQ(lines, expected);
    // The normal, empty, sixty-four and missing-key servers answer. The other three lines end as
    // offline and still count as ended.
    EXPECT_EQ(run.answered, 4);
    EXPECT_EQ(run.ended_lines, 7);
    EXPECT_EQ(bookOnly.requests().size(), 1) << "listed and in the book, asked once";
    // Two broadcasts, and one request more only when the master's list came before the reply.
    EXPECT_LE(lan->servers[0]->requests().size(), 3);

    ASSERT_EQ(run.masters.size(), 2);
    EXPECT_TRUE(run.masters[0].done);
    // Counts what the master sent, including the two servers that other sources found as well.
    EXPECT_EQ(run.masters[0].listed, 4);
    EXPECT_EQ(run.masters[0].error, QString());
    EXPECT_EQ(run.masters[1].address, silentMaster.address());
    EXPECT_EQ(run.masters[1].error, u"no reply"_s);
}

TEST(ServerFinder, AnEmptySearchEndsAndARestartForgetsTheFirst)
{
    // A request with no sources must still report its end, or a caller waiting for it would hang.
    const browsertest::SearchRun empty = browsertest::runSearch({});
    ASSERT_TRUE(empty.ended);
    EXPECT_TRUE(empty.servers.isEmpty());

    StatusServer silent(StatusReplyKind::Silent);
    StatusServer live(StatusReplyKind::Normal);
    ASSERT_TRUE(silent.listen() && live.listen());
    ServerFinder finder;
    finder.setLimits(browsertest::quickLimits());
    int finished = 0;
    QObject::connect(&finder, &ServerFinder::finished, &finder, [&finished] { ++finished; });
    FinderRequest first;
    // A silent server keeps the first search open, so the restart below comes in the middle of it.
    first.book = { { u"Silent"_s, silent.address() } };
    finder.start(first);
    QTest::qWait(50);
    FinderRequest second;
    second.book = { { u"Live"_s, live.address() } };
    finder.start(second);
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished > 0; }, 5000));
    // Leaves time for a late signal from the dropped search, which would raise the count to two.
    QTest::qWait(800);
    EXPECT_EQ(finished, 1) << "the first search never reports";
    ASSERT_EQ(finder.servers().size(), 1);
    EXPECT_EQ(finder.servers().first().alias, u"Live"_s);
    // Taking the changes also clears them, so the same call made again returns nothing.
    EXPECT_EQ(finder.takeChanged(), QList<int> { 0 });
    EXPECT_EQ(finder.takeChanged(), QList<int> {});

    // Adding a server that already has an alias does not rename it, but its row is still reported
    // as changed.
    finder.addedToBook(0, u"Other"_s);
    EXPECT_EQ(finder.servers().first().alias, u"Live"_s) << "the first alias stays";
    EXPECT_EQ(finder.takeChanged(), QList<int> { 0 });
}

} // namespace
