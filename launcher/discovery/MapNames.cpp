// A map list held once and compactly.
#include "launcher/discovery/MapNames.h"

#include <algorithm>
#include <cstring>

namespace {

bool isAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Case-folded ASCII compared byte by byte is case-folded UTF-16 compared unit by
// unit; both texts end in a zero byte, which sorts a prefix first.
int compareAsciiIgnoringCase(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        const char x = lowerAscii(*a);
        const char y = lowerAscii(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

int compareIgnoringCase(const char *a, const char *b)
{
    const QByteArrayView x(a, qsizetype(std::strlen(a)));
    const QByteArrayView y(b, qsizetype(std::strlen(b)));
    if (isAscii(x) && isAscii(y)) return compareAsciiIgnoringCase(a, b);
    const QString fx = QString::fromUtf8(x).toCaseFolded();
    const QString fy = QString::fromUtf8(y).toCaseFolded();
    return fx < fy ? -1 : (fy < fx ? 1 : 0);
}

} // namespace

void MapNames::append(QByteArrayView utf8)
{
    const void *zero = utf8.isEmpty() ? nullptr : std::memchr(utf8.data(), 0, std::size_t(utf8.size()));
    if (zero) utf8 = utf8.first(static_cast<const char *>(zero) - utf8.data());
    appendPlain(utf8, isAscii(utf8));
}

void MapNames::appendPlain(QByteArrayView utf8, bool ascii)
{
    allAscii_ = allAscii_ && ascii;
    const qsizetype at = bytes_.size();
    starts_.push_back(uint32_t(at));
    bytes_.resize(at + utf8.size() + 1);
    char *to = bytes_.data() + at;
    if (!utf8.isEmpty()) std::memcpy(to, utf8.data(), std::size_t(utf8.size()));
    to[utf8.size()] = '\0';
}

void MapNames::append(const QString &name)
{
    append(QByteArrayView(name.toUtf8()));
}

void MapNames::append(const MapNames &other)
{
    for (qsizetype i = 0; i < other.size(); ++i)
        append(other.utf8At(i));
}

QByteArrayView MapNames::textAt(uint32_t start) const
{
    const char *text = bytes_.constData() + start;
    return QByteArrayView(text, qsizetype(std::strlen(text)));
}

QByteArrayView MapNames::utf8At(qsizetype i) const
{
    return textAt(starts_[std::size_t(i)]);
}

QString MapNames::at(qsizetype i) const
{
    return QString::fromUtf8(utf8At(i));
}

void MapNames::remove(qsizetype i)
{
    // Its text stays in the block until the list is filled again.
    starts_.erase(starts_.begin() + i);
}

void MapNames::sortIgnoringCase()
{
    // Names start further on the later they were added: that breaks ties, so
    // equal names keep their order (a stable sort without its buffer).
    const char *base = bytes_.constData();
    if (allAscii_) {
        std::sort(starts_.begin(), starts_.end(), [base](uint32_t a, uint32_t b) {
            const int c = compareAsciiIgnoringCase(base + a, base + b);
            return c != 0 ? c < 0 : a < b;
        });
    } else {
        std::sort(starts_.begin(), starts_.end(), [base](uint32_t a, uint32_t b) {
            const int c = compareIgnoringCase(base + a, base + b);
            return c != 0 ? c < 0 : a < b;
        });
    }
}

QStringList MapNames::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

MapNames MapNames::fromStringList(const QStringList &names)
{
    MapNames out;
    for (const QString &name : names)
        out.append(name);
    return out;
}

qsizetype MapNames::bytesHeld() const
{
    return bytes_.capacity() + qsizetype(starts_.capacity() * sizeof(uint32_t));
}
