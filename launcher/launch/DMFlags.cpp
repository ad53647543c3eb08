// The deathmatch flags: the arithmetic of the "dmflags" number and the main window's flag boxes.
#include "launcher/launch/DMFlags.h"

#include "launcher/launch/LaunchNumbers.h"
#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {

bool skippable(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// True when the leading number of text, read as LeadingNumber reads it, is too
// large for a double. LeadingNumber itself answers 0 then, like an empty text.
bool leadingNumberOverflows(const QString &text)
{
    std::string s;
    for (QChar c : text) {
        if (skippable(c)) continue;
        if (c.unicode() > 127) break;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::string digits;
    long long firstPlace = 0; // power of ten of the first non-zero digit
    bool seenNonZero = false;
    long long intDigits = 0; // integer digits from the first non-zero one
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (s[i] != '0' || seenNonZero) {
            seenNonZero = true;
            ++intDigits;
        }
        digits.push_back(s[i++]);
    }
    if (seenNonZero) firstPlace = intDigits - 1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        long long place = -1;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (!seenNonZero && s[i] != '0') {
                seenNonZero = true;
                firstPlace = place;
            }
            digits.push_back(s[i++]);
            --place;
        }
    }
    if (!seenNonZero) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (negative) exponent = -exponent;
    }
    const long long place = firstPlace + exponent;
    if (place < 308) return false;
    if (place > 308) return true;
    // At the edge: let the reader decide.
    std::string num = std::string("0.") + digits.substr(digits.find_first_not_of('0')) + "e309";
    double v = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    return r.ec == std::errc::result_out_of_range;
}

// The flags number as a 32-bit signed integer, rounded to the nearest even on a
// tie as the classic conversion does; empty outside that range.
std::optional<int32_t> flagsInteger(double n)
{
    if (!std::isfinite(n)) return std::nullopt;
    const double r = std::nearbyint(n);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

} // namespace

double DMFlagsValue(const DMFlagState &s, double modFlags, bool *tooBig)
{
    if (tooBig) *tooBig = false;
    double sum = 0;
    for (int i = 0; i < kDMFlagCount; ++i) {
        if (s.ticked[static_cast<size_t>(i)] != kDMFlagInverted[static_cast<size_t>(i)])
            sum += kDMFlagBits[static_cast<size_t>(i)];
    }
    if (s.extraTicked) {
        if (leadingNumberOverflows(s.extraText)) {
            if (tooBig) *tooBig = true;
        } else {
            sum += LeadingNumber(s.extraText);
        }
    }
    if (!std::isfinite(modFlags)) return 0;
    sum += modFlags;
    if (!std::isfinite(sum)) return 0;
    return sum;
}

std::optional<bool> FlagTickedFor(double n, double bit, bool invert)
{
    const auto value = flagsInteger(n);
    const auto mask = flagsInteger(bit);
    if (!value || !mask) return std::nullopt;
    const bool has = (*value & *mask) != 0;
    return invert ? !has : has;
}

std::optional<std::array<bool, kDMFlagCount>> DMFlagBoxesFor(double n)
{
    std::array<bool, kDMFlagCount> boxes {};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto t = FlagTickedFor(n, kDMFlagBits[i], kDMFlagInverted[i]);
        if (!t) return std::nullopt;
        boxes[i] = *t;
    }
    return boxes;
}

QString DMFlagsText(double n)
{
    if (!std::isfinite(n) || n == 0) return u"0"_s;
    // Shortest digits that read back as n, in the form d.ddde[+-]x.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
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

QString ValueToBigText()
{
    return u"The value entered exeeds the maximum allowed by "_s + app::kTitle + u", but because this value"_s
        + u"\r\n"_s + u"is far larger than the maximum for "_s + app::kGame
        + u" then there should you be no reason to do this"_s;
}

double DMFlags(MainState &state, ModControlHost *modControl)
{
    bool tooBig = false;
    const double n = DMFlagsValue(state.flags, MODDMFlags(modControl, state.gameDir()), &tooBig);
    if (tooBig) {
        // Reset first: the message box takes the focus, and the focus handlers
        // of the text would otherwise meet the same value again.
        state.flags.extraText = u"0"_s;
        platform::dialogs().message(ValueToBigText(), u"Value To Big"_s, platform::Icon::Information);
    }
    return n;
}

void SetFlag(DMFlagState &flags, int index, double n, double bit, bool invert)
{
    const auto ticked = FlagTickedFor(n, bit, invert);
    // A number no flags value can be leaves the box as it is.
    if (ticked && index >= 0 && index < kDMFlagCount) flags.ticked[static_cast<size_t>(index)] = *ticked;
}

void SetDMFlags(DMFlagState &flags, double n)
{
    for (int i = 0; i < kDMFlagCount; ++i)
        SetFlag(flags, i, n, kDMFlagBits[static_cast<size_t>(i)], kDMFlagInverted[static_cast<size_t>(i)]);
}

QString DMFlagsCaption(double n, bool blankAfterColon)
{
    return (blankAfterColon ? u"Deathmatch Flags : "_s : u"Deathmatch Flags :"_s) + DMFlagsText(n);
}

void DMFlagClicked(DMFlagState &flags, int index)
{
    if (index != kSkinTeams && index != kModelTeams) return;
    const int other = index == kSkinTeams ? kModelTeams : kSkinTeams;
    if (flags.ticked[static_cast<size_t>(index)]) flags.ticked[static_cast<size_t>(other)] = false;
}
