// libFuzzer target: the value after a key in a text (switches, note fields).
#include "FuzzSupport.h"
#include "shared/TextFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.size() < 2) return 0;
    const unsigned char flags = static_cast<unsigned char>(bytes.at(0));
    const QList<QString> parts = fuzz::partsOf(fuzz::textOf(bytes.mid(1)), 4);
    const QString &key = parts[0];
    const QString &text = parts[1];
    const QString &defaultValue = parts[2];
    const bool ignoreCase = flags & 1;
    // The quote: the usual one, the note delimiter, or any character the input names.
    const QChar quote = (flags & 6) == 0 ? QLatin1Char('"')
        : (flags & 6) == 2               ? QChar(0x2013)
        : parts[3].isEmpty()             ? QLatin1Char('"')
                                         : parts[3].at(0);

    const QString value = ValueAfterKey(key, text, ignoreCase, defaultValue, quote);
    const qsizetype at = text.indexOf(key, 0, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (at < 0) {
        if (value != defaultValue) fuzz::finding("no key, yet not the default");
        return 0;
    }
    const QString after = text.mid(at + key.size());
    if (TrimSpaces(value) != value) fuzz::finding("a value with blanks at an end");
    if (!after.contains(value)) fuzz::finding("a value that is not after the key");
    const QString rest = TrimSpaces(after);
    if (rest.startsWith(quote) && rest.indexOf(quote, 1) > 0) {
        // Quoted: everything up to the closing quote, blanks inside kept but the ends trimmed.
        if (value != TrimSpaces(rest.mid(1, rest.indexOf(quote, 1) - 1)))
            fuzz::finding("a quoted value cut wrong");
    } else if (value.contains(QLatin1Char(' '))) {
        fuzz::finding("an unquoted value runs past a blank");
    }
    return 0;
}
