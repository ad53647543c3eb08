// The deathmatch flags: the arithmetic of the "dmflags" number and the main window's flag boxes.
#pragma once

#include "launcher/core/MainState.h"

#include <QString>
#include <array>
#include <optional>

class ModControlHost;

inline constexpr int kSkinTeams = 6;
inline constexpr int kModelTeams = 7;

// The game bit of each box. No box owns 16384.
inline constexpr std::array<double, kDMFlagCount> kDMFlagBits
    = { 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 32768 };
// These boxes name what is allowed while their game bit forbids it, so the bit
// is on when the box is clear.
inline constexpr std::array<bool, kDMFlagCount> kDMFlagInverted
    = { true, true, false, true, false, false, false, false, false, false, false, true, false, false, false };

// The dmflags number. An extra value too large to represent adds nothing and
// sets *tooBig; a sum that is no longer a number gives 0.
double DMFlagsValue(const DMFlagState &s, double modFlags, bool *tooBig = nullptr);
// Whether a box with this bit is ticked for the number n; empty when n is
// outside the 32-bit signed range, which no flags value can be.
std::optional<bool> FlagTickedFor(double n, double bit, bool invert = false);
// The 15 boxes for the number n (empty as above). Bits no box owns are dropped.
std::optional<std::array<bool, kDMFlagCount>> DMFlagBoxesFor(double n);
// The flags number as the caption and the profile show it: its shortest number text.
QString DMFlagsText(double n);
// The message shown when the extra value is too large.
QString ValueToBigText();

// The number of the state's boxes with the mod control's part. An extra value
// too large to represent is reset to "0" in state, after which the user is told.
double DMFlags(MainState &state, ModControlHost *modControl);
// The boxes for the number n; a number no flags value can be leaves them.
void SetDMFlags(DMFlagState &flags, double n);
void SetFlag(DMFlagState &flags, int index, double n, double bit, bool invert = false);
// The frame's caption; blankAfterColon false gives the form the extra-value controls use.
QString DMFlagsCaption(double n, bool blankAfterColon = true);
// A click on box index: "Skin Teams" and "Model Teams" exclude each other.
void DMFlagClicked(DMFlagState &flags, int index);
