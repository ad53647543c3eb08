// libFuzzer target: the pattern test against a plain table of what matches what.
#include "FuzzSupport.h"
#include "shared/TextFunctions.h"

#include <utility>
#include <vector>

namespace {

// One pattern element, read by the rules the pattern test states.
struct Token {
    enum Kind { Star, Any, Digit, Set, Literal } kind = Literal;
    char16_t ch = 0;
    bool negated = false;
    // Both ends are included; a single listed character is a pair with equal ends.
    std::vector<std::pair<char16_t, char16_t>> ranges;

    bool matches(char16_t c) const
    {
        switch (kind) {
        case Any:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case Literal:
            return c == ch;
        case Set: {
            bool listed = false;
            for (const auto &[lo, hi] : ranges)
                listed = listed || (c >= lo && c <= hi);
            // With no ranges a plain set matches nothing and a negated one matches every
            // character.
            return listed != negated;
        }
        // A star has no answer for one character; reference() handles it before it would call
        // matches().
        case Star:
            break;
        }
        return false;
    }
};

std::vector<Token> tokens(const QString &p)
{
    std::vector<Token> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char16_t c = p.at(i).unicode();
        Token t;
        if (c == u'*') {
            t.kind = Token::Star;
        } else if (c == u'?') {
            t.kind = Token::Any;
        } else if (c == u'#') {
            t.kind = Token::Digit;
        } else if (c == u'[' && p.indexOf(QLatin1Char(']'), i + 1) > i) {
            // The first "]" after the bracket closes the set, so "[]a]" is an empty set, then the
            // literals "a" and "]". A bracket that is never closed ends up as a literal.
            const qsizetype close = p.indexOf(QLatin1Char(']'), i + 1);
            QString body = p.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty()) continue; // "[]" stands for no character at all
            t.kind = Token::Set;
            // The length test keeps "[!]" as a set holding just the exclamation mark.
            if (body.size() > 1 && body.at(0) == QLatin1Char('!')) {
                t.negated = true;
                body = body.mid(1);
            }
            for (qsizetype j = 0; j < body.size(); ++j) {
                const char16_t lo = body.at(j).unicode();
                // A dash makes a range only with a character on both sides: "a-c-e" lists a to c,
                // then the dash, then e.
                if (j + 2 < body.size() && body.at(j + 1) == QLatin1Char('-')) {
                    const char16_t hi = body.at(j + 2).unicode();
                    // A reversed range such as "z-a" adds nothing, yet its three characters are
                    // still used up.
                    if (lo <= hi) t.ranges.emplace_back(lo, hi);
                    j += 2;
                } else {
                    t.ranges.emplace_back(lo, lo);
                }
            }
        } else {
            t.ch = c;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The textbook table: can the first i characters be matched by the first k tokens?
bool reference(const QString &text, const std::vector<Token> &pattern)
{
    const size_t n = size_t(text.size());
    std::vector<char> row(n + 1, 0), next(n + 1, 0);
    // Before any token, only the empty text is matched.
    row[0] = 1;
    for (const Token &t : pattern) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t i = 0; i <= n; ++i) {
            if (t.kind == Token::Star) {
                // The star takes nothing (row[i]) or one character more (next[i - 1]), which needs
                // i to go upwards. For "ab" against "*b" the row goes from 1,0,0 to 1,1,1 and then
                // 0,0,1: a match.
                next[i] = row[i] || (i > 0 && next[i - 1]);
            } else if (i > 0 && row[i - 1] && t.matches(text.at(qsizetype(i - 1)).unicode())) {
                next[i] = 1;
            }
        }
        std::swap(row, next);
    }
    return row[n] != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QString> parts = fuzz::partsOf(fuzz::textOf(fuzz::bytesOf(data, size)), 2);
    const QString &text = parts[0];
    const QString &pattern = parts[1];
    const std::vector<Token> t = tokens(pattern);
    // The table costs about text length times tokens, so large inputs are skipped; 1,999
    // characters with 1,999 tokens come to exactly 4e6 and still run.
    if (double(text.size() + 1) * double(t.size() + 1) > 4e6) return 0;
    if (Like(text, pattern) != reference(text, t)) fuzz::finding("the pattern test and the table disagree");
    // Containment is the pattern between stars.
    if (ContainsText(text, pattern) != Like(text, QLatin1Char('*') + pattern + QLatin1Char('*')))
        fuzz::finding("ContainsText is not the starred pattern");
    return 0;
}
