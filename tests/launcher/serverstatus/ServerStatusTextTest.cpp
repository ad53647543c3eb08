// The address texts a query reads and the status texts it writes.
#include "launcher/serverstatus/ServerAddress.h"
#include "launcher/serverstatus/ServerStatus.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks both ends of a status query as text: splitting an address into host and port, and turning
// a ServerStatus into one line or a full report. The address rows pair an input with its expected
// result, or with nullopt where parsing must fail. Both rendering tests start from the status that
// online() builds, so changing its values changes the strings they expect.
struct AddressCase {
    QString text;
    std::optional<ServerAddress> expected;
};

// GoogleTest finds this overload through the type's namespace; without it a failing row would be
// shown as raw bytes.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << '"' << qPrintable(c.text) << '"';
}

class ParseServerAddressTest : public ::testing::TestWithParam<AddressCase> { };

TEST_P(ParseServerAddressTest, SplitsHostAndPort)
{
    EXPECT_EQ(ParseServerAddress(GetParam().text), GetParam().expected);
}

// A missing port becomes 22450, and outer blanks are trimmed. Several colons without brackets make
// the whole text the host, so "fe80::1" gets the default port. Ports run from 1 to 65535, digits
// only.
INSTANTIATE_TEST_SUITE_P(Addresses, ParseServerAddressTest,
    ::testing::Values(AddressCase { u"sin.example.net"_s, ServerAddress { u"sin.example.net"_s, 22450 } },
        AddressCase { u"  10.0.0.5:27910 "_s, ServerAddress { u"10.0.0.5"_s, 27910 } },
        AddressCase { u"host:1"_s, ServerAddress { u"host"_s, 1 } },
        AddressCase { u"host:65535"_s, ServerAddress { u"host"_s, 65535 } },
        AddressCase { u"[::1]:27910"_s, ServerAddress { u"::1"_s, 27910 } },
        AddressCase { u"[::1]"_s, ServerAddress { u"::1"_s, 22450 } },
        AddressCase { u"fe80::1"_s, ServerAddress { u"fe80::1"_s, 22450 } },
        AddressCase { u"host:0"_s, std::nullopt }, AddressCase { u"host:65536"_s, std::nullopt },
        AddressCase { u"host:"_s, std::nullopt }, AddressCase { u"host:+5"_s, std::nullopt },
        AddressCase { u"host:27910x"_s, std::nullopt }, AddressCase { u":27910"_s, std::nullopt },
        AddressCase { u""_s, std::nullopt }, AddressCase { u"   "_s, std::nullopt },
        AddressCase { u"two words"_s, std::nullopt }, AddressCase { u"[::1]x"_s, std::nullopt },
        AddressCase { u"[::1"_s, std::nullopt }, AddressCase { u"[]:5"_s, std::nullopt }));

ServerStatus online()
{
    ServerStatus s;
    s.online = true;
    s.hostName = u"Tarvex Test"_s;
    s.map = u"dm/sintest"_s;
    s.players = 2;
    s.maxPlayers = 16;
    s.pingMs = 37;
    // The quotes inside the second name must reach the report unescaped.
    s.playerList = { { u"Elexis"_s, 12, 45 }, { u"Say \"hi\""_s, -1, 120 } };
    s.rules = { { u"mapname"_s, u"dm/sintest"_s }, { u"hostname"_s, u"Tarvex Test"_s },
        { u"maxclients"_s, u"16"_s }, { u"deathmatch"_s, u"1"_s } };
    return s;
}

TEST(StatusLine, SaysOfflineOrHostMapPlayersAndPing)
{
    ServerStatus offline;
    offline.error = u"no reply"_s;
    EXPECT_EQ(StatusLine(offline), u"offline"_s);
    EXPECT_EQ(StatusLine(online()), u"Tarvex Test, dm/sintest, 2/16, 37 ms"_s);
    // Empty parts vanish together with their separators.
    ServerStatus nameless = online();
    nameless.hostName.clear();
    nameless.map.clear();
    EXPECT_EQ(StatusLine(nameless), u"2/16, 37 ms"_s);
}

TEST(StatusReport, OneKeyALineThenThePlayers)
{
    // Rules print in key order, not in the order online() lists them.
    EXPECT_EQ(StatusReport(u"127.0.0.1:27910"_s, online()),
        u"address: 127.0.0.1:27910\n"
        "status: online\n"
        "ping: 37 ms\n"
        "deathmatch: 1\n"
        "hostname: Tarvex Test\n"
        "mapname: dm/sintest\n"
        "maxclients: 16\n"
        "players: 2/16\n"
        "12 45 \"Elexis\"\n"
        "-1 120 \"Say \"hi\"\"\n"_s);
    ServerStatus offline;
    offline.error = u"unknown host"_s;
    EXPECT_EQ(
        StatusReport(u"nowhere"_s, offline), u"address: nowhere\nstatus: offline\nerror: unknown host\n"_s);
}

} // namespace
