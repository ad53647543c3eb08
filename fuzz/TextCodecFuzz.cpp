// libFuzzer target: Windows-1252 decoding and encoding, both round trips.
#include "FuzzSupport.h"
#include "platform/TextCodec.h"

#include <QSet>

namespace {

// The 256 characters of the page, as decoding gives them.
const QSet<char16_t> &page()
{
    static const QSet<char16_t> chars = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = platform::decode1252(all);
        QSet<char16_t> set;
        for (QChar c : decoded)
            set.insert(c.unicode());
        if (set.size() != 256) fuzz::finding("two bytes decode to one character");
        return set;
    }();
    return chars;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // Every byte, the five undefined ones too, is one character and comes back.
    const QString decoded = platform::decode1252(bytes);
    if (decoded.size() != bytes.size()) fuzz::finding("not one character a byte");
    if (platform::encode1252(decoded) != bytes) fuzz::finding("bytes do not round-trip");

    // Any text: one byte a character (a surrogate pair is one character); a
    // character of the page comes back as itself, any other as "?".
    const QString text = fuzz::textOf(bytes);
    const QString back = platform::decode1252(platform::encode1252(text));
    qsizetype c = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++c) {
        if (c >= back.size()) fuzz::finding("fewer bytes than characters");
        const bool pair
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) ++i;
        const QChar expected = !pair && page().contains(text.at(i).unicode()) ? text.at(i) : QLatin1Char('?');
        if (back.at(c) != expected) fuzz::finding("a character did not come back as itself or as ?");
    }
    if (c != back.size()) fuzz::finding("more bytes than characters");
    return 0;
}
