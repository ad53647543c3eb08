// Reads the engine's "print" reply: a "\key\value" line, then "score ping "name"" lines.
#include "launcher/serverstatus/StatusReply.h"

#include "platform/TextCodec.h"

#include <QByteArrayView>

namespace {

constexpr QByteArrayView kReplyHeader("\xff\xff\xff\xffprint\n");

// Outside text shown in a list or printed to a terminal never carries control characters.
QString decodeField(QByteArrayView bytes, qsizetype maxBytes)
{
    QString text = platform::decode1252(bytes.first(qMin(bytes.size(), maxBytes)).toByteArray());
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control) c = u'?';
    }
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView skipBlanks(QByteArrayView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    return s;
}

// A whole number of at most nine digits, so it never overflows.
std::optional<int> takeNumber(QByteArrayView &s, bool allowMinus)
{
    bool negative = false;
    if (allowMinus && !s.isEmpty() && s.front() == '-') {
        negative = true;
        s = s.sliced(1);
    }
    int value = 0;
    qsizetype digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
        if (digits == 9) return std::nullopt;
        value = value * 10 + (s[digits] - '0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    s = s.sliced(digits);
    return negative ? -value : value;
}

// The name runs from the first to the last quote: the engine writes names as
// they are, quotes included, so only the last one closes the field.
std::optional<PlayerStatus> readPlayerLine(QByteArrayView line)
{
    QByteArrayView s = skipBlanks(line);
    const std::optional<int> score = takeNumber(s, true);
    if (!score || s.isEmpty() || !isBlank(s.front())) return std::nullopt;
    s = skipBlanks(s);
    const std::optional<int> ping = takeNumber(s, false);
    if (!ping || s.isEmpty() || !isBlank(s.front())) return std::nullopt;
    s = skipBlanks(s);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    return PlayerStatus { decodeField(s.sliced(1, s.size() - 2), kMaxNameBytes), *score, *ping };
}

void readRules(QByteArrayView line, ServerStatus &status)
{
    if (line.isEmpty() || line.front() != '\\') return;
    line = line.sliced(1);
    int pairs = 0;
    while (!line.isEmpty() && pairs < kMaxRules) {
        qsizetype cut = line.indexOf('\\');
        const QByteArrayView key = cut < 0 ? line : line.first(cut);
        line = cut < 0 ? QByteArrayView() : line.sliced(cut + 1);
        cut = line.indexOf('\\');
        const QByteArrayView value = cut < 0 ? line : line.first(cut);
        line = cut < 0 ? QByteArrayView() : line.sliced(cut + 1);
        ++pairs;
        if (key.isEmpty()) continue;
        const QString name = decodeField(key, kMaxKeyBytes);
        // The first of two same keys counts, as the engine itself reads its info string.
        if (!status.rules.contains(name)) status.rules.insert(name, decodeField(value, kMaxValueBytes));
    }
}

} // namespace

QByteArray StatusRequest()
{
    return QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n");
}

std::optional<ServerStatus> ReadStatusReply(const QByteArray &datagram)
{
    QByteArrayView rest(datagram);
    rest = rest.first(qMin(rest.size(), kMaxDatagramBytes));
    if (!rest.startsWith(kReplyHeader)) return std::nullopt;
    rest = rest.sliced(kReplyHeader.size());
    // The engine sends a C string: nothing after a zero byte is text.
    if (const qsizetype zero = rest.indexOf('\0'); zero >= 0) rest = rest.first(zero);

    ServerStatus status;
    status.online = true;
    bool first = true;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r')) line.chop(1);
        if (first) {
            first = false;
            readRules(line, status);
            continue;
        }
        if (status.playerList.size() >= kMaxPlayers) break;
        if (std::optional<PlayerStatus> player = readPlayerLine(line)) status.playerList.append(*player);
    }
    status.hostName = status.rules.value(QStringLiteral("hostname"));
    status.map = status.rules.value(QStringLiteral("mapname"));
    bool ok = false;
    const int max = status.rules.value(QStringLiteral("maxclients")).trimmed().toInt(&ok);
    status.maxPlayers = ok && max > 0 ? max : 0;
    status.players = int(status.playerList.size());
    return status;
}
