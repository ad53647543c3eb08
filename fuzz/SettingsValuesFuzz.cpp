// libFuzzer target: the stored texts the settings loader turns into numbers,
// truths and check-box states (a settings file can be edited by hand).
#include "FuzzSupport.h"
#include "launcher/settings/RegistrySettings.h"
#include "shared/NumberText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(fuzz::bytesOf(data, size));

    const std::optional<int16_t> stored = ReadStoredNumber(text);
    if (stored) {
        // The form the store writes reads back as the same number.
        if (ReadStoredNumber(SpacedNumber(*stored)) != stored)
            fuzz::finding("a stored number does not round-trip");
        if (ReadForgivingNumber(SpacedNumber(*stored)) != stored)
            fuzz::finding("the forgiving reader disagrees");
    }
    // Blanks around a value do not count.
    if (ReadStoredNumber(QLatin1Char(' ') + text + QLatin1Char(' ')) != stored)
        fuzz::finding("blanks changed a number");

    const std::optional<int16_t> forgiving = ReadForgivingNumber(text);
    if (forgiving && ReadForgivingNumber(SpacedNumber(*forgiving)) != forgiving)
        fuzz::finding("a forgiving number does not round-trip");
    const double leading = LeadingNumberOrZero(text);
    if (forgiving && !std::isfinite(leading)) fuzz::finding("a number from no finite value");

    const std::optional<bool> truth = ReadTruthText(text);
    if (stored && *stored != 0 && truth && !*truth) fuzz::finding("a number that is not zero reads as false");
    if (ReadTruthText(QLatin1Char(' ') + text) != truth) fuzz::finding("a blank changed a truth");

    for (const bool forgivingState : { false, true }) {
        const std::optional<int> state = ReadCheckState(text, forgivingState);
        const std::optional<int16_t> number = forgivingState ? forgiving : stored;
        if (state && (*state < 0 || *state > 2)) fuzz::finding("a check-box state out of range");
        if (state.has_value() != (number && *number >= 0 && *number <= 2))
            fuzz::finding("a check-box state that is not its number");
        if (state && *state != *number) fuzz::finding("a check-box state that is not its number");
    }
    return 0;
}
