// The deathmatch flags: the arithmetic of the "dmflags" number and the main window's flag boxes.
#include "launcher/launch/DMFlags.h"

#include "launcher/modcontrol/ModControlHost.h"
#include "platform/Dialogs.h"
#include "shared/AppInfo.h"
#include "shared/NumberText.h"

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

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
        if (LeadingNumberTooLarge(s.extraText, NumberReading::Classic)) {
            if (tooBig) *tooBig = true;
        } else {
            sum += LeadingNumberOrZero(s.extraText, NumberReading::Classic);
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
    return ShortestNumberText(n);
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
