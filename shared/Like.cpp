// The pattern test behind every containment and switch test.
#include "shared/TextFunctions.h"

#include <QStringView>
#include <utility>
#include <vector>

namespace {

// Every element but the star stands for exactly one character, which is what
// lets the segments between stars be placed greedily, leftmost first.
struct Element {
    // A default-built Element is a Literal, so Like only has to set ch for an ordinary character.
    // The other kinds leave ch unused.
    enum Kind { Literal, AnyChar, Digit, Set } kind = Literal;
    char16_t ch = 0;
    bool negated = false;
    // Both ends of a pair are included. A single listed character is stored as a pair with equal
    // ends, so "[xa-c]" gives (x,x) and (a,c).
    std::vector<std::pair<char16_t, char16_t>> ranges;

    bool matches(char16_t c) const
    {
        switch (kind) {
        case Literal:
            return c == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case Set:
            break;
        }
        bool listed = false;
        for (const auto &[lo, hi] : ranges) {
            if (c >= lo && c <= hi) {
                listed = true;
                break;
            }
        }
        // With no ranges at all, listed stays false: "[z-a]" then matches no character, while
        // "[!z-a]" matches every one.
        return listed != negated;
    }
};

// The run of elements between two stars, or between a star and an end of the pattern. It may be
// empty, as in "**", and then matches in zero characters.
struct Segment {
    std::vector<Element> elements;
    bool allLiteral = true;
    QString literal; // the segment's text when allLiteral, for a fast search

    void add(Element e)
    {
        if (e.kind != Element::Literal)
            allLiteral = false;
        else
            literal.append(QChar(e.ch));
        // Literals are kept here as well as in the literal text, because size() and matchesAt()
        // look only at elements.
        elements.push_back(std::move(e));
    }
    qsizetype size() const { return qsizetype(elements.size()); }

    // Reads size() characters from pos without a bounds check, so callers must first make sure
    // that pos + size() does not pass the end of text.
    bool matchesAt(QStringView text, qsizetype pos) const
    {
        for (qsizetype k = 0; k < size(); ++k) {
            if (!elements[size_t(k)].matches(text[pos + k].unicode())) return false;
        }
        return true;
    }

    // Leftmost start in [from, to - size()], or -1.
    qsizetype findIn(QStringView text, qsizetype from, qsizetype to) const
    {
        if (to - from < size()) return -1;
        if (allLiteral) {
            // The search runs on a slice, so a hit is counted from the slice's start and from is
            // added back. Cutting the slice at to keeps a hit from reaching into the characters
            // held for the last segment.
            const qsizetype at = text.mid(from, to - from).indexOf(QStringView(literal));
            return at < 0 ? -1 : from + at;
        }
        for (qsizetype p = from; p + size() <= to; ++p) {
            if (matchesAt(text, p)) return p;
        }
        return -1;
    }
};

// Reads a bracketed list starting at pattern[i] == '['; returns false when the
// list is not closed, so the "[" is taken as itself.
bool readList(const QString &pattern, qsizetype &i, Element &out, bool &empty)
{
    // The first "]" closes the list, so "]" itself can never be listed: "[]a]" is an empty list
    // followed by the plain characters "a]".
    const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
    if (close < 0) return false;
    QStringView body = QStringView(pattern).mid(i + 1, close - i - 1);
    // i moves only once the closing bracket is known. After a false return it still points at "[",
    // and the caller steps over that one character.
    i = close + 1;
    empty = body.isEmpty();
    if (empty) return true;
    out.kind = Element::Set;
    // A lone "!" has nothing to negate and stands for itself.
    if (body.size() > 1 && body[0] == u'!') {
        out.negated = true;
        body = body.mid(1);
    }
    for (qsizetype j = 0; j < body.size();) {
        const char16_t lo = body[j].unicode();
        // A hyphen makes a range only with a character on both sides. In "[a-]" the test 0 + 2 < 2
        // fails, so "a" and "-" are listed separately.
        if (j + 2 < body.size() && body[j + 1] == u'-') {
            // A falling range lists nothing.
            const char16_t hi = body[j + 2].unicode();
            if (lo <= hi) out.ranges.emplace_back(lo, hi);
            j += 3;
        } else {
            out.ranges.emplace_back(lo, lo);
            ++j;
        }
    }
    return true;
}

} // namespace

bool Like(const QString &text, const QString &pattern)
{
    // One segment exists from the start and each star adds another, so a size of 1 later means
    // that the pattern had no star.
    std::vector<Segment> segments(1);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        Element e;
        if (c == QLatin1Char('*')) {
            segments.emplace_back();
            ++i;
            continue;
        }
        if (c == QLatin1Char('?')) {
            e.kind = Element::AnyChar;
            ++i;
        } else if (c == QLatin1Char('#')) {
            e.kind = Element::Digit;
            ++i;
        } else if (c == QLatin1Char('[')) {
            bool empty = false;
            if (!readList(pattern, i, e, empty)) {
                e.ch = c.unicode();
                ++i;
            } else if (empty) {
                // readList has already moved i past the brackets, so adding no element makes
                // "a[]b" behave exactly like "ab".
                continue;
            }
        } else {
            e.ch = c.unicode();
            ++i;
        }
        segments.back().add(std::move(e));
    }

    const QStringView t(text);
    const qsizetype n = t.size();
    const Segment &first = segments.front();
    // Without a star the lengths must be equal. Testing that first also keeps matchesAt within the
    // text.
    if (segments.size() == 1) return first.size() == n && first.matchesAt(t, 0);

    const Segment &last = segments.back();
    // The two outer segments may not share characters: "a*a" against "a" needs 2 characters and
    // has 1, so it fails here.
    if (first.size() + last.size() > n) return false;
    if (!first.matchesAt(t, 0) || !last.matchesAt(t, n - last.size())) return false;
    qsizetype pos = first.size();
    const qsizetype end = n - last.size();
    // Each middle segment takes its leftmost place, leaving the most room for those after it. For
    // "a*b*c" on "abbc", pos is 1 and end is 3; "b" is found at 1, and the star takes the second
    // "b".
    for (size_t s = 1; s + 1 < segments.size(); ++s) {
        const qsizetype at = segments[s].findIn(t, pos, end);
        if (at < 0) return false;
        pos = at + segments[s].size();
    }
    return true;
}
