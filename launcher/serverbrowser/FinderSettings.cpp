// Reading and writing the finder's two options.
#include "launcher/serverbrowser/FinderSettings.h"

#include "launcher/serverbrowser/MasterReply.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Blanks around a port of the range are allowed.
std::optional<quint16> readPort(QStringView text)
{
    // Trimming happens for each number on its own, so "27910 - 27920" is read like "27910-27920".
    return ReadPort(text.trimmed());
}

// ParseServerAddress gives the game's port when none is written; whether one
// was written follows its own rule: "[v6]:port", or exactly one colon.
bool namesPort(QStringView text)
{
    // The bracket form is tested first, because the colons inside an IPv6 address say nothing
    // about a port. Without brackets, two or more colons count as a bare address with no port.
    text = text.trimmed();
    if (text.startsWith(u'[')) return text.contains(u"]:"_s);
    return text.count(u':') == 1;
}

} // namespace

// Splits at the first dash; without one, the single port is both ends. The two values are compared
// only once both are known to be there. The limit is inclusive: 27910-28165 has 256 ports and
// passes, 27910-28166 has 257 and is refused.
std::optional<PortRange> ParsePortRange(const QString &text)
{
    const qsizetype dash = text.indexOf(u'-');
    const std::optional<quint16> first
        = readPort(dash < 0 ? QStringView(text) : QStringView(text).first(dash));
    const std::optional<quint16> last = dash < 0 ? first : readPort(QStringView(text).sliced(dash + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    const PortRange range { *first, *last };
    if (range.count() > kMaxLanPorts) return std::nullopt;
    return range;
}

// ParsePortRange reads this text back to the same range.
QString PortRangeText(const PortRange &range)
{
    if (range.first == range.last) return QString::number(range.first);
    return QString::number(range.first) + u'-' + QString::number(range.last);
}

// The default is used without a test, so kDefaultLanPorts must itself be a valid range.
PortRange LanPortsOr(const QString &text)
{
    if (const std::optional<PortRange> range = ParsePortRange(text)) return *range;
    return *ParsePortRange(kDefaultLanPorts);
}

std::optional<ServerAddress> ParseMasterAddress(const QString &text)
{
    std::optional<ServerAddress> address = ParseServerAddress(text);
    // The port is replaced only if none was written; one written out stays, even when it equals
    // the game's default.
    if (address && !namesPort(text)) address->port = kDefaultMasterPort;
    return address;
}

// Entries are checked by parsing but kept as text. Doubles are found by comparing that text
// without regard to case, so "Alpha beta ALPHA" gives "Alpha" and "beta", while "alpha" and
// "alpha:27900" remain two entries.
MasterList ParseMasterList(const QString &text)
{
    static const QRegularExpression separators(u"[\\s,;]+"_s);
    MasterList list;
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        if (!ParseMasterAddress(entry)) {
            list.refused.append(entry);
            continue;
        }
        if (!list.masters.contains(entry, Qt::CaseInsensitive)) list.masters.append(entry);
    }
    return list;
}

// The blank is one of the separators ParseMasterList splits at, so the stored text can be read
// back.
QString MasterListText(const QStringList &masters)
{
    return masters.join(u' ');
}
