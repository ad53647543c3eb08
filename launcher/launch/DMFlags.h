// The deathmatch flags: the arithmetic of the "dmflags" number and the main window's flag boxes.
#pragma once

#include <QString>
#include <array>
#include <optional>

class QWidget;

inline constexpr int kDMFlagCount = 15;
inline constexpr int kSkinTeams = 6;
inline constexpr int kModelTeams = 7;

// The game bit of each box. No box owns 16384.
inline constexpr std::array<double, kDMFlagCount> kDMFlagBits
    = { 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 32768 };
// These boxes name what is allowed while their game bit forbids it, so the bit
// is on when the box is clear.
inline constexpr std::array<bool, kDMFlagCount> kDMFlagInverted
    = { true, true, false, true, false, false, false, false, false, false, false, true, false, false, false };

// What the flag frame holds, apart from the mod control's part.
struct DMFlagState {
    // Defaults as the window is designed; they make the number 0.
    std::array<bool, kDMFlagCount> ticked = { true, true, false, true, false, false, false, false, false,
        false, false, true, false, false, false };
    bool extraTicked = false;
    QString extraText = QStringLiteral("0");
};

// The dmflags number. An extra value too large to represent adds nothing and
// sets *tooBig; a sum that is no longer a number gives 0.
double DMFlagsValue(const DMFlagState &s, double modFlags, bool *tooBig = nullptr);
// Whether a box with this bit is ticked for the number n; empty when n is
// outside the 32-bit signed range, which no flags value can be.
std::optional<bool> FlagTickedFor(double n, double bit, bool invert = false);
// The 15 boxes for the number n (empty as above). Bits no box owns are dropped.
std::optional<std::array<bool, kDMFlagCount>> DMFlagBoxesFor(double n);
// The shortest decimal text of the number, without an exponent below 1E+15.
QString DMFlagsText(double n);
// The message shown when the extra value is too large.
QString ValueToBigText();

// Window procedures; they find the controls of the main window by object name.
double DMFlags(QWidget *main);
void SetDMFlags(QWidget *main, double n);
void SetFlag(QWidget *main, int index, double n, double bit, bool invert = false);
// blankAfterColon false gives the caption form the extra-value controls use.
void RefreshDMFlags(QWidget *main, bool blankAfterColon = true);
double MODDMFlags(QWidget *main);
// A click on box index: "Skin Teams" and "Model Teams" exclude each other.
void DMFlagClicked(QWidget *main, int index);
// Connects the 15 boxes, the extra box and the extra text to their handlers.
void WireDMFlags(QWidget *main);
