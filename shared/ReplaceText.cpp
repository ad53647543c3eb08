// Replace-all that searches again from the start after every replacement, in
// near-linear time.
#include "shared/TextFunctions.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The same equivalence as QString's case-insensitive search, one code unit at a time.
char16_t fold(QChar c)
{
    return c.toCaseFolded().unicode();
}

// Rewriting with one rule can in principle grow without end; beyond these
// bounds the replacement is refused like any other that cannot be performed.
constexpr qsizetype kMaxLength = qsizetype(1) << 27;
constexpr qsizetype kMaxWork = qsizetype(1) << 28;

} // namespace

QString ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    const QString lowerFind = find.toLower();
    const QString lowerReplacement = replacement.toLower();
    if (!ContainsText(text.toLower(), lowerFind)) return text;
    if (lowerReplacement == lowerFind) return text;
    if (ContainsText(lowerReplacement, lowerFind)) return text;
    // The test above is a pattern test ("#" wants a digit); a replacement that
    // still holds find literally would be replaced forever.
    if (find.isEmpty() || replacement.contains(find, Qt::CaseInsensitive)) return text;

    // Restarting the search from the start after each replacement is the same
    // as this: the text is the finished part "out" (free of occurrences) followed
    // by what is still to be read. Characters move over one at a time; the first
    // moment out ends with find is the leftmost occurrence of the whole text.
    // It is dropped and the replacement goes in front of what is left to read,
    // because its junction with out may form a new occurrence. A KMP state kept
    // per character of out lets the dropped part be undone in O(1).
    const qsizetype m = find.size();
    std::vector<char16_t> pattern(static_cast<size_t>(m));
    for (qsizetype k = 0; k < m; ++k)
        pattern[size_t(k)] = fold(find.at(k));
    std::vector<qsizetype> failure(static_cast<size_t>(m), 0);
    for (qsizetype k = 1, len = 0; k < m; ++k) {
        while (len > 0 && pattern[size_t(k)] != pattern[size_t(len)])
            len = failure[size_t(len - 1)];
        if (pattern[size_t(k)] == pattern[size_t(len)]) ++len;
        failure[size_t(k)] = len;
    }

    QString out;
    out.reserve(text.size());
    std::vector<qsizetype> states;
    states.reserve(static_cast<size_t>(text.size()));
    std::vector<QChar> pending; // read from the back
    qsizetype next = 0;
    qsizetype state = 0;
    qsizetype work = 0;
    for (;;) {
        QChar c;
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else if (next < text.size()) {
            c = text.at(next++);
        } else {
            break;
        }
        const char16_t f = fold(c);
        while (state > 0 && pattern[size_t(state)] != f)
            state = failure[size_t(state - 1)];
        if (pattern[size_t(state)] == f) ++state;
        out.append(c);
        states.push_back(state);
        if (state == m) {
            out.chop(m);
            states.resize(states.size() - size_t(m));
            state = states.empty() ? 0 : states.back();
            for (qsizetype k = replacement.size() - 1; k >= 0; --k)
                pending.push_back(replacement.at(k));
            const qsizetype length = out.size() + qsizetype(pending.size()) + (text.size() - next);
            if (length > kMaxLength) return text;
        }
        if (++work > kMaxWork) return text;
    }
    return out;
}
