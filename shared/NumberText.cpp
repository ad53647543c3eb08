// The leading number of a text box, as the launcher and the add-in read it, and
// the shortest text of a number.
#include "shared/NumberText.h"

#include <QRegularExpression>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// What the reader found at the start of a text.
struct Scanned {
    // An "&H"/"&O" literal's value.
    std::optional<double> literal;
    // Otherwise the decimal number as from_chars reads it ("-12.5e3").
    std::string decimal;
    // The power of ten of its first non-zero digit; LLONG_MIN when it is zero.
    long long place = LLONG_MIN;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The ASCII characters the reading looks at. Both readings stop at the first
// other character, so a digit of another script never counts.
std::string readable(const QString &text, NumberReading reading)
{
    std::string s;
    bool leading = true;
    for (QChar c : text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (reading == NumberReading::Classic ? blank || c == QLatin1Char('\n') : leading && blank) continue;
        leading = false;
        if (c.unicode() > 127) break;
        s.push_back(static_cast<char>(c.unicode()));
    }
    return s;
}

std::optional<double> radixLiteral(const std::string &s)
{
    const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    long long v = 0;
    size_t i = 2;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d = -1;
        if (isDigit(c))
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0 || d >= base) break;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL) break;
    }
    // 16-bit up to four hex or six octal digits, else 32-bit, as the classic runtime keeps them.
    if (v <= 0xFFFF && i - 2 <= (base == 16 ? 4u : 6u)) return static_cast<double>(static_cast<int16_t>(v));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

std::optional<Scanned> scan(const QString &text, NumberReading reading)
{
    const std::string s = readable(text, reading);
    Scanned found;
    if (reading == NumberReading::Classic && s.size() >= 2 && s[0] == '&'
        && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        found.literal = radixLiteral(s);
        return found;
    }

    std::string &num = found.decimal;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') num.push_back('-');
        ++i;
    }
    bool digits = false;
    long long intDigits = 0; // integer digits from the first non-zero one
    while (i < s.size() && isDigit(s[i])) {
        if (s[i] != '0' || intDigits > 0) ++intDigits;
        num.push_back(s[i++]);
        digits = true;
    }
    if (intDigits > 0) found.place = intDigits - 1;
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        long long place = -1;
        while (i < s.size() && isDigit(s[i])) {
            if (found.place == LLONG_MIN && s[i] != '0') found.place = place;
            num.push_back(s[i++]);
            digits = true;
            --place;
        }
    }
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            exp.push_back(s[j++]);
        }
        long long exponent = 0;
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            exp.push_back(s[j++]);
            expDigits = true;
        }
        // "5e" is 5: an exponent letter without digits ends the number.
        if (expDigits) {
            num += exp;
            if (found.place != LLONG_MIN) found.place += negative ? -exponent : exponent;
        }
    }
    return found;
}

} // namespace

std::optional<double> LeadingNumber(const QString &text, NumberReading reading)
{
    const std::optional<Scanned> found = scan(text, reading);
    if (!found) return std::nullopt;
    if (found->literal) return found->literal;
    double v = 0.0;
    const char *begin = found->decimal.data();
    const auto r = std::from_chars(begin, begin + found->decimal.size(), v);
    if (r.ec == std::errc()) return v;
    // Out of range: too large has no value, too small rounds to zero.
    if (found->place > 0) return std::nullopt;
    return 0.0;
}

double LeadingNumberOrZero(const QString &text, NumberReading reading)
{
    return LeadingNumber(text, reading).value_or(0.0);
}

bool LeadingNumberTooLarge(const QString &text, NumberReading reading)
{
    const std::optional<Scanned> found = scan(text, reading);
    return found && !found->literal && found->place > 0 && !LeadingNumber(text, reading);
}

QString ShortestNumberText(double value)
{
    if (!std::isfinite(value) || value == 0) return u"0"_s;
    // Shortest digits that read back as the number, in the form d.ddde[+-]x.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (r.ec != std::errc()) return u"0"_s;
    const std::string sci(buf, r.ptr);
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int mag = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        if (mag < 10) out += "0";
        out += std::to_string(mag);
    } else if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return QString::fromLatin1(sign + out);
}

QString NormalisedNumberText(const QString &text)
{
    return ShortestNumberText(LeadingNumberOrZero(text));
}

bool NumberBeingTyped(const QString &text)
{
    static const QRegularExpression plain(u"^-?\\d*(\\.\\d*)?$"_s);
    if (text.isEmpty() || !plain.match(text).hasMatch()) return false;
    if (text == u"-"_s || text == u"-0"_s || text.endsWith(QLatin1Char('.'))) return true;
    return text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'));
}

double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff > 0.5) return down + 1.0;
    if (diff < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
