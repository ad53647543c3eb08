// libFuzzer target: the master reply reader on any bytes, within its bounds.
#include "FuzzSupport.h"
#include "launcher/serverbrowser/MasterReply.h"
#include "launcher/serverstatus/StatusReply.h"

#include <cstdint>

// Checks the reader against a second, simpler decoding of the same bytes. A reply must be accepted
// exactly when it starts with the header; its body is then walked in six-byte steps, and the
// servers read must match the askable entries in order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<QList<ServerEndpoint>> read = ReadMasterReply(bytes);
    static const QByteArray header("\xff\xff\xff\xffservers ");
    if (read.has_value() != bytes.startsWith(header))
        fuzz::finding("a reply without the header, or the header refused");
    if (!read) return 0;

    // The same list read again, entry by entry, from the bytes within one datagram.
    const QByteArray body = bytes.first(qMin(bytes.size(), kMaxDatagramBytes)).mid(header.size());
    if (read->size() > body.size() / 6) fuzz::finding("more servers than whole entries");
    qsizetype next = 0;
    for (qsizetype at = 0; at + 6 <= body.size(); at += 6) {
        const auto byte = [&body, at](int i) { return quint32(static_cast<unsigned char>(body.at(at + i))); };
        const ServerEndpoint e { (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3),
            quint16((byte(4) << 8) | byte(5)) };
        // A skipped entry leaves next alone, so the following askable one is still compared with
        // the right server.
        if (IsUnaskable(e)) continue;
        if (next >= read->size() || read->at(next) != e)
            fuzz::finding("an entry lost, changed or out of order");
        ++next;
    }
    // The loop catches lost entries; this catches extra ones at the end.
    if (next != read->size()) fuzz::finding("a server that is in no entry");
    for (const ServerEndpoint &e : *read) {
        if (e.port == 0 || (e.ip >> 24) == 0 || (e.ip >> 24) >= 224)
            fuzz::finding("an address no request may go to");
    }
    return 0;
}
