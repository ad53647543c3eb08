// The classic leading-number reading of a text box and the shortest text of a number.
#include "launcher/launch/LaunchNumbers.h"

#include "launcher/launch/DMFlags.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool skippable(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

} // namespace

double LeadingNumber(const QString &text)
{
    // Val ignores blanks inside the number too ("1 2" reads 12).
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (skippable(c)) continue;
        if (c.unicode() > 127) break;
        s.push_back(static_cast<char>(c.unicode()));
    }

    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        long long v = 0;
        size_t i = 2;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0 || d >= base) break;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL) break;
        }
        // Hex and octal literals are 16- or 32-bit signed, as the classic runtime keeps them.
        if (v <= 0xFFFF && i - 2 <= (base == 16 ? 4u : 6u))
            return static_cast<double>(static_cast<int16_t>(v));
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }

    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits) num += exp;
    }
    if (num[0] == '+') num.erase(0, 1);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    (void)ptr;
    if (ec != std::errc()) return 0.0;
    return v;
}

QString ShortestNumberText(double value)
{
    // The classic number text: shortest digits, written out in full below 1E+15
    // (so 100000, never 1e+05), as the game and the flags caption expect.
    return DMFlagsText(value);
}
