// Reads the master's list: a header, then 6-byte entries.
#include "launcher/serverbrowser/MasterReply.h"

#include "launcher/serverstatus/StatusReply.h"

#include <QByteArrayView>

namespace {

// Checks the reply's header and unpacks the entries behind it. A reply with the header alone gives
// an empty list, which MasterQuery takes as an answer, unlike nothing.
constexpr QByteArrayView kReplyHeader("\xff\xff\xff\xffservers ");
constexpr qsizetype kEntryBytes = 6;

quint32 byteAt(QByteArrayView bytes, qsizetype at)
{
    // Without the unsigned cast, a byte such as 0xc0 could sign-extend and spoil the bits it is
    // combined with.
    return quint32(static_cast<unsigned char>(bytes[at]));
}

} // namespace

QByteArray MasterRequest()
{
    // The length is given because the zero byte would otherwise end the string at 6.
    return QByteArray("query\n\0", 7);
}

std::optional<QList<ServerEndpoint>> ReadMasterReply(const QByteArray &datagram)
{
    QByteArrayView rest(datagram);
    rest = rest.first(qMin(rest.size(), kMaxDatagramBytes));
    if (!rest.startsWith(kReplyHeader)) return std::nullopt;
    rest = rest.sliced(kReplyHeader.size());
    QList<ServerEndpoint> endpoints;
    endpoints.reserve(rest.size() / kEntryBytes);
    for (qsizetype at = 0; at + kEntryBytes <= rest.size(); at += kEntryBytes) {
        const ServerEndpoint e { (byteAt(rest, at) << 24) | (byteAt(rest, at + 1) << 16)
                | (byteAt(rest, at + 2) << 8) | byteAt(rest, at + 3),
            quint16((byteAt(rest, at + 4) << 8) | byteAt(rest, at + 5)) };
        if (!IsUnaskable(e)) endpoints.append(e);
    }
    return endpoints;
}

bool MayList(const QHostAddress &master, const ServerEndpoint &e)
{
    return (e.ip >> 24) != 127 || master.isLoopback();
}
