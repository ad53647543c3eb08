// The deathmatch flag boxes as one value: the defaults, some flipped, every bit.
#pragma once

#include "launcher/launch/DMFlags.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace dmflagstest {

using Boxes = std::array<bool, kDMFlagCount>;

inline Boxes defaults()
{
    return DMFlagState().ticked;
}

// The defaults with the listed boxes flipped.
inline Boxes flipped(std::initializer_list<int> indexes)
{
    Boxes b = defaults();
    for (int i : indexes)
        b[static_cast<size_t>(i)] = !b[static_cast<size_t>(i)];
    return b;
}

inline Boxes allBits()
{
    Boxes b {};
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = !kDMFlagInverted[i];
    return b;
}

} // namespace dmflagstest
