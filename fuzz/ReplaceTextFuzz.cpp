// libFuzzer target: ReplaceText against the literal rule it stands for:
// find the first occurrence from the start, replace it, search again from the start.
#include "FuzzSupport.h"
#include "shared/TextFunctions.h"

#include <optional>

namespace {

// The same refusals as ReplaceText states; then the plain loop, given up when it
// runs long (the real one has bounds of its own, far beyond these).
std::optional<QString> literal(const QString &text, const QString &find, const QString &replacement)
{
    const QString lowerFind = find.toLower();
    const QString lowerReplacement = replacement.toLower();
    if (!ContainsText(text.toLower(), lowerFind)) return text;
    if (lowerReplacement == lowerFind) return text;
    if (ContainsText(lowerReplacement, lowerFind)) return text;
    if (find.isEmpty() || replacement.contains(find, Qt::CaseInsensitive)) return text;
    // Each step searches the whole text again: the work is bounded, not the steps alone.
    QString t = text;
    for (qint64 work = 0;; work += t.size() + 1) {
        const qsizetype at = t.indexOf(find, 0, Qt::CaseInsensitive);
        if (at < 0) return t;
        if (work > 20000000 || t.size() > 100000) return std::nullopt;
        t.replace(at, find.size(), replacement);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QString> parts = fuzz::partsOf(fuzz::textOf(fuzz::bytesOf(data, size)), 3);
    const std::optional<QString> expected = literal(parts[0], parts[1], parts[2]);
    if (!expected) return 0;
    if (ReplaceText(parts[0], parts[1], parts[2]) != *expected)
        fuzz::finding("ReplaceText is not the literal rule");
    return 0;
}
