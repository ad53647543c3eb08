// libFuzzer target: the status reply reader on any bytes, within its bounds.
#include "launcher/serverstatus/StatusReply.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

// Feeds the input to ReadStatusReply as one reply and aborts, which libFuzzer records as a crash,
// when an accepted reply breaks a bound on its players, rules or texts. A refused reply ends the
// run quietly, since refusal is a valid answer to arbitrary bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<ServerStatus> status = ReadStatusReply(bytes);
    if (!status) return 0;
    if (!status->online || status->pingMs != -1) std::abort();
    if (status->playerList.size() > kMaxPlayers || status->players != status->playerList.size()) std::abort();
    if (status->rules.size() > kMaxRules || status->maxPlayers < 0) std::abort();
    const auto clean = [](const QString &text, qsizetype max) {
        if (text.size() > max) std::abort();
        for (QChar c : text) {
            if (c.category() == QChar::Other_Control) std::abort();
        }
    };
    for (auto it = status->rules.cbegin(); it != status->rules.cend(); ++it) {
        if (it.key().isEmpty()) std::abort();
        clean(it.key(), kMaxKeyBytes);
        clean(it.value(), kMaxValueBytes);
    }
    for (const PlayerStatus &p : status->playerList) {
        clean(p.name, kMaxNameBytes);
        if (p.ping < 0) std::abort();
    }
    // value() gives an empty string for an absent key, so a reply without this rule must leave
    // hostName empty.
    if (status->hostName != status->rules.value(QStringLiteral("hostname"))) std::abort();
    // Every byte past the first datagram's worth is ignored.
    if (bytes.size() > kMaxDatagramBytes) {
        // The cut copy must be accepted too: a refusal would mean that bytes past the limit had
        // decided the result.
        const std::optional<ServerStatus> cut = ReadStatusReply(bytes.first(kMaxDatagramBytes));
        if (!cut || cut->playerList != status->playerList || cut->rules != status->rules) std::abort();
    }
    return 0;
}
