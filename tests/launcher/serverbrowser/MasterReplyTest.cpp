// The master protocol's bytes, and the finder's options as the user writes them:
// tables of good and broken input, each read as the finder reads it.
#include "launcher/serverbrowser/MasterReply.h"

#include "launcher/serverbrowser/FinderSettings.h"
#include "launcher/serverbrowser/LanTargets.h"
#include "launcher/serverstatus/StatusReply.h"
#include "tests/support/MasterServer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Packs one server as six bytes, the address in its dotted order and then the port with its high
// byte first: 22450 is 0x57B2, so it goes out as 0x57, 0xB2.
QByteArray entry(quint8 a, quint8 b, quint8 c, quint8 d, quint16 port)
{
    const char bytes[] = { char(a), char(b), char(c), char(d), char(port >> 8), char(port & 0xff) };
    return QByteArray(bytes, 6);
}

// Twelve bytes: four of 0xff and "servers" with its blank. The blank belongs to the header, and
// the first entry starts right after it.
const QByteArray kHeader = QByteArrayLiteral("\xff\xff\xff\xffservers ");

// Endpoints are compared as text so that a failed check prints readable addresses. The order is
// kept, as the tests check that too.
QStringList texts(const QList<ServerEndpoint> &endpoints)
{
    QStringList out;
    for (const ServerEndpoint &e : endpoints)
        out << e.toString();
    return out;
}

struct ReplyCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // nothing but letters, digits and underscores.
    const char *name;
    QByteArray bytes;
    // Nothing: no master reply at all.
    std::optional<QStringList> endpoints;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of ReplyCase.
// Failures then show the case's name instead of a dump of the struct.
void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MasterReplyReading : public ::testing::TestWithParam<ReplyCase> { };

TEST_P(MasterReplyReading, ReadsTheListAsSent)
{
    const std::optional<QList<ServerEndpoint>> read = ReadMasterReply(GetParam().bytes);
    // Stops the test when one side is a list and the other is nothing, so that the expected list
    // can be dereferenced below once the read one is known to exist.
    ASSERT_EQ(read.has_value(), GetParam().endpoints.has_value());
    if (read) {
        EXPECT_EQ(texts(*read), *GetParam().endpoints);
    }
}

// Builds a reply of any length with a different address for each index below 65536: the index's
// high and low bytes are the second and third numbers, so 300 gives 10.1.44.1.
QByteArray manyEntries(int count)
{
    QByteArray bytes = kHeader;
    for (int i = 0; i < count; ++i)
        bytes += entry(10, quint8(i >> 8), quint8(i), 1, 22450);
    return bytes;
}

// An empty list and nothing are different results: the header alone is a valid reply with no
// servers, while a wrong or missing header is no reply. In the case of dropped addresses a good
// entry comes last, which shows that reading goes on after a bad one. In the last case the entries
// from manyEntries fill the datagram limit as far as whole entries fit, so the one added behind
// them ends past the limit and must not appear.
INSTANTIATE_TEST_SUITE_P(Replies, MasterReplyReading,
    ::testing::Values(ReplyCase { "one_server", kHeader + entry(192, 0, 2, 10, 22450),
                          QStringList { u"192.0.2.10:22450"_s } },
        ReplyCase { "in_the_masters_order",
            kHeader + entry(198, 51, 100, 7, 27910) + entry(192, 0, 2, 1, 22450)
                + entry(203, 0, 113, 255, 65535),
            QStringList { u"198.51.100.7:27910"_s, u"192.0.2.1:22450"_s, u"203.0.113.255:65535"_s } },
        ReplyCase { "header_alone_is_an_empty_list", kHeader, QStringList {} },
        ReplyCase { "a_cut_last_entry_is_dropped",
            kHeader + entry(192, 0, 2, 1, 22450) + QByteArray("\xc0\x00\x02", 3),
            QStringList { u"192.0.2.1:22450"_s } },
        ReplyCase { "addresses_no_request_may_go_to_are_dropped",
            kHeader + entry(0, 0, 0, 0, 22450) + entry(192, 0, 2, 1, 0) + entry(224, 0, 0, 1, 22450)
                + entry(255, 255, 255, 255, 22450) + entry(240, 1, 2, 3, 22450) + entry(192, 0, 2, 2, 22451),
            QStringList { u"192.0.2.2:22451"_s } },
        ReplyCase { "no_header", entry(192, 0, 2, 1, 22450), std::nullopt },
        ReplyCase {
            "a_status_reply", QByteArrayLiteral("\xff\xff\xff\xffprint\n\\hostname\\x\n"), std::nullopt },
        ReplyCase { "header_without_its_blank",
            QByteArrayLiteral("\xff\xff\xff\xffservers") + entry(192, 0, 2, 1, 22450), std::nullopt },
        ReplyCase { "empty", QByteArray(), std::nullopt },
        ReplyCase { "bytes_past_one_datagram_are_not_read",
            manyEntries(int((kMaxDatagramBytes - kHeader.size()) / 6)) + entry(192, 0, 2, 99, 22450),
            [] {
                QStringList all;
                // The same bound and address pattern as the input built by manyEntries; the two
                // must change together.
                for (int i = 0; i < (kMaxDatagramBytes - kHeader.size()) / 6; ++i)
                    all << u"10."_s + QString::number(i >> 8) + u'.' + QString::number(i & 0xff)
                            + u".1:22450"_s;
                return all;
            }() }),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST(MasterProtocol, TheRequestIsQueryAndItsZeroByte)
{
    // Seven bytes are six characters and the zero. Without the length the array would end before
    // the zero and the check would miss it.
    EXPECT_EQ(MasterRequest(), QByteArray("query\n\0", 7));
}

TEST(MasterProtocol, TheStandInsDatagramsReadBackWhole)
{
    QList<testsupport::ListedServer> servers;
    for (int i = 0; i < 450; ++i)
        servers.append({ QHostAddress(u"192.0.2."_s + QString::number(i % 250)), quint16(30000 + i) });
    const QList<QByteArray> datagrams = testsupport::masterReplyDatagrams(servers, 200);
    // 450 servers at 200 a datagram make 200, 200 and 50.
    ASSERT_EQ(datagrams.size(), 3);
    QStringList read;
    // value() throws if a datagram is not read as a master reply, so a later datagram without a
    // proper header cannot pass unnoticed.
    for (const QByteArray &d : datagrams)
        read += texts(ReadMasterReply(d).value());
    ASSERT_EQ(read.size(), 450);
    EXPECT_EQ(read.first(), u"192.0.2.0:30000"_s);
    EXPECT_EQ(read.last(), u"192.0.2.199:30449"_s);
}

struct RangeCase {
    const char *name;
    const char16_t *text;
    // Nothing means that the text must be refused.
    std::optional<PortRange> range;
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class PortRangeReading : public ::testing::TestWithParam<RangeCase> { };

TEST_P(PortRangeReading, TakesARangeOrOnePort)
{
    EXPECT_EQ(ParsePortRange(QString::fromUtf16(GetParam().text)), GetParam().range);
}

// The width counts both ends: 1000-1255 is 256 ports and is taken, 1000-1256 is 257 and is
// refused. A single port reads as a range whose two ends are equal. Blanks around the numbers are
// allowed, but a sign is not, even before a valid port.
INSTANTIATE_TEST_SUITE_P(Ranges, PortRangeReading,
    ::testing::Values(RangeCase { "the_default", u"22450-22459", PortRange { 22450, 22459 } },
        RangeCase { "one_port", u"27910", PortRange { 27910, 27910 } },
        RangeCase { "blanks_around_the_numbers", u" 100 - 110 ", PortRange { 100, 110 } },
        RangeCase { "the_widest_allowed", u"1000-1255", PortRange { 1000, 1255 } },
        RangeCase { "one_port_too_wide", u"1000-1256", std::nullopt },
        RangeCase { "backwards", u"22459-22450", std::nullopt },
        RangeCase { "port_zero", u"0-10", std::nullopt },
        RangeCase { "past_65535", u"65530-65536", std::nullopt },
        RangeCase { "letters", u"22450-x", std::nullopt }, RangeCase { "empty", u"", std::nullopt },
        RangeCase { "two_dashes", u"1-2-3", std::nullopt }, RangeCase { "a_sign", u"+22450", std::nullopt }),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(FinderSettings, AStoredRangeThatIsNoneGivesTheDefault)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(LanPortsOr(u"22460-22469"_s), (PortRange { 22460, 22469 }));
    EXPECT_EQ(LanPortsOr(u"garbage"_s), (PortRange { 22450, 22459 }));
    EXPECT_EQ(PortRangeText({ 22450, 22459 }), u"22450-22459"_s);
    // A range of one port is written as the bare number, which ParsePortRange reads back as the
    // same range.
    EXPECT_EQ(PortRangeText({ 27910, 27910 }), u"27910"_s);
}

TEST(FinderSettings, MastersTakeThePort27900UnlessGiven)
{
    EXPECT_EQ(
        ParseMasterAddress(u"master.example.org"_s), (ServerAddress { u"master.example.org"_s, 27900 }));
    EXPECT_EQ(ParseMasterAddress(u"192.0.2.5:27901"_s), (ServerAddress { u"192.0.2.5"_s, 27901 }));
    EXPECT_EQ(ParseMasterAddress(u"192.0.2.5:22450"_s), (ServerAddress { u"192.0.2.5"_s, 22450 }))
        << "the game's port written out is kept";
    // Brackets separate an IPv6 address from its port and are not part of the host. Without them,
    // as in the next check, the colons belong to the address and the port is the default.
    EXPECT_EQ(ParseMasterAddress(u"[2001:db8::1]:27950"_s), (ServerAddress { u"2001:db8::1"_s, 27950 }));
    EXPECT_EQ(ParseMasterAddress(u"2001:db8::1"_s), (ServerAddress { u"2001:db8::1"_s, 27900 }));
    EXPECT_FALSE(ParseMasterAddress(u"host:0"_s));
    EXPECT_FALSE(ParseMasterAddress(u""_s));

    // Blanks, commas, semicolons and tabs all separate entries, and runs of them add no empty
    // ones. The second a.example differs only in case, so it counts as a duplicate and the first
    // spelling stays.
    const MasterList list = ParseMasterList(u" a.example:27901, b.example;;  bad:port A.example:27901\tc "_s);
    // Entries keep the text as written: b.example does not get its default port added.
    EXPECT_EQ(list.masters, (QStringList { u"a.example:27901"_s, u"b.example"_s, u"c"_s }));
    EXPECT_EQ(list.refused, QStringList { u"bad:port"_s });
    EXPECT_EQ(MasterListText(list.masters), u"a.example:27901 b.example c"_s);
    EXPECT_TRUE(ParseMasterList(u"  "_s).masters.isEmpty());
}

InterfaceAddress address(bool up, bool loopback, bool canBroadcast, const char16_t *ip, const char16_t *mask,
    const char16_t *broadcast = u"")
{
    return { up, loopback, canBroadcast, QHostAddress(QString::fromUtf16(ip)),
        QHostAddress(QString::fromUtf16(mask)), QHostAddress(QString::fromUtf16(broadcast)) };
}

// Writes each target as "broadcast network/prefix", so one comparison covers the three values and
// the order of the targets.
QStringList broadcasts(const QList<BroadcastTarget> &targets)
{
    QStringList out;
    for (const BroadcastTarget &t : targets)
        out << t.broadcast.toString() + u' ' + t.network.toString() + u'/' + QString::number(t.prefixLength);
    return out;
}

TEST(LanTargets, EveryNetworkUpThatCanBroadcastAndLoopbacksOwn)
{
    const QList<BroadcastTarget> targets = TargetsOf({
        address(true, true, false, u"127.0.0.1", u"255.0.0.0"),
        address(true, false, true, u"192.168.1.20", u"255.255.255.0", u"192.168.1.255"),
        // The system gives no broadcast address: it is worked out from the mask.
        address(true, false, true, u"10.1.2.3", u"255.255.0.0"),
        address(false, false, true, u"172.16.0.5", u"255.240.0.0", u"172.31.255.255"),
        address(true, false, false, u"100.64.0.1", u"255.255.255.0"),
        address(true, false, true, u"192.0.2.1", u"255.255.255.255", u"192.0.2.1"),
        address(true, false, true, u"fe80::1", u"ffff:ffff:ffff:ffff::"),
        // A second address of the same network asks it once.
        address(true, false, true, u"192.168.1.21", u"255.255.255.0", u"192.168.1.255"),
    });
    EXPECT_EQ(broadcasts(targets),
        (QStringList { u"127.255.255.255 127.0.0.0/8"_s, u"192.168.1.255 192.168.1.0/24"_s,
            u"10.1.255.255 10.1.0.0/16"_s }));
    EXPECT_TRUE(targets.at(0).covers(QHostAddress(u"127.0.0.1"_s)));
    // An IPv4 address in its IPv6-mapped form counts as the IPv4 address it holds.
    EXPECT_TRUE(targets.at(0).covers(QHostAddress(u"::ffff:127.3.4.5"_s)));
    EXPECT_FALSE(targets.at(1).covers(QHostAddress(u"192.168.2.1"_s)));
    EXPECT_FALSE(targets.at(1).covers(QHostAddress(u"::1"_s)));
}

TEST(LanTargets, ABroadcastGivenByHandTakesItsNetworkFromTheMachineOrItsTrailingBytes)
{
    const QList<BroadcastTarget> known
        = TargetsOf({ address(true, false, true, u"192.168.4.20", u"255.255.252.0", u"192.168.7.255") });
    EXPECT_EQ(broadcasts({ *TargetFor(u"192.168.7.255"_s, known) }),
        QStringList { u"192.168.7.255 192.168.4.0/22"_s });
    // With no known network, each trailing 255 takes eight bits off the prefix: three leave /8,
    // one leaves /24, four leave /0, and none leaves the single host /32.
    EXPECT_EQ(broadcasts({ *TargetFor(u" 127.255.255.255 "_s, {}) }),
        QStringList { u"127.255.255.255 127.0.0.0/8"_s });
    EXPECT_EQ(broadcasts({ *TargetFor(u"10.0.0.255"_s, {}) }), QStringList { u"10.0.0.255 10.0.0.0/24"_s });
    EXPECT_EQ(
        broadcasts({ *TargetFor(u"255.255.255.255"_s, {}) }), QStringList { u"255.255.255.255 0.0.0.0/0"_s });
    EXPECT_EQ(broadcasts({ *TargetFor(u"192.0.2.7"_s, {}) }), QStringList { u"192.0.2.7 192.0.2.7/32"_s });
    EXPECT_FALSE(TargetFor(u"::1"_s, {}));
    EXPECT_FALSE(TargetFor(u"lan"_s, {}));
}

} // namespace
